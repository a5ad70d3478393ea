// Application.Interaction: what the mouse and the keys do, and what the user is kept from.
#include "objects/app/configuration/configuration.h"
#include "objects/app/configuration/option_members.h"
#include "objects/app/hot_key_names.h"

namespace tolvex {
namespace {

ScriptValue GetHotKey(HostCall& call) {
  const InteractionOptions& interaction = HostOf(call.ctx).Options().interaction;
  return call.string(
      FormatHotKeyText({.modifiers = static_cast<uint8_t>(interaction.hot_key_modifiers),
                        .key = static_cast<uint8_t>(interaction.hot_key)}));
}

void SetHotKey(HostCall& call) {
  const std::optional<std::string> text = call.ansi(0);
  if (!text) return;
  const HotKey hot_key = ParseHotKeyText(*text);
  InteractionOptions& interaction = HostOf(call.ctx).Options().interaction;
  interaction.hot_key = hot_key.key;
  interaction.hot_key_modifiers = hot_key.modifiers;
}

void ApplyKioskFlags(ScriptClassHost& host) {
  host.ApplyKioskFlags();
}

constexpr auto KioskProperty = FlagProperty<&InteractionOptions::disable_flags, ApplyKioskFlags>;

constexpr Member kMembers[] = {
    WordProperty<&InteractionOptions::left_button>("lBtnClk"),
    WordProperty<&InteractionOptions::right_button>("rBtnClk"),
    WordProperty<&InteractionOptions::keys>("keyPress"),
    WordProperty<&InteractionOptions::exit_keys>("exitKeys"),
    StaticProperty("hotKey", GetHotKey, SetHotKey),
    KioskProperty("bDisableAltTab", kDisableTaskSwitching),
    KioskProperty("bDisableCursor", kDisableCursor),
    KioskProperty("bDisableScr", kDisableScreenSaver),
};

constexpr GlobalConstant kConstants[] = {
    {"$LBSEND", kLeftButtonToPlayer},
    {"$LBDRAG", kLeftButtonDrags},
    {"$LBIGNORE", kLeftButtonIgnored},
    {"$RBSEND", kRightButtonToPlayer},
    {"$RBCONTEXTMENU", kRightButtonContextMenu},
    {"$RBIGNORE", kRightButtonIgnored},
    {"$KPSEND", kKeysToPlayer},
    {"$KPIGNORE", kKeysIgnored},
    {"$KPDISABLEWINDOWKEYS", kKeysDisableWindowsKeys},
    {"$EKESC", kExitOnEscape},
    {"$EKHOTKEY", kExitOnHotKey},
};

constexpr ClassDefinition kInteraction = {"_Interaction_", kMembers, MakeDatalessInstance,
                                          MakeDatalessInstance, "[object Interaction]"};

}  // namespace

void RegisterInteractionScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kInteraction);
  DefineConstants(ctx, kConstants);
}

}  // namespace tolvex
