#include "objects/app/application/app_functions.h"

#include "engine/builtins/uri.h"
#include "engine/runtime/host_members.h"
#include "framework/ansi_text.h"
#include "framework/application.h"
#include "framework/paths.h"
#include "objects/app/window/window.h"
#include "objects/host/class_host.h"
#include "objects/host/messages.h"
#include "objects/host/options.h"

namespace tolvex {
namespace {

ScriptValue GetMainWindowObject(HostCall& call) {
  return KeepWindowInGlobal(call.ctx, "$_TOLVEX_MAIN_WINDOW_", HostOf(call.ctx).MainWindow());
}

ScriptValue GetAppDir(HostCall& call) {
  const std::optional<std::string> path = GetExePath();
  return path ? call.string(AddTrailingBackslash(PathFolderPart(*path))) : Undefined();
}

ScriptValue GetExeName(HostCall& call) {
  const std::optional<std::string> path = GetExePath();
  return path ? call.string(*path) : Undefined();
}

ScriptValue ListMoviesToArray(HostCall& call) {
  const ScriptValue paths = NewArrayValue(call.ctx);
  for (const std::string& path : HostOf(call.ctx).MoviePaths()) {
    ArrayAppend(call.ctx, paths, call.string(path));
  }
  return paths;
}

ScriptValue SetWindowlessMode(HostCall& call) {
  ScriptClassHost& host = HostOf(call.ctx);
  AppearanceOptions& appearance = host.Options().appearance;
  if (const auto mask = call.ansi(0)) {
    appearance.clip_shape = mask->substr(0, kMaxOptionText);
    appearance.shape = kShapeClip;
  } else {
    appearance.shape = call.toBoolean(0) ? kShapeTransparent : kShapeRectangle;
  }
  if (const HWND frame = host.MainWindow()) PostMessageA(frame, WM_APPLY_WINDOWSHAPE, 0, 0);
  return Undefined();
}

ScriptValue ReadProfile(HostCall& call) {
  const auto section = AnsiText(call.ansi(0)), entry = AnsiText(call.ansi(1));
  if (!section || !entry || !GetApp()) return Undefined();
  const std::string text = GetApp()->GetProfileString(*section, *entry);
  return text.empty() ? Undefined() : call.string(text);
}

ScriptValue WriteProfile(HostCall& call) {
  const auto section = AnsiText(call.ansi(0)), entry = AnsiText(call.ansi(1));
  const auto value = call.has(2) ? WholeText(call.toAnsi(2)) : std::nullopt;
  if (section && entry && value && GetApp()) GetApp()->WriteProfileString(*section, *entry, *value);
  return Undefined();
}

// Delivers the waiting messages. False tells the script that the program wants to end.
ScriptValue ProcessMessages(HostCall& call) {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The exit handling is left to the main loop, which must therefore see this message too. Run
      // from here, it would unload the Flash control that is calling the script.
      PostQuitMessage(message.wParam);
      return Boolean(false);
    }
    GetApp()->DeliverMessage(message);
    if (HostOf(call.ctx).TakeClosePending()) return Boolean(false);
  }
  return Boolean(true);
}

ScriptValue GetAdditionalFile(HostCall& call) {
  const std::string path = HostOf(call.ctx).ExtractPackedFile(call.has(0) ? call.toAnsi(0) : "");
  return path.empty() ? Null() : call.string(path);
}

ScriptValue InvokeScript(HostCall& call) {
  if (const auto name = call.ansi(0)) HostOf(call.ctx).RunNamedScript(*name);
  return Undefined();
}

constexpr GlobalFunction kFunctions[] = {
    {"getMainWnd", GetMainWindowObject},
    {"getAppDir", GetAppDir},
    {"getMovies", ListMoviesToArray},
    {"setWindowless", SetWindowlessMode},
    {"readProfile", ReadProfile},
    {"writeProfile", WriteProfile},
    {"processMsg", ProcessMessages},
    {"getAdditionalFile", GetAdditionalFile},
    {"getExeName", GetExeName},
    {"invoke", InvokeScript},
    {"decodeURI", DecodeUri},
    {"encodeURI", EncodeUri},
    {"decodeURIComponent", DecodeUriComponent},
    {"encodeURIComponent", EncodeUriComponent},
};

}  // namespace

void RegisterAppFunctions(EngineContext& ctx) {
  DefineFunctions(ctx, kFunctions);
}

}  // namespace tolvex
