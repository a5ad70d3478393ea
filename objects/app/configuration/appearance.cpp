// Application.Appearance: the window's shape, border, caption and icon, and the movie's scaling.
#include "imaging/codecs/icon_handles.h"
#include "objects/app/configuration/configuration.h"
#include "objects/app/configuration/option_members.h"
#include "objects/host/messages.h"

namespace tolvex {
namespace {

ScriptValue GetShape(HostCall& call) {
  const AppearanceOptions& appearance = HostOf(call.ctx).Options().appearance;
  if (appearance.shape == kShapeClip) return call.string(appearance.clip_shape);
  return Integer(appearance.shape);
}

void SetShape(HostCall& call) {
  ScriptClassHost& host = HostOf(call.ctx);
  AppearanceOptions& appearance = host.Options().appearance;
  if (const auto shape = call.int32(0)) {
    appearance.shape = *shape;
  } else if (const auto mask = call.ansi(0)) {
    appearance.shape = kShapeClip;
    appearance.clip_shape = mask->substr(0, kMaxOptionText);
  }
  SendMessageA(host.MainWindow(), WM_APPLY_WINDOWSHAPE, 0, 0);
}

void ApplyBorder(ScriptClassHost& host) {
  host.ApplyBorder();
}

void ApplyScaleMode(ScriptClassHost& host) {
  SendMessageA(host.MainWindow(), WM_APPLY_SCALEMODE, 0, host.Options().appearance.scale_mode);
}

ScriptValue GetCaption(HostCall& call) {
  return call.string(HostOf(call.ctx).Options().appearance.caption);
}

void SetCaption(HostCall& call) {
  const std::optional<std::string> text = call.ansi(0);
  if (!text) return;
  ScriptClassHost& host = HostOf(call.ctx);
  const std::string caption = text->substr(0, kMaxOptionText);
  host.Options().appearance.caption = caption;
  SetWindowTextA(host.MainWindow(), caption.c_str());
}

void SetIcon(HostCall& call) {
  if (const auto path = call.ansi(0)) HostOf(call.ctx).SetWindowIcon(LoadSmallIconFile(*path));
}

constexpr Member kMembers[] = {
    StaticProperty("windowShape", GetShape, SetShape),
    WordProperty<&AppearanceOptions::border, ApplyBorder>("borderStyle"),
    WordProperty<&AppearanceOptions::border_icons, ApplyBorder>("borderIcons"),
    WordProperty<&AppearanceOptions::scale_mode, ApplyScaleMode>("scaleMode"),
    StaticProperty("caption", GetCaption, SetCaption),
    StaticProperty("icon", nullptr, SetIcon),
};

constexpr GlobalConstant kConstants[] = {
    {"$WSRECTANGLE", kShapeRectangle},
    {"$WSTRANSPARENT", kShapeTransparent},
    {"$BSNONE", kBorderNone},
    {"$BSSINGLE", kBorderSingle},
    {"$BSRESIZABLE", kBorderResizable},
    {"$BSSMALLCAPTION", kBorderSmallCaption},
    {"$BSHIDETASKBUTTON", kBorderHideTaskbarButton},
    {"$BIMAXIMIZE", kIconMaximize},
    {"$BIMINIMIZE", kIconMinimize},
    {"$BISYSTEMMENU", kIconSystemMenu},
    {"$BIHELP", kIconHelp},
    {"$SMSHOWALL", kScaleShowAll},
    {"$SMNORMAL", kScaleActualSize},
    {"$SMNOBORDER", kScaleNoBorder},
    {"$SMSTRETCHFIT", kScaleExactFit},
};

constexpr ClassDefinition kAppearance = {"_Appearance_", kMembers, MakeDatalessInstance,
                                         MakeDatalessInstance, "[object Appearance]"};

}  // namespace

void RegisterAppearanceScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kAppearance);
  DefineConstants(ctx, kConstants);
}

}  // namespace tolvex
