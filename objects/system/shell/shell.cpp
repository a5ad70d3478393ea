#include "objects/system/shell/shell.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "framework/ansi_text.h"
#include "framework/handles.h"
#include "framework/version_resource.h"
#include "objects/app/system_message.h"
#include "objects/app/window/window.h"
#include "objects/host/class_host.h"
#include "objects/system/results.h"
#include "objects/system/shell/environment.h"
#include "objects/system/shell/special_folders.h"

namespace tolvex {
namespace {

// From the arguments after the command line: the show command, then x and y, then the size.
STARTUPINFOA StartupInfo(HostCall& call) {
  STARTUPINFOA info = {.cb = sizeof info};
  if (const auto show = call.int32(1)) {
    info.dwFlags |= STARTF_USESHOWWINDOW;
    info.wShowWindow = *show;
  }
  if (const auto x = call.int32(2), y = call.int32(3); x && y) {
    info.dwFlags |= STARTF_USEPOSITION;
    info.dwX = *x;
    info.dwY = *y;
  }
  if (const auto width = call.int32(4), height = call.int32(5); width && height) {
    info.dwFlags |= STARTF_USESIZE;
    info.dwXSize = *width;
    info.dwYSize = *height;
  }
  return info;
}

struct ChildProcess {
  UniqueHandle process;
  UniqueHandle thread;
  DWORD thread_id;
};

std::optional<ChildProcess> StartProcess(HostCall& call) {
  if (!call.arg(0).isString()) return std::nullopt;
  auto command_line = AnsiText(call.ansi(0));
  if (!command_line) {
    FormatSystemError(call.ctx, ERROR_FILENAME_EXCED_RANGE);
    return std::nullopt;
  }
  STARTUPINFOA startup = StartupInfo(call);
  PROCESS_INFORMATION child;
  if (!CreateProcessA(nullptr, command_line->data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                      nullptr, nullptr, &startup, &child)) {
    FormatSystemError(call.ctx, GetLastError());
    return std::nullopt;
  }
  return ChildProcess{UniqueHandle(child.hProcess), UniqueHandle(child.hThread), child.dwThreadId};
}

// Stops at the first window that has no parent and is no popup.
BOOL CALLBACK FindMainWindow(HWND window, LPARAM found) {
  if (!IsWindow(window) || GetParent(window) || GetWindowLongA(window, GWL_STYLE) & WS_POPUP) {
    return TRUE;
  }
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

ScriptValue Run(HostCall& call) {
  constexpr DWORD kStartUpMilliseconds = 10000;
  const auto child = StartProcess(call);
  if (!child) return Null();
  WaitForInputIdle(child->process.get(), kStartUpMilliseconds);
  HWND window = nullptr;
  EnumThreadWindows(child->thread_id, FindMainWindow, reinterpret_cast<LPARAM>(&window));
  return window ? WrapWindowHandle(call.ctx, window) : Null();
}

ScriptValue RunAndWait(HostCall& call) {
  const HWND focus = GetFocus();
  if (const auto child = StartProcess(call)) {
    WaitForSingleObject(child->process.get(), INFINITE);
    SetActiveWindow(HostOf(call.ctx).MainWindow());
    if (GetFocus() != focus) SetFocus(focus);
  }
  return Undefined();
}

const char* TextOrNull(const std::optional<std::string>& text) {
  return text ? text->c_str() : nullptr;
}

// The method's name is the verb. The shell takes the file, even a URL, as far as MAX_PATH.
ScriptValue InvokeVerb(HostCall& call) {
  const auto file = AnsiPath(call.ansi(0)), directory = call.ansi(1), parameters = call.ansi(2);
  const bool fits =
      file && (!directory || AnsiPath(directory)) && (!parameters || AnsiText(parameters));
  if (fits) {
    ShellExecuteA(HostOf(call.ctx).MainWindow(), call.name().c_str(), file->c_str(),
                  TextOrNull(parameters), TextOrNull(directory), SW_SHOWNORMAL);
  }
  return Undefined();
}

ScriptValue FindProgram(HostCall& call) {
  constexpr INT_PTR kLastErrorCode = 32;
  const auto document = AnsiPath(call.ansi(0));
  if (!document) return Null();
  char program[MAX_PATH] = "";
  const HINSTANCE result = FindExecutableA(document->c_str(), nullptr, program);
  return reinterpret_cast<INT_PTR>(result) > kLastErrorCode ? call.string(program) : Null();
}

// A method that looks one text up by another.
template <auto kLookUp>
ScriptValue LookUp(HostCall& call) {
  const auto text = AnsiText(call.ansi(0));
  return text ? StringOr(call, kLookUp(*text), Null()) : Null();
}

ScriptValue AddToRecentDocs(HostCall& call) {
  if (const auto path = AnsiPath(call.ansi(0))) SHAddToRecentDocs(SHARD_PATHA, path->c_str());
  return Undefined();
}

ScriptValue ClearRecentDocs(HostCall&) {
  SHAddToRecentDocs(SHARD_PATHA, nullptr);
  return Undefined();
}

ScriptValue EmptyRecycleBin(HostCall& call) {
  // The shell of Windows 95 lacks the function.
  const UniqueLibrary shell(LoadLibraryA("Shell32.dll"));
  if (const auto empty =
          FindExport<decltype(&SHEmptyRecycleBinA)>(shell.get(), "SHEmptyRecycleBinA")) {
    empty(HostOf(call.ctx).MainWindow(), nullptr, 0);
  }
  return Undefined();
}

ScriptValue GetVariableNames(HostCall& call) {
  const auto names = EnvironmentVariableNames();
  return names ? StringArray(call, *names) : Null();
}

ScriptValue SetVariable(HostCall& call) {
  if (!call.has(1)) return Undefined();
  return Boolean(WriteEnvironmentVariable(call.toAnsi(0), call.toAnsi(1)));
}

ScriptValue DeleteVariable(HostCall& call) {
  const auto name = call.ansi(0);
  return name ? Boolean(RemoveEnvironmentVariable(*name)) : Undefined();
}

ScriptValue SetDesktopWallpaper(HostCall& call) {
  if (!call.arg(0).isString()) return Undefined();
  auto path = AnsiPath(call.ansi(0));
  if (!path) return Boolean(false);
  const auto flag = [&](int index, UINT bit) {
    return !call.has(index) || call.toBoolean(index) ? bit : 0;
  };
  const UINT flags = flag(1, SPIF_UPDATEINIFILE) | flag(2, SPIF_SENDWININICHANGE);
  return Boolean(SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, path->data(), flags));
}

ScriptValue SettingChange(HostCall&) {
  SendMessageA(HWND_BROADCAST, WM_WININICHANGE, 0, 0);
  return Undefined();
}

constexpr std::pair<const char*, const char*> kVersionTexts[] = {
    {"comments", "Comments"},
    {"companyName", "CompanyName"},
    {"fileDescription", "FileDescription"},
    {"fileVersion", "FileVersion"},
    {"internalName", "InternalName"},
    {"legalCopyright", "LegalCopyright"},
    {"legalTrademarks", "LegalTrademarks"},
    {"originalFilename", "OriginalFilename"},
    {"privateBuild", "PrivateBuild"},
    {"productName", "ProductName"},
    {"productVersion", "productVersion"},
    {"specialBuild", "SpecialBuild"},
};

ScriptValue GetVersionInfo(HostCall& call) {
  const auto path = AnsiPath(call.ansi(0));
  const auto resource = path ? VersionResource::Read(*path) : std::nullopt;
  if (!resource) return Null();

  const ScriptValue info = NewObjectValue(call.ctx);
  const auto add = [&](const char* name, ScriptValue value) {
    SetProperty(call.ctx, info.object, name, value);
  };
  if (const auto versions = resource->GetVersions()) {
    add("fileVersionNum", Integer(versions->file));
    add("productVersionNum", Integer(versions->product));
  }
  if (const auto translation = resource->GetTranslation()) {
    add("translation", Integer(*translation));
    for (const auto& [name, key] : kVersionTexts) {
      add(name, call.string(resource->GetText(*translation, key)));
    }
  }
  return info;
}

constexpr Member kMembers[] = {
    StaticMethod("run", Run),
    StaticMethod("runAndWait", RunAndWait),
    StaticMethod("open", InvokeVerb),
    StaticMethod("explore", InvokeVerb),
    StaticMethod("print", InvokeVerb),
    StaticMethod("findExecutable", FindProgram),
    StaticMethod("getSpecialFolder", LookUp<FindSpecialFolder>),
    StaticMethod("addToRecentDocs", AddToRecentDocs),
    StaticMethod("clearRecentDocs", ClearRecentDocs),
    StaticMethod("emptyRecycleBin", EmptyRecycleBin),
    StaticMethod("getEnvironmentStrings", GetVariableNames),
    StaticMethod("getEnvironmentVariable", LookUp<ReadEnvironmentVariable>),
    StaticMethod("setEnvironmentVariable", SetVariable),
    StaticMethod("delEnvironmentVariable", DeleteVariable),
    StaticMethod("expandEnvironmentStrings", LookUp<ExpandEnvironmentText>),
    StaticMethod("setDesktopWallpaper", SetDesktopWallpaper),
    StaticMethod("settingChange", SettingChange),
    StaticMethod("getFileVersionInfo", GetVersionInfo),
};

// Every property reads as undefined, and none can be added.
constexpr ClassDefinition kClass = {
    .name = "Shell",
    .members = kMembers,
    .construct = MakeDatalessInstance,
    .other_get = [](HostCall&) { return Undefined(); },
    .other_set = [](HostCall&) {},
};

}  // namespace

void RegisterShellScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
