#include "objects/system/directx/joystick.h"

#include <array>
#include <cstring>

#include "engine/runtime/host_members.h"
#include "objects/host/class_host.h"
#include "objects/system/directx/direct_input.h"
#include "objects/system/directx/stick_lean.h"
#include "objects/system/results.h"

namespace tolvex {
namespace {

enum Event { kLeft, kUp, kRight, kDown, kPress, kEventCount };

struct JoystickState : HostInstance {
  explicit JoystickState(JoystickDevice opened) : device(std::move(opened)) {}

  bool isDown(int64_t button) const {
    constexpr BYTE kPressed = 0x80;
    return button >= 0 && button < JoystickDevice::kMaxButtons &&
           (last.rgbButtons[button] & kPressed);
  }

  JoystickDevice device;
  DIJOYSTATE last{};
  std::array<ScriptHandler, kEventCount> handlers;
};

JoystickState& Self(HostCall& call) {
  return call.self<JoystickState>();
}

ScriptValue PollJoystick(HostCall& call) {
  JoystickState& joystick = Self(call);
  const auto state = joystick.device.poll();
  if (!state) return Undefined();
  joystick.last = *state;

  const AxisRange range = joystick.device.axisRange().value_or(AxisRange());
  const StickCentre stick = StickCentreOf(
      range.minimum, range.maximum, joystick.device.deadZone().value_or(JoystickDevice::kDeadZone));
  const auto fire_direction = [&](LONG position, Event low, Event high) {
    const StickLean lean = StickLeanOf(position, stick);
    if (lean == StickLean::kLow) joystick.handlers[low].call(Null());
    if (lean == StickLean::kHigh) joystick.handlers[high].call(Null());
  };
  fire_direction(state->lX, kLeft, kRight);
  fire_direction(state->lY, kUp, kDown);
  for (int button = 0; button < JoystickDevice::kMaxButtons; ++button) {
    if (joystick.isDown(button)) joystick.handlers[kPress].call(Null(), {Integer(button)});
  }
  return Undefined();
}

ScriptValue GetButtonState(HostCall& call) {
  return Boolean(Self(call).isDown(call.integer(0).value_or(-1)));
}

ScriptValue GetButtons(HostCall& call) {
  return StringArray(call, Self(call).device.buttonNames());
}

// The key is the value's offset in the state.
ScriptValue GetAxis(HostCall& call) {
  LONG value;
  std::memcpy(&value, reinterpret_cast<const char*>(&Self(call).last) + call.key(), sizeof value);
  return Integer(value);
}

ScriptValue GetPointOfView(HostCall& call) {
  constexpr WORD kCentred = 0xFFFF;  // some drivers leave the high word clear
  const DWORD angle = Self(call).last.rgdwPOV[call.key()];
  return Integer(LOWORD(angle) == kCentred ? -1 : int64_t{angle});
}

ScriptValue GetRange(HostCall& call) {
  const auto range = Self(call).device.axisRange();
  if (!range) return Null();
  return IntegerRecord(call, {{"xMin", range->minimum}, {"xMax", range->maximum}});
}

ScriptValue GetDeadZone(HostCall& call) {
  const auto zone = Self(call).device.deadZone();
  return zone ? Integer(*zone) : Undefined();
}

constexpr Member Handler(const char* name, Event event) {
  return Property(
      name, [](HostCall& call) { return Self(call).handlers[call.key()].get(); },
      [](HostCall& call) { Self(call).handlers[call.key()].assign(call.ctx, call.arg(0)); }, event);
}

constexpr Member kMembers[] = {
    Method("read", PollJoystick),
    Property("buttons", GetButtons),
    Handler("onLeft", kLeft),
    Handler("onRight", kRight),
    Handler("onUp", kUp),
    Handler("onDown", kDown),
    Handler("onPress", kPress),
    Property("x", GetAxis, nullptr, offsetof(DIJOYSTATE, lX)),
    Property("y", GetAxis, nullptr, offsetof(DIJOYSTATE, lY)),
    Property("z", GetAxis, nullptr, offsetof(DIJOYSTATE, lZ)),
    Property("rx", GetAxis, nullptr, offsetof(DIJOYSTATE, lRx)),
    Property("ry", GetAxis, nullptr, offsetof(DIJOYSTATE, lRy)),
    Property("rz", GetAxis, nullptr, offsetof(DIJOYSTATE, lRz)),
    Property("uaxis", GetAxis, nullptr, offsetof(DIJOYSTATE, rglSlider[0])),
    Property("vaxis", GetAxis, nullptr, offsetof(DIJOYSTATE, rglSlider[1])),
    Property("pov0", GetPointOfView, nullptr, 0),
    Property("pov1", GetPointOfView, nullptr, 1),
    Property("pov2", GetPointOfView, nullptr, 2),
    Property("pov3", GetPointOfView, nullptr, 3),
    Method("buttonState", GetButtonState),
    Property("range", GetRange),
    Property("deadzone", GetDeadZone),
};
constexpr ClassDefinition kClass = {"Joystick", kMembers, OpenJoystick, OpenJoystick};

}  // namespace

void RegisterJoystickScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

ScriptValue OpenJoystick(HostCall& call) {
  const auto text = call.units(0);
  GUID id;
  if (!text || FAILED(IIDFromString(Bstr(*text).get(), &id))) return Null();
  auto device = JoystickDevice::open(id, HostOf(call.ctx).MainWindow());
  return device ? NewInstance<JoystickState>(call.ctx, kClass, std::move(*device)) : Null();
}

}  // namespace tolvex
