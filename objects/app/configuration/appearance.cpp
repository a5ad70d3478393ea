// Application.Appearance: the window's shape, border, caption and icon, and the movie's scaling.
#include "objects/app/configuration/configuration.h"
#include "objects/app/configuration/option_members.h"
#include "objects/host/messages.h"
#include "projector/accessors.h"
#include "projector/projector_app.h"
#include "projector/window/appliers.h"
#include "projector/window/icons.h"

namespace tolvex {
namespace {

ScriptValue GetShape(HostCall& call) {
  const AppearanceOptions& appearance = Options().appearance;
  if (appearance.shape == kShapeClip) return call.string(appearance.clip_shape);
  return Integer(appearance.shape);
}

void SetShape(HostCall& call) {
  AppearanceOptions& appearance = Options().appearance;
  if (const auto shape = call.int32(0)) {
    appearance.shape = *shape;
  } else if (const auto mask = call.ansi(0)) {
    appearance.shape = kShapeClip;
    appearance.clip_shape = mask->substr(0, kMaxOptionText);
  }
  SendMessageA(GetMainWindowHandle(), WM_APPLY_WINDOWSHAPE, 0, 0);
}

// Restyling hides the window, and no new rectangle follows here that would bring it back.
void ApplyBorder() {
  const HWND frame = GetMainWindowHandle();
  if (!frame) return;
  const bool was_visible = IsWindowVisible(frame);
  ApplyWindowStyle(frame, Options().appearance);
  if (was_visible) ShowWindow(frame, SW_SHOW);
}

void ApplyScaleMode() {
  SendMessageA(GetMainWindowHandle(), WM_APPLY_SCALEMODE, 0, Options().appearance.scale_mode);
}

ScriptValue GetCaption(HostCall& call) {
  return call.string(Options().appearance.caption);
}

void SetCaption(HostCall& call) {
  const std::optional<std::string> text = call.ansi(0);
  if (!text) return;
  const std::string caption = text->substr(0, kMaxOptionText);
  Options().appearance.caption = caption;
  SetWindowTextA(GetMainWindowHandle(), caption.c_str());
}

void SetIcon(HostCall& call) {
  if (const auto path = call.ansi(0)) ProjectorApp().SetWindowIcon(LoadSmallIconFile(*path));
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
