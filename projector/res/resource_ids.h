// The numbers of the resources and of the commands in them. The resource compiler reads this too.
#pragma once

#include "framework/resource_ids.h"  // IDR_MAINFRAME: the application's icon and accelerator table

#define IDR_CONTEXT_MENU 130
#define IDR_TRAY_MENU 133
#define IDI_TRAY 198

#define ID_TRAY_CLOSE 8
#define ID_CONFIG 32777
#define ID_PROJECTOR_HELP 32778
#define ID_ABOUT 32780
#define ID_TRAY_TOGGLE 32784

// These are the Flash control's own numbers.
#define ID_FLASH_REWIND 20025
#define ID_FLASH_ZOOM_OUT 20030
#define ID_FLASH_SHOW_ALL 20034
#define ID_FLASH_QUALITY_LOW 20035
#define ID_FLASH_QUALITY_MEDIUM 20036
#define ID_FLASH_QUALITY_HIGH 20037
#define ID_FLASH_PLAY 20039
#define ID_FLASH_FORWARD 20040
#define ID_FLASH_BACK 20041
#define ID_FLASH_ZOOM_IN 20042
#define ID_FLASH_LOOP 20043
#define ID_FLASH_ABOUT 20044
#define ID_FLASH_ACTUAL_SIZE 20046
