/*
 * Gives scripts an object that reads and changes one INI file. The methods check their arguments
 * first and return undefined when these cannot be used; only then does the file's path count.
 * Reading goes to the system's profile functions, while each change goes through Change to
 * ChangeProfileFile.
 */
#include "objects/system/registry/ini.h"

#include <windows.h>

#include "framework/ansi_text.h"
#include "objects/system/registry/profile.h"
#include "objects/system/registry/profile_changes.h"
#include "objects/system/registry/string_list.h"
#include "objects/system/results.h"
#include "objects/system/value_bytes.h"

namespace tolvex {
namespace {

// The path is worked out once, when the object is made, and does not change afterwards.
struct Ini : HostInstance {
  explicit Ini(std::string file_name) : path(AnsiPath(std::move(file_name))) {}
  // Nothing for a name that the system cannot take, which then acts as a file that is not there.
  const std::optional<std::string> path;
};

const std::optional<std::string>& Path(HostCall& call) {
  return call.self<Ini>().path;
}

// Sections, keys and values that the profile functions can be given; nothing for other arguments.
std::optional<std::string> TextAt(HostCall& call, int index) {
  return AnsiText(call.ansi(index));
}

// Null without a file name. A name that the system cannot take still makes an object, whose reads
// find nothing and whose changes return false.
ScriptValue Construct(HostCall& call) {
  const auto path = call.ansi(0);
  return path ? call.newInstance<Ini>(*path) : Null();
}

ScriptValue GetInt(HostCall& call) {
  const auto section = TextAt(call, 0), key = TextAt(call, 1);
  if (!section || !key) return Undefined();
  // The same 0 that a missing key gives, so a script cannot tell the two apart, nor either from a
  // stored 0.
  if (!Path(call)) return Integer(0);
  return Integer(GetPrivateProfileIntA(section->c_str(), key->c_str(), 0, Path(call)->c_str()));
}

ScriptValue GetString(HostCall& call) {
  constexpr char kFallback[] = "key not found";
  const auto section = TextAt(call, 0), key = TextAt(call, 1);
  if (!section || !key) return Undefined();
  if (!Path(call)) return call.string(kFallback);
  // The result can be used unchecked: ReadProfileText gives nothing only for a path, section or
  // key that does not fit, and all three have passed those checks by now.
  return call.string(*ReadProfileText(*Path(call), *section, *key, kFallback));
}

ScriptValue GetSection(HostCall& call) {
  const auto section = TextAt(call, 0);
  if (!section) return Undefined();
  // Without a path the script gets an empty array, not undefined, which is kept for a section that
  // cannot be used.
  const auto entries = Path(call) ? ReadProfileSection(*Path(call), *section) : std::nullopt;
  return StringArray(call, entries.value_or(std::vector<std::string>()));
}

ScriptValue GetSectionNames(HostCall& call) {
  const auto names = Path(call) ? ReadProfileSectionNames(*Path(call)) : std::nullopt;
  return StringArray(call, names.value_or(std::vector<std::string>()));
}

// Passes the one change on as a list of one. False when there is no path, in which case no file is
// touched.
ScriptValue Change(HostCall& call, ProfileChange change) {
  return Boolean(Path(call) && ChangeProfileFile(*Path(call), {&change, 1}));
}

// The entries end where the system's list would: at the first empty one.
ScriptValue WriteSection(HostCall& call) {
  const auto section = TextAt(call, 0);
  if (!section || !call.arg(1).isArray()) return Undefined();
  // Kept in a variable because AsText only views the bytes, which have to last until the list is
  // split.
  const Bytes entries = PackArray(call.arg(1));
  return Change(call, {.kind = ProfileChange::Kind::kSetSection,
                       .section = *section,
                       .entries = SplitStringList(AsText(entries))});
}

ScriptValue WriteString(HostCall& call) {
  const auto section = TextAt(call, 0), key = TextAt(call, 1), value = TextAt(call, 2);
  if (!section || !key || !value) return Undefined();
  return Change(
      call,
      {.kind = ProfileChange::Kind::kSetValue, .section = *section, .key = *key, .value = *value});
}

ScriptValue DeleteSection(HostCall& call) {
  const auto section = TextAt(call, 0);
  // The count must be exact, so that a call with a key as its second argument does not remove the
  // whole section.
  if (!section || call.count() != 1) return Undefined();
  return Change(call, {.kind = ProfileChange::Kind::kRemoveSection, .section = *section});
}

ScriptValue DeleteKey(HostCall& call) {
  const auto section = TextAt(call, 0), key = TextAt(call, 1);
  if (!section || !key) return Undefined();
  return Change(call, {.kind = ProfileChange::Kind::kRemoveKey, .section = *section, .key = *key});
}

constexpr Member kMembers[] = {
    Method("getInt", GetInt),
    Method("getString", GetString),
    Method("getSection", GetSection),
    Method("getSectionNames", GetSectionNames),
    Method("writeSection", WriteSection),
    Method("writeString", WriteString),
    Method("deleteSection", DeleteSection),
    Method("deleteKey", DeleteKey),
};

constexpr ClassDefinition kClass = {
    .name = "Ini",
    .members = kMembers,
    .construct = Construct,
    .to_string = "[object INI]",
};

}  // namespace

void RegisterIniScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
