#include "objects/system/mci/mci.h"

#include "base/ascii.h"
#include "base/format.h"
#include "engine/runtime/host_members.h"
#include "framework/ansi_text.h"
#include "objects/app/window/window.h"
#include "objects/host/class_host.h"
#include "objects/system/mci/mci_time.h"
#include "objects/system/mci/media_device.h"
#include "objects/system/results.h"

namespace tolvex {
namespace {

struct MciClassState : ClassState {
  int next_alias = 0;
};

// The window goes with the object, and takes along any notification that was still on its way.
struct MciData : HostInstance, MediaDevice {
  using MediaDevice::MediaDevice;

  void onNotification(WPARAM code) override {
    if (scriptValue().isNull()) return;
    const InstanceRef keep(this);
    on_notify.call(scriptValue(), {Integer(code)});
  }

  ScriptHandler on_notify;
};

MciData& Self(HostCall& call) {
  return call.self<MciData>();
}

ScriptValue ConstructMci(HostCall& call) {
  return call.newInstance<MciData>(HostOf(call.ctx).FlashControlWindow());
}

// Methods, which need no device.

// A command with a NUL inside is none that MCI knows: it would run the part before the NUL.
ScriptValue SendCommandString(HostCall& call) {
  if (!call.arg(0).isString()) return Undefined();
  const auto command = WholeText(call.ansi(0));
  char answer[4096] = {};
  const MCIERROR error = command ? mciSendStringA(command->c_str(), answer, sizeof answer, nullptr)
                                 : MCIERR_UNRECOGNIZED_COMMAND;
  if (error) mciGetErrorStringA(error, answer, sizeof answer);
  return call.string(answer);
}

bool QuerySystem(DWORD what, DWORD number, void* answer, DWORD size) {
  MCI_SYSINFO_PARMSA request{.lpstrReturn = static_cast<char*>(answer),
                             .dwRetSize = size,
                             .dwNumber = number,
                             .wDeviceType = MCI_ALL_DEVICE_ID};
  return mciSendCommandA(MCI_ALL_DEVICE_ID, MCI_SYSINFO, what,
                         reinterpret_cast<DWORD_PTR>(&request)) == 0;
}

ScriptValue GetDevices(HostCall& call) {
  DWORD count = 0;
  if (!QuerySystem(MCI_SYSINFO_QUANTITY, 0, &count, sizeof count)) count = 0;
  std::vector<std::string> names;
  for (DWORD number = 1; number <= count; ++number) {
    char name[512] = {};
    names.push_back(QuerySystem(MCI_SYSINFO_NAME, number, name, sizeof name) ? name : "");
  }
  return StringArray(call, names);
}

// The key is the number of the field.
ScriptValue TimeField(HostCall& call) {
  const auto time = call.int32(0);
  return time ? Integer(TimeFieldOf(*time, call.key())) : Undefined();
}

// The key is the number of fields.
ScriptValue MakeTime(HostCall& call) {
  int32_t time = 0;
  for (int index = 0; index < call.key(); ++index) {
    const auto field = call.int32(index);
    if (!field) return Undefined();
    time = WithTimeField(time, index, *field);
  }
  return Integer(time);
}

// Properties that ask or tell the device.

void SetCommand(HostCall& call) {
  const auto verb = call.ansi(0);
  if (!verb) return;
  MciData& device = Self(call);
  if (!EqualsIgnoringCase(*verb, "open")) return device.perform(*verb);
  if (!device.settings.alias) {
    device.settings.alias = Format("_Nuvel_MCI_%d", call.state<MciClassState>().next_alias++);
  }
  device.open();
}

ScriptValue GetCapability(HostCall& call) {
  return Boolean(Self(call).capability(call.key()));
}

template <DWORD kItem, DWORD kFlags = 0>
ScriptValue GetStatus(HostCall& call) {
  return Integer(Self(call).status(kItem, kFlags));
}

void SetTimeFormat(HostCall& call) {
  if (const auto format = call.int32(0)) Self(call).setTimeFormat(*format);
}

ScriptValue GetDeviceId(HostCall& call) {
  return Integer(Self(call).id());
}

ScriptValue GetError(HostCall& call) {
  return Boolean(Self(call).lastError() != 0);
}

ScriptValue GetErrorMessage(HostCall& call) {
  return call.string(MciErrorText(Self(call).lastError()));
}

ScriptValue GetPlayerWindow(HostCall& call) {
  const HWND window = Self(call).GetSafeHwnd();
  return window ? WrapWindowHandle(call.ctx, window) : Null();
}

ScriptValue GetNotifyHandler(HostCall& call) {
  return Self(call).on_notify ? Self(call).on_notify.get() : Null();
}

void SetNotifyHandler(HostCall& call) {
  Self(call).on_notify.assign(call.ctx, call.arg(0));
}

// Properties that are kept for later commands.

template <int MciSettings::*kField>
ScriptValue GetNumber(HostCall& call) {
  return Integer(Self(call).settings.*kField);
}

template <int MciSettings::*kField>
void SetInteger(HostCall& call) {
  if (const auto value = call.int32(0)) Self(call).settings.*kField = *value;
}

void SetChannel(HostCall& call) {
  SetInteger<&MciSettings::channel>(call);
  Self(call).applyChannel();
}

template <int MciSettings::*kField>
constexpr Member IntegerSetting(const char* name) {
  return Property(name, GetNumber<kField>, SetInteger<kField>);
}

template <int MciSettings::*kField>
constexpr Member PixelSetting(const char* name) {
  return Property(name, GetNumber<kField>, [](HostCall& call) {
    if (call.number(0)) Self(call).settings.*kField = call.toInt32(0);
  });
}

template <bool MciSettings::*kField>
constexpr Member FlagSetting(const char* name) {
  return Property(
      name, [](HostCall& call) { return Boolean(Self(call).settings.*kField); },
      [](HostCall& call) {
        if (call.integer(0) || call.boolean(0)) Self(call).settings.*kField = call.toBoolean(0);
      });
}

template <std::optional<std::string> MciSettings::*kField>
constexpr Member TextSetting(const char* name) {
  return Property(
      name, [](HostCall& call) { return StringOr(call, Self(call).settings.*kField, Null()); },
      [](HostCall& call) { Self(call).settings.*kField = call.toAnsi(0); });
}

constexpr Member kMembers[] = {
    StaticMethod("sendCmdString", SendCommandString),
    StaticMethod("getDevices", GetDevices),
    StaticMethod("hmsHour", TimeField, 0),
    StaticMethod("hmsMinute", TimeField, 1),
    StaticMethod("hmsSecond", TimeField, 2),
    StaticMethod("makeHMS", MakeTime, 3),
    StaticMethod("makeMSF", MakeTime, 3),
    StaticMethod("makeTMSF", MakeTime, 4),
    StaticMethod("msfFrame", TimeField, 2),
    StaticMethod("msfMinute", TimeField, 0),
    StaticMethod("msfSecond", TimeField, 1),
    StaticMethod("tmsfFrame", TimeField, 3),
    StaticMethod("tmsfMinute", TimeField, 1),
    StaticMethod("tmsfSecond", TimeField, 2),
    StaticMethod("tmsfTrack", TimeField, 0),
    Property("canEject", GetCapability, nullptr, MCI_GETDEVCAPS_CAN_EJECT),
    Property("canPlay", GetCapability, nullptr, MCI_GETDEVCAPS_CAN_PLAY),
    Property("canRecord", GetCapability, nullptr, MCI_GETDEVCAPS_CAN_RECORD),
    Property("canStep", GetCapability, nullptr, MCI_GETDEVCAPS_HAS_VIDEO),
    Property("channel", GetNumber<&MciSettings::channel>, SetChannel),
    Property("command", nullptr, SetCommand),
    Property("deviceID", GetDeviceId),
    TextSetting<&MciSettings::device_type>("deviceType"),
    Property("error", GetError),
    Property("errorMsg", GetErrorMessage),
    TextSetting<&MciSettings::file_name>("fileName"),
    IntegerSetting<&MciSettings::frames>("frames"),
    IntegerSetting<&MciSettings::from>("from"),
    Property("length", GetStatus<MCI_STATUS_LENGTH>),
    Property("mode", GetStatus<MCI_STATUS_MODE>),
    FlagSetting<&MciSettings::notify>("notify"),
    Property("position", GetStatus<MCI_STATUS_POSITION>),
    FlagSetting<&MciSettings::overwrite>("recordMode"),
    FlagSetting<&MciSettings::sharable>("sharable"),
    Property("start", GetStatus<MCI_STATUS_POSITION, MCI_STATUS_START>),
    Property("timeFormat", GetStatus<MCI_STATUS_TIME_FORMAT>, SetTimeFormat),
    IntegerSetting<&MciSettings::to>("to"),
    IntegerSetting<&MciSettings::track>("track"),
    Property("trackLength", GetStatus<MCI_STATUS_LENGTH, MCI_TRACK>),
    Property("trackPosition", GetStatus<MCI_STATUS_POSITION, MCI_TRACK>),
    Property("tracks", GetStatus<MCI_STATUS_NUMBER_OF_TRACKS>),
    FlagSetting<&MciSettings::wait>("wait"),
    PixelSetting<&MciSettings::left>("left"),
    PixelSetting<&MciSettings::top>("top"),
    PixelSetting<&MciSettings::width>("width"),
    PixelSetting<&MciSettings::height>("height"),
    TextSetting<&MciSettings::alias>("alias"),
    Property("playerWindow", GetPlayerWindow),
    Property("onNotify", GetNotifyHandler, SetNotifyHandler),
};
constexpr ClassDefinition kClass = {"MCI", kMembers, ConstructMci, ConstructMci};

}  // namespace

void RegisterMciScriptClass(EngineContext& ctx) {
  RegisterPlaybackWindowClass();
  DefineClass(ctx, kClass, std::make_unique<MciClassState>());
}

}  // namespace tolvex
