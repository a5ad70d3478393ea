#include "objects/system/registry/ini.h"

#include <windows.h>

#include "objects/system/registry/profile.h"
#include "objects/system/registry/profile_changes.h"
#include "objects/system/registry/string_list.h"
#include "objects/system/results.h"
#include "objects/system/value_bytes.h"

namespace tolvex {
namespace {

struct Ini : HostInstance {
  explicit Ini(std::string file_name) : path(std::move(file_name)) {}
  const std::string path;
};

const char* Path(HostCall& call) {
  return call.self<Ini>().path.c_str();
}

ScriptValue Construct(HostCall& call) {
  const auto path = call.ansi(0);
  return path ? call.newInstance<Ini>(*path) : Null();
}

ScriptValue GetInt(HostCall& call) {
  const auto section = call.ansi(0), key = call.ansi(1);
  if (!section || !key) return Undefined();
  return Integer(GetPrivateProfileIntA(section->c_str(), key->c_str(), 0, Path(call)));
}

ScriptValue GetString(HostCall& call) {
  const auto section = call.ansi(0), key = call.ansi(1);
  if (!section || !key) return Undefined();
  return call.string(ReadProfileText(Path(call), *section, *key, "key not found"));
}

ScriptValue GetSection(HostCall& call) {
  const auto section = call.ansi(0);
  return section ? StringArray(call, ReadProfileSection(Path(call), *section)) : Undefined();
}

ScriptValue GetSectionNames(HostCall& call) {
  return StringArray(call, ReadProfileSectionNames(Path(call)));
}

ScriptValue Change(HostCall& call, ProfileChange change) {
  return Boolean(ChangeProfileFile(Path(call), {&change, 1}));
}

// The entries end where the system's list would: at the first empty one.
ScriptValue WriteSection(HostCall& call) {
  const auto section = call.ansi(0);
  if (!section || !call.arg(1).isArray()) return Undefined();
  const Bytes entries = PackArray(call.arg(1));
  return Change(call, {.kind = ProfileChange::Kind::kSetSection,
                       .section = *section,
                       .entries = SplitStringList(AsText(entries))});
}

ScriptValue WriteString(HostCall& call) {
  const auto section = call.ansi(0), key = call.ansi(1), value = call.ansi(2);
  if (!section || !key || !value) return Undefined();
  return Change(
      call,
      {.kind = ProfileChange::Kind::kSetValue, .section = *section, .key = *key, .value = *value});
}

ScriptValue DeleteSection(HostCall& call) {
  const auto section = call.ansi(0);
  if (!section || call.count() != 1) return Undefined();
  return Change(call, {.kind = ProfileChange::Kind::kRemoveSection, .section = *section});
}

ScriptValue DeleteKey(HostCall& call) {
  const auto section = call.ansi(0), key = call.ansi(1);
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
