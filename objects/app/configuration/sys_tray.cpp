// Application.SysTray: the icon in the notification area, its balloon, and the mouse on it.
#include "engine/runtime/host_members.h"
#include "objects/app/configuration/configuration.h"
#include "projector/projector_app.h"
#include "projector/window/tray.h"

namespace tolvex {
namespace {

template <auto kOperation>
ScriptValue Run(HostCall&) {
  return Boolean(kOperation());
}

template <auto kText>
ScriptValue GetText(HostCall& call) {
  return call.string(Tray().*kText);
}

template <auto kText>
void SetText(HostCall& call) {
  Tray().*kText = call.toAnsi(0);
}

void SetTip(HostCall& call) {
  Tray().tip = call.toAnsi(0);
  TrayUpdateIcon();
}

void SetIcon(HostCall& call) {
  const std::optional<std::string> path = call.ansi(0);
  if (!path) return;
  TraySetIconFromFile(*path);
  TrayUpdateIcon();
}

void SetBalloonIcon(HostCall& call) {
  if (const auto name = call.ansi(0)) TraySetBalloonIcon(*name);
}

constexpr Member Handler(const char* name, UINT mouse_message) {
  return StaticProperty(
      name, [](HostCall& call) { return Tray().handlers[call.key()].get(); },
      [](HostCall& call) { Tray().handlers[call.key()].assign(call.ctx, call.arg(0)); },
      mouse_message);
}

constexpr Member kMembers[] = {
    StaticMethod("add", Run<TrayAddIcon>),
    StaticMethod("remove", Run<TrayRemoveIcon>),
    StaticMethod("showBalloonTip", Run<TrayShowBalloon>),
    StaticProperty("tip", GetText<&TrayIcon::tip>, SetTip),
    StaticProperty("icon", nullptr, SetIcon),
    StaticProperty("balloonTip", GetText<&TrayIcon::balloon_text>,
                   SetText<&TrayIcon::balloon_text>),
    StaticProperty("balloonTitle", GetText<&TrayIcon::balloon_title>,
                   SetText<&TrayIcon::balloon_title>),
    StaticProperty(
        "balloonTimeout", [](HostCall&) { return Integer(Tray().balloon_timeout_ms); },
        [](HostCall& call) { Tray().balloon_timeout_ms = call.toInt32(0); }),
    StaticProperty("balloonIcon", nullptr, SetBalloonIcon),
    StaticProperty(
        "useDefaultHandler", [](HostCall&) { return Boolean(Tray().use_default_handler); },
        [](HostCall& call) { TraySetDefaultHandler(call.toBoolean(0)); }),
    Handler("onMouseMove", WM_MOUSEMOVE),
    Handler("onLClicked", WM_LBUTTONUP),
    Handler("onRClicked", WM_RBUTTONUP),
    Handler("onLDblClicked", WM_LBUTTONDBLCLK),
    Handler("onRDblClicked", WM_RBUTTONDBLCLK),
};

constexpr ClassDefinition kTray = {kTrayGlobal, kMembers, MakeDatalessInstance,
                                   MakeDatalessInstance, "[object SysTray]"};

}  // namespace

void RegisterTrayScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kTray);
}

}  // namespace tolvex
