// Application.Behaviour: the projector's own menu items, and how the window starts and stays.
#include "objects/app/configuration/configuration.h"
#include "objects/app/configuration/option_members.h"
#include "projector/accessors.h"
#include "projector/main_frame.h"
#include "projector/projector_app.h"
#include "projector/window/appliers.h"
#include "projector/window/tray.h"

namespace tolvex {
namespace {

constexpr uint32_t kAllMenuItems =
    kMenuItemConfigure | kMenuItemFlashPlayer | kMenuItemAbout | kMenuItemHelp;

void ApplyMenuItems() {
  if (CMainFrame* const frame = GetMainFrame()) frame->RebuildSystemMenu();
}

ScriptValue GetMenuExtendable(HostCall&) {
  return Boolean(!(Options().behaviour.menu_items & kMenuItemsNotInSystemMenu));
}

void SetMenuExtendable(HostCall& call) {
  StoreBits(Options().behaviour.menu_items, kMenuItemsNotInSystemMenu, !call.toBoolean(0));
  ApplyMenuItems();
}

ScriptValue GetMenuItems(HostCall&) {
  return Integer(Options().behaviour.menu_items & kAllMenuItems);
}

void AddMenuItems(HostCall& call) {
  const std::optional<int32_t> items = call.int32(0);
  if (!items) return;
  Options().behaviour.menu_items |= *items & kAllMenuItems;
  ApplyMenuItems();
}

// A hidden window stays hidden. Minimizing it ahead of the start-up, which does so itself, would
// leave it without the size and the place to be restored to.
void ApplyWindowState() {
  const HWND frame = GetMainWindowHandle();
  const bool visible = IsWindowVisible(frame);
  const uint32_t flags = Options().behaviour.flags;
  ApplyTopmostAndMinimize(frame, visible ? flags : flags & ~kBehaviourStartMinimized, visible);
}

void ApplyTrayIcon() {
  uint32_t& flags = Options().behaviour.flags;
  if (flags & kBehaviourShowInTray) flags |= kBehaviourAppIconInTray;
  ApplyTrayOptions(GetMainWindowHandle(), flags);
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
