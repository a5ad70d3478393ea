#include "objects/system/registry/ini.h"

#include <windows.h>

#include "objects/system/registry/profile.h"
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

ScriptValue WriteSection(HostCall& call) {
  const auto section = call.ansi(0);
  if (!section || !call.arg(1).isArray()) return Undefined();
  Bytes entries = PackArray(call.arg(1));
  TerminateStringList(entries);
  WritePrivateProfileSectionA(section->c_str(), AsText(entries).data(), Path(call));
  return Undefined();
}

ScriptValue WriteString(HostCall& call) {
  const auto section = call.ansi(0), key = call.ansi(1), value = call.ansi(2);
  if (section && key && value) {
    WritePrivateProfileStringA(section->c_str(), key->c_str(), value->c_str(), Path(call));
  }
  return Undefined();
}

ScriptValue DeleteSection(HostCall& call) {
  const auto section = call.ansi(0);
  if (section && call.count() == 1) {
    WritePrivateProfileSectionA(section->c_str(), nullptr, Path(call));
  }
  return Undefined();
}

ScriptValue DeleteKey(HostCall& call) {
  const auto section = call.ansi(0), key = call.ansi(1);
  if (section && key) {
    WritePrivateProfileStringA(section->c_str(), key->c_str(), nullptr, Path(call));
  }
  return Undefined();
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
