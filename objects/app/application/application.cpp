#include "objects/app/application/application.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/ascii.h"
#include "engine/runtime/host_members.h"
#include "engine/runtime/trace.h"
#include "framework/exception.h"
#include "framework/paths.h"
#include "framework/registry.h"
#include "imaging/codecs/icon_handles.h"
#include "objects/app/application/command_line.h"
#include "objects/app/application/interval_timers.h"
#include "objects/app/configuration/configuration.h"
#include "objects/app/status_bar/status_bar_class.h"
#include "objects/app/transfer/clipboard.h"
#include "objects/app/transfer/drag_drop.h"
#include "objects/host/class_host.h"
#include "objects/host/flash_calls.h"

namespace tolvex {
namespace {

struct ApplicationState : ClassState {
  // The movie hooks, which the projector asks through ScriptClassHooks.
  ScriptHandler get_movie;
  ScriptHandler get_flash_player;
  ScriptHandler movie_loaded;
  IntervalTimers timers;
};

ApplicationState& StateOfApplication(EngineContext& ctx);

// The hook is handed an object. To answer, it stores a text in its "value" and returns true.
std::optional<std::string> AskHookForPath(ScriptClassHost& host,
                                          ScriptHandler ApplicationState::*kind) {
  const ScriptNesting nesting(host);
  EngineContext* const engine = host.CurrentEngine();
  if (!engine) return std::nullopt;
  const ScriptHandler& hook = StateOfApplication(*engine).*kind;
  if (!hook) return std::nullopt;
  EngineContext& ctx = *hook.context();
  const ScriptValue answer = NewObjectValue(ctx);
  if (!ValueToBoolean(hook.call(Null(), {answer}).value_or(Undefined()))) return std::nullopt;

  const ScriptValue path = GetProperty(ctx, answer.object, "value");
  if (!path.isString()) return std::nullopt;
  return StringValueToAnsi(path);
}

// The folder that a name given to setBasePath stands for, or the empty text.
std::string BaseFolder(ScriptClassHost& host, const std::optional<std::string>& name) try {
  if (!name) return GetExeFolder();
  if (EqualsIgnoringCase(*name, "movies")) {
    const std::vector<std::string> movies = host.MoviePaths();
    return movies.empty() ? "" : PathFolderPart(movies.front());
  }
  std::string folder = *name;
  if (EqualsIgnoringCase(*name, "attachments")) {
    folder = host.AttachmentsFolder();
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  return IsDirectory(folder) ? folder : "";
} catch (const CException&) {
  return "";
}

void SetFlashBasePath(ScriptClassHost& host, const std::optional<std::string>& name) {
  std::u16string folder = AnsiToUtf16(BaseFolder(host, name));
  if (folder.empty()) return;
  std::ranges::replace(folder, u'\\', u'/');
  if (!folder.ends_with(u'/')) folder += u'/';
  FlashPutBase(host.FlashDispatch(), u"file:///" + folder);
}

ScriptValue SetBasePath(HostCall& call) {
  if (!call.has(0) || call.arg(0).isString()) SetFlashBasePath(HostOf(call.ctx), call.ansi(0));
  return Undefined();
}

ScriptValue GetBasePath(HostCall& call) {
  const std::optional<std::u16string> base = FlashGetBase(HostOf(call.ctx).FlashDispatch());
  return base ? call.string(*base) : Null();
}

void RegisterFileAssociation(const std::string& extension, const std::string& type) {
  const auto write = [](const std::string& key, const std::string& text) {
    return WriteRegistryString(CreateRegistryKey(HKEY_CLASSES_ROOT, key).get(), "", text);
  };
  const std::optional<std::string> exe = GetExePath();
  if (!exe || !write(type + "\\DefaultIcon", *exe + ",1")) return;
  // Without the quotes, a blank in the path would let the shell start some other program.
  if (!write(type + "\\shell\\open\\command", '"' + *exe + "\" \"%1\"")) return;

  const std::string bound_type =
      ReadRegistryString(OpenRegistryKey(HKEY_CLASSES_ROOT, extension).get(), "").value_or("");
  if (bound_type.empty() || bound_type == extension) write(extension, type);
}

ScriptValue Associate(HostCall& call) {
  const auto extension = call.ansi(0), type = call.ansi(1);
  if (extension && type) RegisterFileAssociation(*extension, *type);
  return Undefined();
}

ScriptValue TraceToFile(HostCall& call) {
  // First, or lines still buffered for the same path would land in the file once it is emptied.
  SetTraceFile(call.ctx, nullptr);
  // In binary, since each line brings its own end, and the text is written as it is.
  if (const auto path = call.ansi(0)) SetTraceFile(call.ctx, OpenStdioFile(*path, "wb"));
  return Undefined();
}

ScriptValue SendWindowMessage(HostCall& call) {
  const auto window = call.int32(0), message = call.int32(1);
  if (!window || !message) return Undefined();
  return Integer(SendMessageA(reinterpret_cast<HWND>(*window), *message, call.int32(2).value_or(0),
                              call.int32(3).value_or(0)));
}

ScriptValue GetCommandLineItems(HostCall& call) {
  const ScriptValue items = NewArrayValue(call.ctx);
  for (const std::string& item : CommandLineItems(GetCommandLineA())) {
    ArrayAppend(call.ctx, items, call.string(item));
  }
  return items;
}

void ChooseCursor(HostCall& call) {
  ScriptClassHost& host = HostOf(call.ctx);
  if (call.arg(0).isNull()) host.SetMovieCursor(nullptr);
  const std::optional<std::string> name = call.ansi(0);
  if (!name) return;

  const bool hide = EqualsIgnoringCase(*name, "hide");
  ShowCursor(!hide);
  if (hide) return;
  UniqueCursor cursor = LoadCursorFile(*name);
  // To the archive, the empty name means all of it.
  if (!cursor && !name->empty()) cursor = LoadCursorFile(host.ExtractPackedFile(*name));
  if (cursor) host.SetMovieCursor(std::move(cursor));
}

template <auto kCurrentWindow>
ScriptValue IsFlashControl(HostCall& call) {
  const HWND control = HostOf(call.ctx).FlashControlWindow();
  return Boolean(control && kCurrentWindow() == control);
}

void CaptureMouse(HostCall& call) {
  if (!call.toBoolean(0)) {
    ReleaseCapture();
  } else if (const HWND control = HostOf(call.ctx).FlashControlWindow()) {
    SetCapture(control);
  }
}

void FocusMovie(HostCall& call) {
  const HWND control = HostOf(call.ctx).FlashControlWindow();
  if (control && call.toBoolean(0)) SetFocus(control);
}

template <auto kHook>
constexpr Member Hook(const char* name) {
  return StaticProperty(
      name, [](HostCall& call) { return (call.state<ApplicationState>().*kHook).get(); },
      [](HostCall& call) {
        (call.state<ApplicationState>().*kHook).assign(call.ctx, call.arg(0));
      });
}

template <ScriptValue (IntervalTimers::*kOperation)(HostCall&)>
ScriptValue OnTimers(HostCall& call) {
  return (call.state<ApplicationState>().timers.*kOperation)(call);
}

// Each configuration object is a class of its own, under a hidden global.
ScriptValue GetConfigurationObject(HostCall& call) {
  static constexpr std::pair<std::string_view, const char*> kGlobals[] = {
      {"Appearance", "_Appearance_"},
      {"SizeAndPos", "_SizeAndPos_"},
      {"Interaction", "_Interaction_"},
      {"Behaviour", "_Behaviour_"},
      {"SysTray", "_Tray_"},
      {"dragdrop", "_DragDrop_"},
      {"clipboard", "_Clipboard_"},
      {"StatusBar", "_StatusBar_"},
  };
  const auto* const global =
      std::ranges::find(kGlobals, call.name(), &std::pair<std::string_view, const char*>::first);
  return GetGlobal(call.ctx, global->second);
}

constexpr Member kMembers[] = {
    StaticMethod("getBasePath", GetBasePath),
    StaticMethod("setBasePath", SetBasePath),
    StaticMethod("associate", Associate),
    StaticMethod("setInterval", OnTimers<&IntervalTimers::set>),
    StaticMethod("clearInterval", OnTimers<&IntervalTimers::clear>),
    StaticMethod("traceToFile", TraceToFile),
    StaticMethod("sendMessage", SendWindowMessage),
    StaticProperty("Appearance", GetConfigurationObject),
    StaticProperty("SizeAndPos", GetConfigurationObject),
    StaticProperty("Interaction", GetConfigurationObject),
    StaticProperty("Behaviour", GetConfigurationObject),
    StaticProperty("SysTray", GetConfigurationObject),
    StaticProperty("dragdrop", GetConfigurationObject),
    StaticProperty("clipboard", GetConfigurationObject),
    StaticProperty("StatusBar", GetConfigurationObject),
    StaticProperty("cmdLine", [](HostCall& call) { return call.string(GetCommandLineA()); }),
    StaticProperty("cmdItems", GetCommandLineItems),
    StaticProperty("cursor", nullptr, ChooseCursor),
    StaticProperty("captureMouse", IsFlashControl<GetCapture>, CaptureMouse),
    StaticProperty("setFocus", IsFlashControl<GetFocus>, FocusMovie),
    // A projector is never a screen saver, and has no window for its trace.
    StaticProperty("isScr", [](HostCall&) { return Boolean(false); }),
    StaticProperty("isPreview", [](HostCall&) { return Boolean(false); }),
    StaticProperty("traceWnd", [](HostCall&) { return Null(); }),
    Hook<&ApplicationState::get_movie>("onGetMovie"),
    Hook<&ApplicationState::get_flash_player>("onGetFlashPlayer"),
    Hook<&ApplicationState::movie_loaded>("onMovieLoaded"),
};

constexpr ClassDefinition kApplication = {"Application", kMembers, MakeDatalessInstance,
                                          MakeDatalessInstance};

ApplicationState& StateOfApplication(EngineContext& ctx) {
  return StateOf<ApplicationState>(ctx, kApplication);
}

}  // namespace

void RegisterApplicationScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kApplication, std::make_unique<ApplicationState>());
  RegisterAppearanceScriptClass(ctx);
  RegisterSizeAndPosScriptClass(ctx);
  RegisterInteractionScriptClass(ctx);
  RegisterBehaviourScriptClass(ctx);
  RegisterTrayScriptClass(ctx);
  RegisterDragDropScriptClass(ctx);
  RegisterClipboardScriptClass(ctx);
  RegisterStatusBarScriptClass(ctx);
}

void InstallApplicationHooks(ScriptClassHooks& class_hooks) {
  class_hooks.query_movie_path = [](ScriptClassHost& host) {
    return AskHookForPath(host, &ApplicationState::get_movie);
  };
  class_hooks.query_flash_player_path = [](ScriptClassHost& host) {
    return AskHookForPath(host, &ApplicationState::get_flash_player);
  };
  class_hooks.movie_loaded = [](ScriptClassHost& host, const std::string& path) {
    EngineContext* const engine = host.CurrentEngine();
    if (!engine) return;
    const ScriptHandler& hook = StateOfApplication(*engine).movie_loaded;
    if (hook) hook.call(Null(), {AnsiToStringValue(*engine, path)});
  };
}

}  // namespace tolvex
