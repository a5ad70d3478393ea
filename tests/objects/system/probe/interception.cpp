// Takes the place of the system calls that a test must never carry out, or that have nothing to
// answer them on a build machine, by changing the import table of the program that loaded it.
#include <windows.h>

#include <mmsystem.h>
#include <shellapi.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "base/format.h"
#include "standins/import_patch.h"

#define EXPORT extern "C" [[gnu::dllexport]]

namespace {

using tolvex::Format;
using tolvex::standin::ReplaceImport;

std::string calls;

BOOL Record(const std::string& call) {
  calls += (calls.empty() ? "" : "; ") + call;
  return TRUE;
}

const char* Shown(const char* text) {
  return text ? text : "-";
}

BOOL WINAPI EndSession(UINT flags, DWORD) {
  return Record(Format("exit %u", flags));
}

LONG WINAPI ChangeDisplay(DEVMODEA* mode, DWORD flags) {
  Record(Format("display %lux%lu fields %lX flags %lu", mode->dmPelsWidth, mode->dmPelsHeight,
                mode->dmFields, flags));
  return mode->dmPelsWidth == 1 ? DISP_CHANGE_BADMODE : DISP_CHANGE_SUCCESSFUL;
}

BOOL WINAPI SetName(const char* name) {
  return Record(Format("computer %s", name));
}

BOOL WINAPI SetLabel(const char* root, const char* label) {
  return Record(Format("label %s %s", root, label));
}

BOOL WINAPI SetParameter(UINT action, UINT, void* text, UINT flags) {
  return Record(Format("parameter %u %s flags %u", action, static_cast<char*>(text), flags));
}

HINSTANCE WINAPI Execute(HWND owner, const char* verb, const char* file, const char* parameters,
                         const char* directory, int show) {
  Record(Format("%s %s with %s in %s show %d owned %d", verb, file, Shown(parameters),
                Shown(directory), show, IsWindow(owner)));
  return nullptr;
}

BOOL WINAPI StartProcess(const char*, char* command_line, void*, void*, BOOL, DWORD, void*,
                         const char*, STARTUPINFOA* info, void*) {
  Record(Format("start %s flags %lu show %d at %lu,%lu size %lux%lu", command_line, info->dwFlags,
                info->wShowWindow, info->dwX, info->dwY, info->dwXSize, info->dwYSize));
  return FALSE;
}

void WINAPI AddRecent(UINT kind, const char* path) {
  Record(Format("recent %u %s", kind, Shown(path)));
}

HRESULT WINAPI EmptyBin(HWND owner, const char* root, DWORD flags) {
  Record(Format("empty %s flags %lu owned %d", Shown(root), flags, IsWindow(owner)));
  return S_OK;
}

LRESULT WINAPI Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (window != HWND_BROADCAST) return SendMessageA(window, message, wparam, lparam);
  return Record(Format("broadcast %u %u %ld", message, wparam, lparam));
}

// This system counts a drive's space in clusters only.
void* WINAPI FindFunction(HMODULE library, const char* name) {
  const std::string_view wanted = IS_INTRESOURCE(name) ? "" : name;
  if (wanted == "GetDiskFreeSpaceExA") return nullptr;
  if (wanted == "SHEmptyRecycleBinA") return reinterpret_cast<void*>(EmptyBin);
  return reinterpret_cast<void*>(GetProcAddress(library, name));
}

BOOL WINAPI CountClusters(const char*, DWORD* sectors, DWORD* sector_size, DWORD* free,
                          DWORD* total) {
  *sectors = 20;
  *sector_size = 500;
  *free = 500'000;
  *total = 700'000;
  return TRUE;
}

BOOL WINAPI SetTimes(HANDLE, const uint64_t* created, const void* accessed, const void* modified) {
  return Record(Format("created %llu others %d", created ? *created : 0, accessed || modified));
}

// Drive C holds no disk. The devices are IDE disk 1, and the DHCP driver by its longer name.
HANDLE WINAPI Open(const char* path, DWORD access, DWORD sharing, void*, DWORD disposition,
                   DWORD flags, HANDLE) {
  const std::string_view name = path;
  if (name == R"(\\.\PhysicalDrive1)" || name == R"(\\.\VDHCP.VXD)") {
    return CreateEventA(nullptr, FALSE, FALSE, nullptr);
  }
  if (name == R"(C:\)" || name.starts_with(R"(\\.\)")) {
    SetLastError(ERROR_NOT_READY);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileA(path, access, sharing, nullptr, disposition, flags, nullptr);
}

// One adapter, whose one DNS server is 10.1.2.3.
BOOL DescribeAdapters(char* answer, DWORD answer_size) {
  constexpr DWORD kBlock[20] = {1, 0, 0, 0, 0, 0, 0, 0, 4, 76,
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0302010A};
  constexpr DWORD kSize = sizeof kBlock;
  if (answer_size < kSize) {
    std::memcpy(answer, &kSize, sizeof kSize);
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return FALSE;
  }
  std::memcpy(answer, kBlock, kSize);
  return TRUE;
}

// The disk knows only its model and its cylinders.
BOOL WINAPI ControlDevice(HANDLE, DWORD code, void*, DWORD input_size, char* answer,
                          DWORD answer_size, DWORD*, void*) {
  constexpr DWORD kDhcpQuery = 1;
  if (code == kDhcpQuery) return DescribeAdapters(answer, answer_size);
  constexpr int kDeviceMap = 3, kIdentify = 16;
  answer[kDeviceMap] = 2;
  if (answer_size > 512) {
    answer[kIdentify + 2] = 99;
    std::memcpy(answer + kIdentify + 54, "iDks", 4);
  }
  return Record(Format("device %lX %lu %lu", code, input_size, answer_size));
}

int WINAPI RefuseDocument(HDC, const DOCINFOA*) {
  return SP_ERROR;
}

// Gives the command, its flags, and as many words of its block as follow the callback. Every
// command succeeds, and what is opened is device 7.
MCIERROR WINAPI SendMciCommand(MCIDEVICEID device, UINT command, DWORD flags, DWORD* block) {
  std::string call = Format("%u: %X %lX", device, command, flags);
  if (command == MCI_OPEN) block[1] = 7;
  if (command == MCI_OPEN) call += Format(" %s", reinterpret_cast<char*>(block[4]));
  if (command == MCI_SAVE) call += Format(" %s", reinterpret_cast<char*>(block[1]));
  if (command == MCI_SEEK || command == MCI_STEP) call += Format(" %ld", block[1]);
  if (command == MCI_PLAY || command == MCI_RECORD || command == MCI_SET) {
    call += Format(" %ld %ld", block[1], block[2]);
  }
  if (command == MCI_GETDEVCAPS) call += Format(" %lu", block[2]);
  if (command == MCI_STATUS) call += Format(" %lu %lu", block[2], block[3]);
  Record(call);
  return 0;
}

}  // namespace

// 1 when every one of the calls is caught from now on.
EXPORT int Intercept() {
  LoadLibraryA("system_probe.dll");  // the program now leads here for good
  return ReplaceImport("ExitWindowsEx", EndSession) &&
         ReplaceImport("ChangeDisplaySettingsA", ChangeDisplay) &&
         ReplaceImport("SetComputerNameA", SetName) &&
         ReplaceImport("SystemParametersInfoA", SetParameter) &&
         ReplaceImport("SetVolumeLabelA", SetLabel) && ReplaceImport("ShellExecuteA", Execute) &&
         ReplaceImport("CreateProcessA", StartProcess) && ReplaceImport("CreateFileA", Open) &&
         ReplaceImport("DeviceIoControl", ControlDevice) &&
         ReplaceImport("SHAddToRecentDocs", AddRecent) && ReplaceImport("SendMessageA", Send) &&
         ReplaceImport("GetProcAddress", FindFunction) &&
         ReplaceImport("GetDiskFreeSpaceA", CountClusters) &&
         ReplaceImport("SetFileTime", SetTimes) &&
         ReplaceImport("mciSendCommandA", SendMciCommand) &&
         ReplaceImport("StartDocA", RefuseDocument);
}

// What was caught since the last time.
EXPORT const char* TakeCalls() {
  static std::string taken;
  taken = std::exchange(calls, "");
  return taken.c_str();
}
