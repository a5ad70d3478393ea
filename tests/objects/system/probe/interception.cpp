// Takes the place of the system calls that a test must never carry out, or that have nothing to
// answer them on a build machine, by changing the import table of the program that loaded it.
#include <windows.h>

#include <shellapi.h>

#include <cstring>
#include <string>
#include <utility>

#include "base/format.h"

#define EXPORT extern "C" [[gnu::dllexport]]

namespace {

using tolvex::Format;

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

// False when the program does not import the function.
template <typename Function>
bool Replace(const char* name, Function* replacement) {
  auto* const base = reinterpret_cast<char*>(GetModuleHandleA(nullptr));
  const auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const DWORD imports =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  bool found = false;
  for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name;
       ++library) {
    auto* slot = reinterpret_cast<Function**>(base + library->FirstThunk);
    for (auto* entry = reinterpret_cast<DWORD*>(base + library->OriginalFirstThunk); *entry;
         ++entry, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL(*entry) || std::strcmp(base + *entry + sizeof(WORD), name) != 0)
        continue;
      DWORD protection;
      VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
      *slot = replacement;
      found = true;
    }
  }
  return found;
}

}  // namespace

// 1 when every one of the calls is caught from now on.
EXPORT int Intercept() {
  LoadLibraryA("system_probe.dll");  // the program now leads here for good
  return Replace("ExitWindowsEx", EndSession) && Replace("ChangeDisplaySettingsA", ChangeDisplay) &&
         Replace("SetComputerNameA", SetName) && Replace("SystemParametersInfoA", SetParameter) &&
         Replace("SetVolumeLabelA", SetLabel) && Replace("ShellExecuteA", Execute) &&
         Replace("CreateProcessA", StartProcess) && Replace("CreateFileA", OpenDevice) &&
         Replace("DeviceIoControl", ControlDevice);
}

// What was caught since the last time.
EXPORT const char* TakeCalls() {
  static std::string taken;
  taken = std::exchange(calls, "");
  return taken.c_str();
}
