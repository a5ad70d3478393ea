// As much of TWAIN 1.8 as we speak, under the standard's own names. Windows has no header for it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tolvex {

// A call is named by a data group, a data argument type and a message.
enum : uint32_t { DG_CONTROL = 1, DG_IMAGE = 2 };

enum : uint16_t {
  DAT_CAPABILITY = 0x1,
  DAT_EVENT = 0x2,
  DAT_IDENTITY = 0x3,
  DAT_PARENT = 0x4,
  DAT_PENDINGXFERS = 0x5,
  DAT_STATUS = 0x8,
  DAT_USERINTERFACE = 0x9,
  DAT_IMAGEINFO = 0x101,
  DAT_IMAGENATIVEXFER = 0x104,
};

enum : uint16_t {
  MSG_NULL = 0x0,
  MSG_GET = 0x1,
  MSG_GETDEFAULT = 0x3,
  MSG_SET = 0x6,
  MSG_RESET = 0x7,
  MSG_XFERREADY = 0x101,
  MSG_CLOSEDSREQ = 0x102,
  MSG_OPENDSM = 0x301,
  MSG_CLOSEDSM = 0x302,
  MSG_OPENDS = 0x401,
  MSG_CLOSEDS = 0x402,
  MSG_USERSELECT = 0x403,
  MSG_DISABLEDS = 0x501,
  MSG_ENABLEDS = 0x502,
  MSG_PROCESSEVENT = 0x601,
  MSG_ENDXFER = 0x701,
};

enum : uint16_t {
  TWRC_SUCCESS = 0,
  TWRC_FAILURE = 1,
  TWRC_CHECKSTATUS = 2,
  TWRC_CANCEL = 3,
  TWRC_DSEVENT = 4,
  TWRC_NOTDSEVENT = 5,
  TWRC_XFERDONE = 6,
};

enum : uint16_t { CAP_XFERCOUNT = 1 };
enum : uint16_t { TWON_ONEVALUE = 5, TWON_DONTCARE16 = 0xFFFF };
enum : uint16_t { TWTY_INT16 = 1, TWTY_UINT16 = 4 };
enum : uint16_t { TWCY_USA = 1, TWLG_USA = 13 };

#pragma pack(push, 2)

using TW_STR32 = char[34];

struct TW_VERSION {
  uint16_t MajorNum, MinorNum, Language, Country;
  TW_STR32 Info;
};

struct TW_IDENTITY {
  uint32_t Id;
  TW_VERSION Version;
  uint16_t ProtocolMajor, ProtocolMinor;
  uint32_t SupportedGroups;
  TW_STR32 Manufacturer, ProductFamily, ProductName;
};

struct TW_STATUS {
  uint16_t ConditionCode, Reserved;
};

struct TW_CAPABILITY {
  uint16_t Cap, ConType;
  HGLOBAL hContainer;
};

struct TW_ONEVALUE {
  uint16_t ItemType;
  uint32_t Item;
};

struct TW_USERINTERFACE {
  uint16_t ShowUI, ModalUI;
  HWND hParent;
};

struct TW_EVENT {
  MSG* pEvent;
  uint16_t TWMessage;
};

struct TW_PENDINGXFERS {
  uint16_t Count;
  uint32_t EOJ;
};

struct TW_FIX32 {
  int16_t Whole;
  uint16_t Frac;
};

struct TW_IMAGEINFO {
  TW_FIX32 XResolution, YResolution;
  int32_t ImageWidth, ImageLength;
  int16_t SamplesPerPixel, BitsPerSample[8], BitsPerPixel;
  uint16_t Planar;
  int16_t PixelType;
  uint16_t Compression;
};

#pragma pack(pop)

static_assert(sizeof(TW_IDENTITY) == 156 && sizeof(TW_ONEVALUE) == 6 && sizeof(TW_EVENT) == 6 &&
              sizeof(TW_PENDINGXFERS) == 6 && sizeof(TW_IMAGEINFO) == 42);

// The data source manager's one export. A call without a destination is for the manager itself.
using DsmEntry = uint16_t(WINAPI*)(TW_IDENTITY* origin, TW_IDENTITY* destination, uint32_t group,
                                   uint16_t type, uint16_t message, void* data);

}  // namespace tolvex
