#include "objects/app/menu/menu.h"

#include "engine/runtime/host_members.h"
#include "framework/command_target.h"
#include "objects/app/menu/menu_accelerators.h"
#include "objects/app/menu/native_menu.h"
#include "objects/host/class_host.h"

namespace tolvex {
namespace {

struct ScriptMenu : HostInstance {
  explicit ScriptMenu(std::shared_ptr<NativeMenu> shared = nullptr) : menu(std::move(shared)) {}

  std::shared_ptr<NativeMenu> menu;
  std::unique_ptr<MenuAccelerators> accelerators;
};

struct MenuState : ClassState {
  ScriptHandler on_command;
  ScriptHandler on_update_item;
  // Both outlive every menu, which the engine ends first.
  MenuCommandTable commands;
  MenuAcceleratorList accelerators;
};

MenuOwner OwnerOf(HostCall& call) {
  return {HostOf(call.ctx), call.state<MenuState>().commands};
}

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
  std::shared_ptr<NativeMenu> loaded = name ? LoadMenuResource(OwnerOf(call), *name) : nullptr;
  return loaded ? Replace(call, std::move(loaded)) : Boolean(false);
}

ScriptValue CreateBar(HostCall& call) {
  return Replace(call, NativeMenu::adopt(OwnerOf(call), CreateMenu()));
}

ScriptValue CreatePopup(HostCall& call) {
  return Replace(call, NativeMenu::adopt(OwnerOf(call), CreatePopupMenu()));
}

ScriptValue SetAsMenuBar(HostCall& call) {
  const auto menu = MenuOf(call);
  if (!menu) return Boolean(false);
  ScriptClassHost& host = HostOf(call.ctx);
  const bool attached = SetMenu(host.MainWindow(), menu->handle());
  host.PrepareMenuBar();
  // The movie keeps its size when a menu bar takes room from it.
  if (host.ApplyWindowRect()) host.ApplyWindowShape();
  return Boolean(attached);
}

// The result of an edit. A popup is prepared whenever it opens, but the bar is always on show.
ScriptValue Edited(HostCall& call, const NativeMenu& menu, bool changed) {
  if (changed && menu.isMenuBar()) HostOf(call.ctx).PrepareMenuBar();
  return Boolean(changed);
}

// The arguments from `first` on describe the item.
ScriptValue Insert(HostCall& call, UINT position, int first) {
  const auto menu = MenuOf(call);
  if (!menu) return Boolean(false);
  const ScriptMenu* const popup = call.instance<ScriptMenu>(first);
  const std::optional<std::string> command = call.ansi(first), caption = call.ansi(first + 1);
  if (popup && popup->menu && caption) {
    return Edited(call, *menu, menu->insertPopup(position, popup->menu, *caption));
  }
  if (command && caption) {
    const std::string icon_file = call.ansi(first + 2).value_or("");
    return Edited(call, *menu, menu->insertCommand(position, *command, *caption, icon_file));
  }
  return Edited(call, *menu, menu->insertSeparator(position));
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
  return menu && position ? Edited(call, *menu, menu->remove(*position)) : Boolean(false);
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
                     call.int32(1).value_or(cursor.y), 0, HostOf(call.ctx).MainWindow(), nullptr);
  const std::optional<std::string> command = call.state<MenuState>().commands.text(id);
  return command ? call.string(*command) : Null();
}

void EnableAccel(HostCall& call) {
  ScriptMenu& self = call.self<ScriptMenu>();
  if (!call.toBoolean(0)) return self.accelerators.reset();
  if (!self.menu) return;
  auto built = BuildMenuAccelerators(self.menu->handle(), call.state<MenuState>().accelerators);
  if (built) self.accelerators = std::move(built);
}

template <auto kHandler>
constexpr Member Event(const char* name) {
  return StaticProperty(
      name, [](HostCall& call) { return (call.state<MenuState>().*kHandler).get(); },
      [](HostCall& call) { (call.state<MenuState>().*kHandler).assign(call.ctx, call.arg(0)); });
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
    Event<&MenuState::on_command>("onCommand"),
    Event<&MenuState::on_update_item>("onUpdateItem"),
};
constexpr ClassDefinition kClass = {"Menu", kMembers, Construct, Construct};

}  // namespace

void RegisterMenuScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass, std::make_unique<MenuState>());
}

namespace {

void FireMenuCommand(EngineContext& ctx, UINT id) {
  const MenuState& state = StateOf<MenuState>(ctx, kClass);
  const ScriptHandler& handler = state.on_command;
  const std::optional<std::string> command = state.commands.text(id);
  if (!handler || !command) return;
  handler.call(GetGlobal(ctx, kClass.name), {AnsiToStringValue(ctx, *command)});
}

void FireMenuUpdateItem(EngineContext& ctx, CCmdUI& item) {
  const MenuState& state = StateOf<MenuState>(ctx, kClass);
  const ScriptHandler& handler = state.on_update_item;
  const std::optional<std::string> command = state.commands.text(item.id());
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
  hooks.translate_menu_accelerators = [](EngineContext& ctx, MSG& message) {
    return TranslateMenuAccelerators(HostOf(ctx).MainWindow(),
                                     StateOf<MenuState>(ctx, kClass).accelerators, message);
  };
  hooks.menu_command_icon = [](EngineContext& ctx, UINT id) {
    return StateOf<MenuState>(ctx, kClass).commands.icon(id);
  };
}

}  // namespace tolvex
