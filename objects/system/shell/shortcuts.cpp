#include "objects/system/shell/shortcuts.h"

#include <windows.h>

#include <shlobj.h>
// This one needs COM's headers before it.
#include <intshcut.h>

#include <cstdlib>

#include "base/file.h"
#include "framework/ansi_text.h"
#include "framework/com.h"
#include "framework/item_list.h"
#include "framework/path_buffer.h"
#include "objects/app/hot_key_names.h"
#include "objects/system/registry/ini_text.h"
#include "objects/system/results.h"
#include "objects/system/shell/special_folders.h"

namespace tolvex {
namespace {

template <typename Interface>
struct LinkFile : HostInstance {
  std::string path;
  ComPtr<Interface> link;
  ComPtr<IPersistFile> file;
};

// A file that does not exist leaves the link empty. Null when there is no path that the system
// takes, or no such object. A relative path is resolved here, once: the shell's objects would
// resolve it each in its own way, one against the current folder and another against the Windows
// folder.
template <typename Interface>
std::unique_ptr<LinkFile<Interface>> LoadLink(HostCall& call, REFCLSID class_id,
                                              REFIID interface_id) {
  const auto path = AnsiPath(call.ansi(0));
  if (!path) return nullptr;
  auto loaded = std::make_unique<LinkFile<Interface>>();
  CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER, interface_id, loaded->link.putVoid());
  loaded->file = ComQuery<IPersistFile>(loaded->link.get());
  if (!loaded->file) return nullptr;
  loaded->path = FullPathOf(*path).value_or(*path);
  loaded->file->Load(AsWide(AnsiToUtf16(loaded->path)), STGM_READ);
  return loaded;
}

// An Internet shortcut is an INI file written through the profile functions, which do not tell
// when the disk is full. So what reached the disk is read back.
bool IsWhole(const LinkFile<IUniformResourceLocatorA>& shortcut, const std::string& written) {
  char* text = nullptr;
  if (FAILED(shortcut.link->GetURL(&text)) || !text) return true;
  const UniqueHandleOf<char*, CoTaskMemFree> url(text);
  const auto bytes = ReadWholeFile(written);
  return bytes && IniText(AsText(*bytes)).value("InternetShortcut", "URL") == url.get();
}

// A shell link's stream tells of every failed write.
bool IsWhole(const LinkFile<IShellLinkA>&, const std::string&) {
  return true;
}

// Saved beside the file and then put in its place: the shell's objects remove the file when a save
// fails, where the old shortcut should stay.
template <typename Interface>
ScriptValue Save(HostCall& call) {
  const auto& shortcut = call.self<LinkFile<Interface>>();
  const auto written = CreateFileBeside(shortcut.path);
  if (!written) return Boolean(false);
  if (SUCCEEDED(shortcut.file->Save(AsWide(AnsiToUtf16(*written)), FALSE)) &&
      IsWhole(shortcut, *written) && ReplaceWithFile(*written, shortcut.path)) {
    return Boolean(true);
  }
  RemoveFile(*written);
  return Boolean(false);
}

// Shortcut

IShellLinkA& Link(HostCall& call) {
  return *call.self<LinkFile<IShellLinkA>>().link.get();
}

ScriptValue ConstructShortcut(HostCall& call) {
  auto shortcut = LoadLink<IShellLinkA>(call, CLSID_ShellLink, IID_IShellLinkA);
  if (!shortcut) return Null();
  shortcut->link->Resolve(nullptr, SLR_ANY_MATCH);
  return AdoptInstance(call.ctx, call.hostClass(), std::move(shortcut));
}

constexpr int kLongTextSize = 4096;

template <auto kGet, int kSize>
ScriptValue GetText(HostCall& call) {
  char text[kSize + 1] = {};  // ends in a NUL even if the link fills all that it is offered
  (Link(call).*kGet)(text, kSize);
  return call.string(std::string_view(text).substr(0, kSize - 1));
}

// A text that does not fit changes nothing.
template <auto kSet, size_t kLongest = kLongestAnsiText>
void SetText(HostCall& call) {
  if (const auto text = Bounded(call.toAnsi(0), kLongest)) (Link(call).*kSet)(text->c_str());
}

ScriptValue GetFullName(HostCall& call) {
  return call.string(call.self<LinkFile<IShellLinkA>>().path);
}

ScriptValue GetHotKey(HostCall& call) {
  WORD hot_key = 0;
  Link(call).GetHotkey(&hot_key);
  return call.string(FormatHotKeyText({HIBYTE(hot_key), LOBYTE(hot_key)}));
}

void SetHotKey(HostCall& call) {
  const HotKey hot_key = ParseHotKeyText(call.toAnsi(0));
  if (hot_key.modifiers && hot_key.key) {
    Link(call).SetHotkey(MAKEWORD(hot_key.key, hot_key.modifiers));
  }
}

ScriptValue GetIconLocation(HostCall& call) {
  char path[MAX_PATH + 1] = "";
  int index = 0;
  Link(call).GetIconLocation(path, MAX_PATH, &index);
  return call.string(path + (',' + std::to_string(index)));
}

void SetIconLocation(HostCall& call) {
  const std::string location = call.toAnsi(0);
  const size_t comma = location.find(',');
  const int index = comma == std::string::npos ? 0 : std::atoi(&location[comma + 1]);
  if (const auto file = AnsiPath(location.substr(0, comma))) {
    Link(call).SetIconLocation(file->c_str(), index);
  }
}

ScriptValue GetTargetPath(HostCall& call) {
  LPITEMIDLIST items = nullptr;
  if (FAILED(Link(call).GetIDList(&items))) return Undefined();
  return StringOr(call, PathOfItemList(UniqueItemList(items)), Undefined());
}

ScriptValue GetWindowStyle(HostCall& call) {
  int show_command = 0;
  Link(call).GetShowCmd(&show_command);
  return Integer(show_command);
}

void SetWindowStyle(HostCall& call) {
  if (const auto show_command = call.int32(0)) Link(call).SetShowCmd(*show_command);
}

constexpr Member kShortcutMembers[] = {
    Property("arguments", GetText<&IShellLinkA::GetArguments, kLongTextSize>,
             SetText<&IShellLinkA::SetArguments>),
    Property("description", GetText<&IShellLinkA::GetDescription, kLongTextSize>,
             SetText<&IShellLinkA::SetDescription>),
    Property("fullName", GetFullName),
    Property("hotKey", GetHotKey, SetHotKey),
    Property("iconLocation", GetIconLocation, SetIconLocation),
    Property("targetPath", GetTargetPath, SetText<&IShellLinkA::SetPath, kLongestAnsiPath>),
    Property("windowStyle", GetWindowStyle, SetWindowStyle),
    Property("workingDirectory", GetText<&IShellLinkA::GetWorkingDirectory, MAX_PATH>,
             SetText<&IShellLinkA::SetWorkingDirectory, kLongestAnsiPath>),
    Method("save", Save<IShellLinkA>),
};

constexpr ClassDefinition kShortcutClass = {"Shortcut", kShortcutMembers, ConstructShortcut};

// URLShortcut

IUniformResourceLocatorA& Locator(HostCall& call) {
  return *call.self<LinkFile<IUniformResourceLocatorA>>().link.get();
}

ScriptValue ConstructUrlShortcut(HostCall& call) {
  auto shortcut = LoadLink<IUniformResourceLocatorA>(call, CLSID_InternetShortcut,
                                                     IID_IUniformResourceLocatorA);
  return shortcut ? AdoptInstance(call.ctx, call.hostClass(), std::move(shortcut)) : Null();
}

ScriptValue GetUrl(HostCall& call) {
  char* text = nullptr;
  if (FAILED(Locator(call).GetURL(&text)) || !text) return Undefined();
  const UniqueHandleOf<char*, CoTaskMemFree> url(text);
  return call.string(url.get());
}

void SetUrl(HostCall& call) {
  if (const auto url = AnsiText(call.toAnsi(0))) {
    Locator(call).SetURL(url->c_str(), IURL_SETURL_FL_USE_DEFAULT_PROTOCOL);
  }
}

constexpr Member kUrlShortcutMembers[] = {
    Property("url", GetUrl, SetUrl),
    Method("save", Save<IUniformResourceLocatorA>),
};

constexpr ClassDefinition kUrlShortcutClass = {"URLShortcut", kUrlShortcutMembers,
                                               ConstructUrlShortcut};

}  // namespace

void RegisterShortcutScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kShortcutClass);
}

void RegisterUrlShortcutScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kUrlShortcutClass);
}

}  // namespace tolvex
