#include "objects/app/window/desktop_toy.h"

#include "engine/runtime/host_members.h"
#include "framework/application.h"
#include "framework/pixel_rects.h"
#include "framework/timer_window.h"
#include "objects/app/window/flight.h"
#include "objects/host/class_host.h"

namespace tolvex {
namespace {

constexpr char kClassName[] = "DesktopToy";
constexpr UINT kTickMs = 10;

enum class Mode { kIdle, kFollowCursor, kFlight };

struct Toy : ClassState {
  ~Toy() override {
    if (sprite_host) sprite_host->Sprite() = {};
  }

  void halt() {
    if (timer) timers.stop(std::exchange(timer, 0));
    mode = Mode::kIdle;
  }

  static void OnTick(HWND window, UINT_PTR id, DWORD time_ms);

  Mode mode = Mode::kIdle;
  ScriptClassHost* host = nullptr;  // since the first call
  UINT_PTR timer = 0;
  DesktopToyState flight;
  ScriptHandler on_stop;
  // The engine that told the projector of a sprite takes it back when it ends.
  ScriptClassHost* sprite_host = nullptr;
  TimerWindow timers{this, OnTick};
};

// The toy of the call's engine, which works on that engine's host from then on.
Toy& ToyOf(HostCall& call) {
  Toy& toy = call.state<Toy>();
  toy.host = &HostOf(call.ctx);
  return toy;
}

PixelRect MainWindowRect(ScriptClassHost& host) {
  return ToPixelRect(WindowRectOf(host.MainWindow()));
}

void MoveMainWindow(ScriptClassHost& host, PixelPoint place) {
  SetWindowPos(host.MainWindow(), nullptr, place.x, place.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

void StopDesktopToy(Toy& toy) {
  toy.halt();
  if (!toy.on_stop) return;
  const PixelRect window = MainWindowRect(*toy.host);
  toy.on_stop.call(GetGlobal(*toy.on_stop.context(), kClassName),
                   {Integer(window.left), Integer(window.top)});
}

void Toy::OnTick(HWND window, UINT_PTR id, DWORD time_ms) try {
  Toy& toy = *TimerWindow::OwnerOf<Toy>(window);
  ScriptClassHost& host = *toy.host;
  const PixelRect frame = MainWindowRect(host);
  const PixelRect work_area = ToPixelRect(DesktopWorkArea());
  if (toy.mode == Mode::kFollowCursor) {
    POINT cursor = {};
    GetCursorPos(&cursor);
    MoveMainWindow(host, StepTowardsCursor(frame, {cursor.x, cursor.y}, work_area));
  } else if (toy.mode == Mode::kFlight) {
    const PixelSize size = {frame.width(), frame.height()};
    const bool moving = DesktopToyStep(toy.flight, time_ms, size, work_area);
    MoveMainWindow(host, PlaceInFlight(toy.flight, size));
    // The window's onMove may have ended this flight already, or begun another.
    if (!moving && toy.timer == id) StopDesktopToy(toy);
  }
} catch (...) {
  ReportCurrentException();
}

void StartDesktopToy(HostCall& call, Mode mode) {
  Toy& toy = ToyOf(call);
  if (toy.timer) StopDesktopToy(toy);
  toy.halt();  // what onStop may have started
  toy.mode = mode;
  toy.timer = toy.timers.start(kTickMs);
}

ScriptValue Act(HostCall& call) {
  const auto speed = call.int32(0), angle = call.int32(1);
  const auto acceleration = call.int32(2), acceleration_angle = call.int32(3);
  const auto loss = call.int32(4);
  if (!speed || !angle || !acceleration || !acceleration_angle || !loss) return Undefined();
  const Throw how = {*speed, *angle, *acceleration, *acceleration_angle, *loss, call.toBoolean(5)};
  StartDesktopToy(call, Mode::kFlight);
  // The clock of the timer's ticks. By any other, the first could seem to lie weeks ahead.
  call.state<Toy>().flight = StartFlight(how, MainWindowRect(HostOf(call.ctx)), GetTickCount());
  return Undefined();
}

ScriptValue Stop(HostCall& call) {
  StopDesktopToy(ToyOf(call));
  return Undefined();
}

ScriptValue GetFollowCursor(HostCall& call) {
  return Boolean(call.state<Toy>().mode == Mode::kFollowCursor);
}

void SetFollowCursor(HostCall& call) {
  if (!call.toBoolean(0)) return StopDesktopToy(ToyOf(call));
  StartDesktopToy(call, Mode::kFollowCursor);
}

ScriptValue GetOnStop(HostCall& call) {
  return call.state<Toy>().on_stop.get();
}

void SetOnStop(HostCall& call) {
  call.state<Toy>().on_stop.assign(call.ctx, call.arg(0));
}

template <std::optional<std::string> SpriteTracking::*kText>
constexpr Member SpriteProperty(const char* name) {
  return StaticProperty(
      name,
      [](HostCall& call) { return call.string((HostOf(call.ctx).Sprite().*kText).value_or("")); },
      [](HostCall& call) {
        const auto text = call.ansi(0);
        if (!text) return;
        ScriptClassHost& host = HostOf(call.ctx);
        host.Sprite().*kText = text;
        call.state<Toy>().sprite_host = &host;
      });
}

constexpr Member kMembers[] = {
    SpriteProperty<&SpriteTracking::bounds_path>("spriteBounds"),
    SpriteProperty<&SpriteTracking::info_frame_label>("spriteInfoFrame"),
    StaticProperty("followCursor", GetFollowCursor, SetFollowCursor),
    StaticProperty("onStop", GetOnStop, SetOnStop),
    StaticMethod("act", Act),
    StaticMethod("stop", Stop),
};

constexpr ClassDefinition kDesktopToy = {kClassName, kMembers, MakeDatalessInstance,
                                         MakeDatalessInstance};

}  // namespace

void RegisterDesktopToyScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kDesktopToy, std::make_unique<Toy>());
}

}  // namespace tolvex
