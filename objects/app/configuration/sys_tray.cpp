// Application.SysTray: the icon in the notification area, its balloon, and the mouse on it.
#include <windows.h>

#include <shellapi.h>

#include <map>

#include "base/ascii.h"
#include "engine/runtime/host_members.h"
#include "imaging/codecs/icon_handles.h"
#include "objects/app/configuration/configuration.h"
#include "objects/host/class_host.h"

namespace tolvex {
namespace {

// The object that the handlers get as `this`.
constexpr char kTrayGlobal[] = "_Tray_";

// The handlers of one engine, by mouse message.
struct TrayHandlers : ClassState {
  std::map<UINT, ScriptHandler> handlers;
};

template <TrayChange kChange>
ScriptValue Change(HostCall& call) {
  return Boolean(HostOf(call.ctx).ChangeTrayIcon(kChange));
}

template <auto kText>
ScriptValue GetText(HostCall& call) {
  return call.string(HostOf(call.ctx).Tray().*kText);
}

template <auto kText>
void SetText(HostCall& call) {
  HostOf(call.ctx).Tray().*kText = call.toAnsi(0);
}

void SetTip(HostCall& call) {
  ScriptClassHost& host = HostOf(call.ctx);
  host.Tray().tip = call.toAnsi(0);
  host.ChangeTrayIcon(TrayChange::kUpdate);
}

// A file that holds no icon leaves the one there is.
void SetIcon(HostCall& call) {
  const std::optional<std::string> path = call.ansi(0);
  if (!path) return;
  ScriptClassHost& host = HostOf(call.ctx);
  if (UniqueIcon icon = LoadSmallIconFile(*path)) host.Tray().icon = std::move(icon);
  host.ChangeTrayIcon(TrayChange::kUpdate);
}

// "info", "warning" or "error", in any case; anything else means none.
void SetBalloonIcon(HostCall& call) {
  const std::optional<std::string> name = call.ansi(0);
  if (!name) return;
  DWORD& icon = HostOf(call.ctx).Tray().balloon_icon;
  icon = NIIF_NONE;
  if (EqualsIgnoringCase(*name, "info")) icon = NIIF_INFO;
  if (EqualsIgnoringCase(*name, "warning")) icon = NIIF_WARNING;
  if (EqualsIgnoringCase(*name, "error")) icon = NIIF_ERROR;
}

constexpr Member Handler(const char* name, UINT mouse_message) {
  return StaticProperty(
      name, [](HostCall& call) { return call.state<TrayHandlers>().handlers[call.key()].get(); },
      [](HostCall& call) {
        call.state<TrayHandlers>().handlers[call.key()].assign(call.ctx, call.arg(0));
      },
      mouse_message);
}

constexpr Member kMembers[] = {
    StaticMethod("add", Change<TrayChange::kAdd>),
    StaticMethod("remove", Change<TrayChange::kRemove>),
    StaticMethod("showBalloonTip", Change<TrayChange::kShowBalloon>),
    StaticProperty("tip", GetText<&TrayIcon::tip>, SetTip),
    StaticProperty("icon", nullptr, SetIcon),
    StaticProperty("balloonTip", GetText<&TrayIcon::balloon_text>,
                   SetText<&TrayIcon::balloon_text>),
    StaticProperty("balloonTitle", GetText<&TrayIcon::balloon_title>,
                   SetText<&TrayIcon::balloon_title>),
    StaticProperty(
        "balloonTimeout",
        [](HostCall& call) { return Integer(HostOf(call.ctx).Tray().balloon_timeout_ms); },
        [](HostCall& call) { HostOf(call.ctx).Tray().balloon_timeout_ms = call.toInt32(0); }),
    StaticProperty("balloonIcon", nullptr, SetBalloonIcon),
    StaticProperty(
        "useDefaultHandler",
        [](HostCall& call) { return Boolean(HostOf(call.ctx).Tray().use_default_handler); },
        [](HostCall& call) { HostOf(call.ctx).Tray().use_default_handler = call.toBoolean(0); }),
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
  DefineClass(ctx, kTray, std::make_unique<TrayHandlers>());
}

void InstallTrayHooks(ScriptClassHooks& hooks) {
  hooks.tray_mouse = [](EngineContext& ctx, UINT mouse_message) {
    const TrayHandlers& state = StateOf<TrayHandlers>(ctx, kTray);
    const auto found = state.handlers.find(mouse_message);
    if (found == state.handlers.end()) return;
    const ScriptHandler& handler = found->second;
    if (handler) handler.call(GetGlobal(ctx, kTrayGlobal));
  };
}

}  // namespace tolvex
