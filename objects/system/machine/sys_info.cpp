#include "objects/system/machine/sys_info.h"

#include <windows.h>

#include <lmcons.h>

#include "engine/runtime/rooted_value.h"
#include "framework/path_buffer.h"
#include "framework/screen_saver.h"
#include "objects/system/machine/machine.h"
#include "objects/system/results.h"

namespace tolvex {
namespace {

ScriptValue EndSession(HostCall& call) {
  EndWindowsSession(call.key());
  return Undefined();
}

ScriptValue ReadName(HostCall& call, auto get_name) {
  char name[UNLEN + 1];
  DWORD size = sizeof name;
  return get_name(name, &size) ? call.string(name) : Null();
}

ScriptValue GetComputer(HostCall& call) {
  return ReadName(call, GetComputerNameA);
}

void SetComputer(HostCall& call) {
  if (const auto name = call.ansi(0)) SetComputerNameA(name->c_str());
}

ScriptValue GetUser(HostCall& call) {
  return ReadName(call, GetUserNameA);
}

ScriptValue GetVersionText(HostCall& call) {
  OSVERSIONINFOA version = {.dwOSVersionInfoSize = sizeof version};
  return GetVersionExA(&version) ? call.string(WindowsVersionText(version)) : Null();
}

ScriptValue GetSysDir(HostCall& call) {
  return StringOr(call, ReadPath(GetSystemDirectoryA), Boolean(false));
}

ScriptValue GetWinDir(HostCall& call) {
  return StringOr(call, ReadPath(GetWindowsDirectoryA), Boolean(false));
}

template <LONG RECT::*kEdge>
ScriptValue GetWorkArea(HostCall&) {
  RECT area;
  return SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0) ? Integer(area.*kEdge) : NaN();
}

template <SIZE_T MEMORYSTATUS::*kAmount>
ScriptValue GetMemory(HostCall&) {
  MEMORYSTATUS status = {.dwLength = sizeof status};
  GlobalMemoryStatus(&status);
  return Integer(status.*kAmount);
}

ScriptValue GetCpuSpeed(HostCall&) {
  const auto megahertz = MeasureCpuSpeed();
  return megahertz ? Double(*megahertz) : NaN();
}

ScriptValue GetSaver(HostCall& call) {
  return StringOr(call, GetScreenSaverPath(), Null());
}

void SetSaver(HostCall& call) {
  InstallScreenSaver(call.toAnsi(0));
}

ScriptValue GetSaverActive(HostCall&) {
  return Boolean(IsScreenSaverActive());
}

void SetSaverActive(HostCall& call) {
  SetScreenSaverActive(call.toBoolean(0));
}

ScriptValue GetSaverTimeout(HostCall&) {
  return Integer(GetScreenSaverTimeout());
}

void SetSaverTimeout(HostCall& call) {
  SetScreenSaverTimeout(call.toInt32(0));
}

constexpr struct {
  const char* name;
  DWORD DEVMODEA::*field;
  DWORD mask_bit;
} kModeFields[] = {
    {"bitsPerPel", &DEVMODEA::dmBitsPerPel, DM_BITSPERPEL},
    {"pelsWidth", &DEVMODEA::dmPelsWidth, DM_PELSWIDTH},
    {"pelsHeight", &DEVMODEA::dmPelsHeight, DM_PELSHEIGHT},
    {"displayFrequency", &DEVMODEA::dmDisplayFrequency, DM_DISPLAYFREQUENCY},
};

std::optional<DEVMODEA> ReadDisplayMode(DWORD index) {
  DEVMODEA mode = {.dmSize = sizeof mode};
  if (!EnumDisplaySettingsA(nullptr, index, &mode)) return std::nullopt;
  return mode;
}

ScriptValue DisplayModeObject(EngineContext& ctx, const DEVMODEA& mode) {
  const ScriptValue object = NewObjectValue(ctx);
  for (const auto& [name, field, mask_bit] : kModeFields) {
    SetProperty(ctx, object.object, name, Integer(mode.*field));
  }
  return object;
}

ScriptValue GetDisplaySettings(HostCall& call) {
  const ScriptValue modes = NewArrayValue(call.ctx);
  for (DWORD index = 0; const auto mode = ReadDisplayMode(index); ++index) {
    ArrayAppend(call.ctx, modes, DisplayModeObject(call.ctx, *mode));
  }
  return modes;
}

ScriptValue GetDisplaySetting(HostCall& call) {
  const auto mode = ReadDisplayMode(ENUM_CURRENT_SETTINGS);
  return mode ? DisplayModeObject(call.ctx, *mode) : Undefined();
}

// The object's `test` asks for a trial only, and afterwards holds the system's answer.
void SetDisplaySetting(HostCall& call) {
  if (!call.arg(0).isObject()) return;
  const RootedValue request(call.ctx, call.arg(0));  // conversions and the change can run scripts
  PropertyTable* const wanted = request.get().object;

  DEVMODEA mode = ReadDisplayMode(ENUM_CURRENT_SETTINGS).value_or(DEVMODEA{.dmSize = sizeof mode});
  mode.dmFields = 0;
  for (const auto& [name, field, mask_bit] : kModeFields) {
    if (!FindProperty(wanted, InternAtom(call.ctx, name))) continue;
    mode.*field = ValueToInt32(call.ctx, GetProperty(call.ctx, wanted, name));
    mode.dmFields |= mask_bit;
  }
  const bool is_trial = ValueToBoolean(GetProperty(call.ctx, wanted, "test"));
  const LONG answer = ChangeDisplaySettingsA(&mode, is_trial ? CDS_TEST : CDS_UPDATEREGISTRY);
  SetProperty(call.ctx, wanted, "test", Integer(answer));
}

constexpr Member kMembers[] = {
    StaticMethod("powerOff", EndSession, EWX_POWEROFF),
    StaticMethod("logOff", EndSession, EWX_LOGOFF),
    StaticMethod("reboot", EndSession, EWX_REBOOT),
    StaticMethod("shutdown", EndSession, EWX_SHUTDOWN),
    StaticMethod("getDisplaySettings", GetDisplaySettings),
    StaticProperty("computerName", GetComputer, SetComputer),
    StaticProperty("userName", GetUser),
    StaticProperty("version", GetVersionText),
    StaticProperty("sysDir", GetSysDir),
    StaticProperty("winDir", GetWinDir),
    StaticProperty("workareaTop", GetWorkArea<&RECT::top>),
    StaticProperty("workareaLeft", GetWorkArea<&RECT::left>),
    StaticProperty("workareaBottom", GetWorkArea<&RECT::bottom>),
    StaticProperty("workareaRight", GetWorkArea<&RECT::right>),
    StaticProperty("totalPhysMemory", GetMemory<&MEMORYSTATUS::dwTotalPhys>),
    StaticProperty("availPhysMemory", GetMemory<&MEMORYSTATUS::dwAvailPhys>),
    StaticProperty("cpuSpeed", GetCpuSpeed),
    StaticProperty("screenSaver", GetSaver, SetSaver),
    StaticProperty("screenSaverActive", GetSaverActive, SetSaverActive),
    StaticProperty("screenSaverTimeout", GetSaverTimeout, SetSaverTimeout),
    StaticProperty("displaySetting", GetDisplaySetting, SetDisplaySetting),
};

constexpr ClassDefinition kClass = {"SysInfo", kMembers, MakeDatalessInstance};

}  // namespace

void RegisterSysInfoScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
