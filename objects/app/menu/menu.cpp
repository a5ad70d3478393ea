#include "objects/app/menu/menu.h"

#include "engine/runtime/host_members.h"
#include "framework/command_target.h"
#include "objects/app/menu/menu_accelerators.h"
#include "objects/app/menu/native_menu.h"
#include "projector/accessors.h"
#include "projector/flash/flash_window.h"
#include "projector/menus/owner_draw.h"
#include "projector/projector_app.h"
#include "projector/window/appliers.h"

namespace tolvex {
namespace {

struct ScriptMenu : HostInstance {
  explicit ScriptMenu(std::shared_ptr<NativeMenu> shared = nullptr) : menu(std::move(shared)) {}

  std::shared_ptr<NativeMenu> menu;
  std::unique_ptr<MenuAccelerators> accelerators;
};

struct MenuHandlers : ClassState {
  ScriptHandler on_command;
  ScriptHandler on_update_item;
};

// A share of its own, which keeps the menu whatever a handler does to the object meanwhile.
std::shared_ptr<NativeMenu> MenuOf(HostCall& call) {
  return call.self<ScriptMenu>().menu;
}

ScriptValue Construct(HostCall& call) {
  return call.newInstance<ScriptMenu>();
}

ScriptValue Replace(HostCall& call, std::shared_ptr<NativeMenu> menu) {
  const bool has_menu = menu != nullptr;
  ScriptMenu& self = call.self<ScriptMenu>();
  self.accelerators.reset();
  self.menu.swap(menu);  // the old one ends last, since taking it off the window raises events
  return Boolean(has_menu);
}

ScriptValue Load(HostCall& call) {
  const std::optional<std::string> name = call.ansi(0);
  std::shared_ptr<NativeMenu> loaded = name ? LoadMenuResource(*name) : nullptr;
  return loaded ? Replace(call, std::move(loaded)) : Boolean(false);
}

ScriptValue CreateBar(HostCall& call) {
  return Replace(call, NativeMenu::adopt(CreateMenu()));
}

ScriptValue CreatePopup(HostCall& call) {
  return Replace(call, NativeMenu::adopt(CreatePopupMenu()));
}

// The movie keeps its size when a menu bar takes room from it.
void FitWindowToMovie(HWND frame) {
  CShockwaveFlash* control = GetFlashControlWnd();
  const std::string movie = control ? control->GetMovie() : "";
  if (movie.empty()) return;
  ApplyWindowRect(frame, Options().size_and_position, movie);
  control = GetFlashControlWnd();  // a handler may have destroyed the window
  if (control) ApplyWindowShape(frame, *control, Options().appearance);
}

ScriptValue SetAsMenuBar(HostCall& call) {
  const auto menu = MenuOf(call);
  if (!menu) return Boolean(false);
  const HWND frame = GetMainWindowHandle();
  const bool attached = SetMenu(frame, menu->handle());
  PrepareFrameMenuBar(frame);
  FitWindowToMovie(frame);
  return Boolean(attached);
}

// The result of an edit. A popup is prepared whenever it opens, but the bar is always on show.
ScriptValue Edited(const NativeMenu& menu, bool changed) {
  if (changed && menu.isMenuBar()) PrepareFrameMenuBar(GetMainWindowHandle());
  return Boolean(changed);
}

// The arguments from `first` on describe the item.
ScriptValue Insert(HostCall& call, UINT position, int first) {
  const auto menu = MenuOf(call);
  if (!menu) return Boolean(false);
  const ScriptMenu* const popup = call.instance<ScriptMenu>(first);
  const std::optional<std::string> command = call.ansi(first), caption = call.ansi(first + 1);
  if (popup && popup->menu && caption) {
    return Edited(*menu, menu->insertPopup(position, popup->menu, *caption));
  }
  if (command && caption) {
    const std::string icon_file = call.ansi(first + 2).value_or("");
    return Edited(*menu, menu->insertCommand(position, *command, *caption, icon_file));
  }
  return Edited(*menu, menu->insertSeparator(position));
}

ScriptValue AppendItem(HostCall& call) {
  return Insert(call, NativeMenu::kAtEnd, 0);
}

ScriptValue InsertItem(HostCall& call) {
  const auto position = call.int32(0);
  return position ? Insert(call, *position, 1) : Boolean(false);
}

ScriptValue RemoveItem(HostCall& call) {
  const auto menu = MenuOf(call);
  const auto position = call.int32(0);
  return menu && position ? Edited(*menu, menu->remove(*position)) : Boolean(false);
}

ScriptValue GetPopup(HostCall& call) {
  const auto menu = MenuOf(call);
  const auto position = call.int32(0);
  const auto popup = menu && position ? menu->popupAt(*position) : nullptr;
  return popup ? call.newInstance<ScriptMenu>(popup) : Null();
}

ScriptValue Show(HostCall& call) {
  const auto menu = MenuOf(call);
  if (!menu) return Null();
  POINT cursor{};
  GetCursorPos(&cursor);
  const UINT id =
      TrackPopupMenu(menu->handle(), TPM_RETURNCMD, call.int32(0).value_or(cursor.x),
                     call.int32(1).value_or(cursor.y), 0, GetMainWindowHandle(), nullptr);
  const std::optional<std::string> command = MenuCommandString(id);
  return command ? call.string(*command) : Null();
}

void EnableAccel(HostCall& call) {
  ScriptMenu& self = call.self<ScriptMenu>();
  if (!call.toBoolean(0)) return self.accelerators.reset();
  if (!self.menu) return;
  if (auto built = BuildMenuAccelerators(self.menu->handle())) self.accelerators = std::move(built);
}

template <auto kHandler>
constexpr Member Event(const char* name) {
  return StaticProperty(
      name, [](HostCall& call) { return (call.state<MenuHandlers>().*kHandler).get(); },
      [](HostCall& call) { (call.state<MenuHandlers>().*kHandler).assign(call.ctx, call.arg(0)); });
}

constexpr Member kMembers[] = {
    Method("load", Load),
    Method("setMenu", SetAsMenuBar),
    Method("createMenu", CreateBar),
    Method("createPopupMenu", CreatePopup),
    Method("appendItem", AppendItem),
    Method("insertItem", InsertItem),
    Method("removeItem", RemoveItem),
    Method("getSubMenu", GetPopup),
    Method("show", Show),
    Property("enableAccel", nullptr, EnableAccel),
    Event<&MenuHandlers::on_command>("onCommand"),
    Event<&MenuHandlers::on_update_item>("onUpdateItem"),
};
constexpr ClassDefinition kClass = {"Menu", kMembers, Construct, Construct};

}  // namespace

void RegisterMenuScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass, std::make_unique<MenuHandlers>());
}

namespace {

void FireMenuCommand(EngineContext& ctx, UINT id) {
  const ScriptHandler& handler = StateOf<MenuHandlers>(ctx, kClass).on_command;
  const std::optional<std::string> command = MenuCommandString(id);
  if (!handler || !command) return;
  handler.call(GetGlobal(ctx, kClass.name), {AnsiToStringValue(ctx, *command)});
}

void FireMenuUpdateItem(EngineContext& ctx, CCmdUI& item) {
  const ScriptHandler& handler = StateOf<MenuHandlers>(ctx, kClass).on_update_item;
  const std::optional<std::string> command = MenuCommandString(item.id());
  if (!handler || !command) return;
  const ScriptValue answer = NewObjectValue(ctx);
  handler.call(GetGlobal(ctx, kClass.name), {AnsiToStringValue(ctx, *command), answer});

  const ScriptValue enable = GetProperty(ctx, answer.object, "enable");
  const ScriptValue check = GetProperty(ctx, answer.object, "check");
  const ScriptValue caption = GetProperty(ctx, answer.object, "caption");
  if (!enable.isUndefined()) item.Enable(ValueToBoolean(enable));
  if (!check.isUndefined()) item.SetCheck(ValueToBoolean(check));
  if (caption.isString()) item.SetText(StringValueToAnsi(caption));
}

}  // namespace

void InstallMenuHooks(ScriptClassHooks& hooks) {
  hooks.menu_command = FireMenuCommand;
  hooks.menu_update_item = FireMenuUpdateItem;
  hooks.translate_menu_accelerators = TranslateMenuAccelerators;
  hooks.menu_command_icon = MenuCommandIcon;
}

}  // namespace tolvex
