#include "objects/app/window/desktop_toy.h"

#include "engine/runtime/host_members.h"
#include "framework/application.h"
#include "framework/pixel_rects.h"
#include "objects/app/window/flight.h"
#include "projector/accessors.h"
#include "projector/flash/flash_window.h"
#include "projector/projector_app.h"

namespace tolvex {
namespace {

constexpr char kClassName[] = "DesktopToy";
constexpr UINT kTickMs = 10;

enum class Mode { kIdle, kFollowCursor, kFlight };

// Process-wide, as the system tells a timer's procedure nothing but the id.
struct Toy {
  Mode mode = Mode::kIdle;
  UINT_PTR timer = 0;
  DesktopToyState flight;
  ScriptHandler on_stop;
} toy;

void Halt() {
  if (toy.timer) KillTimer(nullptr, std::exchange(toy.timer, 0));
  toy.mode = Mode::kIdle;
}

struct ToyLifetime : ClassState {
  ~ToyLifetime() override {
    Halt();
    if (!GetApp()) return;  // an engine made without the projector, only to list the classes
    FlashState().sprite_bounds_path.reset();
    FlashState().sprite_info_frame_label.reset();
  }
};

PixelRect MainWindowRect() {
  return ToPixelRect(WindowRectOf(GetMainWindowHandle()));
}

void MoveMainWindow(PixelPoint place) {
  SetWindowPos(GetMainWindowHandle(), nullptr, place.x, place.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

void StopDesktopToy() {
  Halt();
  if (!toy.on_stop) return;
  const PixelRect window = MainWindowRect();
  toy.on_stop.call(GetGlobal(*toy.on_stop.context(), kClassName),
                   {Integer(window.left), Integer(window.top)});
}

void CALLBACK DesktopToyTimerProc(HWND, UINT, UINT_PTR timer, DWORD time_ms) try {
  const PixelRect window = MainWindowRect();
  const PixelRect work_area = ToPixelRect(DesktopWorkArea());
  if (toy.mode == Mode::kFollowCursor) {
    POINT cursor = {};
    GetCursorPos(&cursor);
    MoveMainWindow(StepTowardsCursor(window, {cursor.x, cursor.y}, work_area));
  } else if (toy.mode == Mode::kFlight) {
    const PixelSize size = {window.width(), window.height()};
    const bool moving = DesktopToyStep(toy.flight, time_ms, size, work_area);
    MoveMainWindow(PlaceInFlight(toy.flight, size));
    // The window's onMove may have ended this flight already, or begun another.
    if (!moving && toy.timer == timer) StopDesktopToy();
  }
} catch (...) {
  ReportCurrentException();
}

void StartDesktopToy(Mode mode) {
  if (toy.timer) StopDesktopToy();
  Halt();  // what onStop may have started
  toy.mode = mode;
  toy.timer = SetTimer(nullptr, 0, kTickMs, DesktopToyTimerProc);
}

ScriptValue Act(HostCall& call) {
  const auto speed = call.int32(0), angle = call.int32(1);
  const auto acceleration = call.int32(2), acceleration_angle = call.int32(3);
  const auto loss = call.int32(4);
  if (!speed || !angle || !acceleration || !acceleration_angle || !loss) return Undefined();
  const Throw how = {*speed, *angle, *acceleration, *acceleration_angle, *loss, call.toBoolean(5)};
  StartDesktopToy(Mode::kFlight);
  // The clock of the timer's ticks. By any other, the first could seem to lie weeks ahead.
  toy.flight = StartFlight(how, MainWindowRect(), GetTickCount());
  return Undefined();
}

ScriptValue Stop(HostCall&) {
  StopDesktopToy();
  return Undefined();
}

ScriptValue GetFollowCursor(HostCall&) {
  return Boolean(toy.mode == Mode::kFollowCursor);
}

void SetFollowCursor(HostCall& call) {
  if (!call.toBoolean(0)) return StopDesktopToy();
  StartDesktopToy(Mode::kFollowCursor);
}

ScriptValue GetOnStop(HostCall&) {
  return toy.on_stop.get();
}

void SetOnStop(HostCall& call) {
  toy.on_stop.assign(call.ctx, call.arg(0));
}

template <std::optional<std::string> FlashWindowState::*kText>
constexpr Member SpriteProperty(const char* name) {
  return StaticProperty(
      name, [](HostCall& call) { return call.string((FlashState().*kText).value_or("")); },
      [](HostCall& call) {
        if (const auto text = call.ansi(0)) FlashState().*kText = text;
      });
}

constexpr Member kMembers[] = {
    SpriteProperty<&FlashWindowState::sprite_bounds_path>("spriteBounds"),
    SpriteProperty<&FlashWindowState::sprite_info_frame_label>("spriteInfoFrame"),
    StaticProperty("followCursor", GetFollowCursor, SetFollowCursor),
    StaticProperty("onStop", GetOnStop, SetOnStop),
    StaticMethod("act", Act),
    StaticMethod("stop", Stop),
};

constexpr ClassDefinition kDesktopToy = {kClassName, kMembers, MakeDatalessInstance,
                                         MakeDatalessInstance};

}  // namespace

void RegisterDesktopToyScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kDesktopToy, std::make_unique<ToyLifetime>());
}

}  // namespace tolvex
