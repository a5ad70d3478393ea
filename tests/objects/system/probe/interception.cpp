// Takes the place of the system calls that a test must never carry out, or that have nothing to
// answer them on a build machine, by changing the import table of the program that loaded it.
#include <windows.h>

#include <mmsystem.h>
#include <shellapi.h>

#include <cstring>
#include <string>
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

// The one disk is drive 1, and knows only its model and its cylinders.
HANDLE WINAPI OpenDevice(const char* name, DWORD, DWORD, void*, DWORD, DWORD, HANDLE) {
  if (std::strcmp(name, R"(\\.\PhysicalDrive1)") != 0) return INVALID_HANDLE_VALUE;
  return CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

BOOL WINAPI ControlDevice(HANDLE, DWORD code, void*, DWORD input_size, char* answer,
                          DWORD answer_size, DWORD*, void*) {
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
         ReplaceImport("CreateProcessA", StartProcess) &&
         ReplaceImport("CreateFileA", OpenDevice) &&
         ReplaceImport("DeviceIoControl", ControlDevice) &&
         ReplaceImport("mciSendCommandA", SendMciCommand) &&
         ReplaceImport("StartDocA", RefuseDocument);
}

// What was caught since the last time.
EXPORT const char* TakeCalls() {
  static std::string taken;
  taken = std::exchange(calls, "");
  return taken.c_str();
}
