// Application.Behaviour: the projector's own menu items, and how the window starts and stays.
#include "objects/app/configuration/configuration.h"
#include "objects/app/configuration/option_members.h"

namespace tolvex {
namespace {

constexpr uint32_t kAllMenuItems =
    kMenuItemConfigure | kMenuItemFlashPlayer | kMenuItemAbout | kMenuItemHelp;

ScriptValue GetMenuExtendable(HostCall& call) {
  return Boolean(!(HostOf(call.ctx).Options().behaviour.menu_items & kMenuItemsNotInSystemMenu));
}

void SetMenuExtendable(HostCall& call) {
  ScriptClassHost& host = HostOf(call.ctx);
  StoreBits(host.Options().behaviour.menu_items, kMenuItemsNotInSystemMenu, !call.toBoolean(0));
  host.ApplyMenuItems();
}

ScriptValue GetMenuItems(HostCall& call) {
  return Integer(HostOf(call.ctx).Options().behaviour.menu_items & kAllMenuItems);
}

void AddMenuItems(HostCall& call) {
  const std::optional<int32_t> items = call.int32(0);
  if (!items) return;
  ScriptClassHost& host = HostOf(call.ctx);
  host.Options().behaviour.menu_items |= *items & kAllMenuItems;
  host.ApplyMenuItems();
}

// A hidden window stays hidden. Minimizing it ahead of the start-up, which does so itself, would
// leave it without the size and the place to be restored to.
void ApplyWindowState(ScriptClassHost& host) {
  const bool visible = IsWindowVisible(host.MainWindow());
  const uint32_t flags = host.Options().behaviour.flags;
  host.ApplyWindowState(visible ? flags : flags & ~kBehaviourStartMinimized, visible);
}

void ApplyTrayIcon(ScriptClassHost& host) {
  uint32_t& flags = host.Options().behaviour.flags;
  if (flags & kBehaviourShowInTray) flags |= kBehaviourAppIconInTray;
  host.ApplyTrayOptions();
}

constexpr auto kFlags = &BehaviourOptions::flags;

constexpr Member kMembers[] = {
    StaticProperty("bAllowExtendContextMenu", GetMenuExtendable, SetMenuExtendable),
    StaticProperty("extendContextMenu", GetMenuItems, AddMenuItems),
    FlagProperty<kFlags>("bAutoPlay", kBehaviourAutoPlay),
    FlagProperty<kFlags, ApplyWindowState>("bStartMinimized", kBehaviourStartMinimized),
    FlagProperty<kFlags, ApplyWindowState>("bAlwaysOnTop", kBehaviourAlwaysOnTop),
    FlagProperty<kFlags, ApplyTrayIcon>("bShowInSystemTray", kBehaviourShowInTray),
};

constexpr GlobalConstant kConstants[] = {
    {"$CMCONFIGURE", kMenuItemConfigure},
    {"$CMFLASHPLAY", kMenuItemFlashPlayer},
    {"$CMABOUT", kMenuItemAbout},
    {"$CMHELP", kMenuItemHelp},
};

constexpr ClassDefinition kBehaviour = {"_Behaviour_", kMembers, MakeDatalessInstance,
                                        MakeDatalessInstance, "[object Behaviour]"};

}  // namespace

void RegisterBehaviourScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kBehaviour);
  DefineConstants(ctx, kConstants);
}

}  // namespace tolvex
