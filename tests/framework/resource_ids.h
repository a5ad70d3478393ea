// Shared by resources.rc and the tests.
#pragma once

#define IDR_ACCELERATORS 100
#define IDD_FORM 101
#define IDB_BUTTON 102

#define ID_ACCELERATED 200

#define IDC_NAME 300
#define IDC_AGREE 301
#define IDC_SMALL 302
#define IDC_MEDIUM 303
#define IDC_LARGE 304
#define IDC_OTHER_GROUP 305
#define IDC_COLOR 306
#define IDC_PICTURE 307
