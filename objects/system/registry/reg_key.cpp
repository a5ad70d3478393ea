#include "objects/system/registry/reg_key.h"

#include <bit>

#include "framework/ansi_text.h"
#include "objects/app/system_message.h"
#include "objects/system/file_time.h"
#include "objects/system/registry/reg_key_path.h"
#include "objects/system/registry/reg_value.h"
#include "objects/system/registry/string_list.h"
#include "objects/system/results.h"

namespace tolvex {
namespace {

struct RegKey : HostInstance {
  RegKey(UniqueRegKey opened, bool created) : key(std::move(opened)), newly_created(created) {}
  const UniqueRegKey key;
  const bool newly_created;
};

HKEY Key(HostCall& call) {
  return call.self<RegKey>().key.get();
}

ScriptValue Failure(HostCall& call, DWORD error, ScriptValue result) {
  FormatSystemError(call.ctx, error);
  return result;
}

ScriptValue Outcome(HostCall& call, LONG status) {
  return status == ERROR_SUCCESS ? Boolean(true) : Failure(call, status, Boolean(false));
}

struct KeyPath {
  HKEY parent;
  std::string subkey;
};

HKEY RootKey(RegistryRoot root) {
  const HKEY keys[] = {HKEY_CLASSES_ROOT,  HKEY_CURRENT_CONFIG, HKEY_CURRENT_USER,
                       HKEY_LOCAL_MACHINE, HKEY_USERS,          HKEY_PERFORMANCE_DATA,
                       HKEY_DYN_DATA};  // in the order of RegistryRoot
  return keys[static_cast<size_t>(root)];
}

// The first argument starts at the root that it names, or else at the instance's own key.
std::optional<KeyPath> KeyPathArgument(HostCall& call) {
  const auto path = AnsiText(call.ansi(0));
  if (!path) return std::nullopt;
  if (const auto rooted = SplitRootPath(*path)) {
    return KeyPath{RootKey(rooted->root), std::string(rooted->subkey)};
  }
  if (!call.hasInstance()) return std::nullopt;
  return KeyPath{Key(call), *path};
}

ScriptValue OpenRegKey(HostCall& call, const KeyPath& path, REGSAM access) {
  UniqueRegKey key = OpenRegistryKey(path.parent, path.subkey, access);
  if (!key) return Failure(call, GetLastError(), Null());
  return call.newInstance<RegKey>(std::move(key), false);
}

ScriptValue Open(HostCall& call) {
  const auto path = KeyPathArgument(call);
  return path ? OpenRegKey(call, *path, call.int32(1).value_or(KEY_ALL_ACCESS)) : Null();
}

// Calling a key constructs another one, which does not start at the first.
ScriptValue CallClass(HostCall& call) {
  return call.hostClass().construct(call.ctx, call.hostClass(), call.arguments());
}

ScriptValue Clone(HostCall& call) {
  return OpenRegKey(call, {Key(call), ""}, KEY_ALL_ACCESS);
}

REGSAM AccessByIndex(uint64_t index) {
  constexpr REGSAM kAccess[] = {
      KEY_ALL_ACCESS, KEY_CREATE_LINK, KEY_CREATE_SUB_KEY, KEY_ENUMERATE_SUB_KEYS, KEY_EXECUTE,
      KEY_NOTIFY,     KEY_QUERY_VALUE, KEY_READ,           KEY_SET_VALUE,          KEY_WRITE,
  };
  return index < std::size(kAccess) ? kAccess[index] : KEY_ALL_ACCESS;
}

ScriptValue Create(HostCall& call) {
  const auto path = KeyPathArgument(call);
  if (!path) return Null();
  auto class_name = call.ansi(1) ? AnsiText(call.ansi(1)) : "REG_SZ";
  if (!class_name) return Null();
  HKEY key = nullptr;
  DWORD disposition = 0;
  const LONG status = RegCreateKeyExA(
      path->parent, path->subkey.c_str(), 0, class_name->data(), REG_OPTION_NON_VOLATILE,
      AccessByIndex(call.integer(2).value_or(0)), nullptr, &key, &disposition);
  if (status != ERROR_SUCCESS) return Failure(call, status, Null());
  return call.newInstance<RegKey>(UniqueRegKey(key), disposition == REG_CREATED_NEW_KEY);
}

ScriptValue DeleteKey(HostCall& call) {
  const auto path = KeyPathArgument(call);
  return path ? Outcome(call, RegDeleteKeyA(path->parent, path->subkey.c_str())) : Boolean(false);
}

ScriptValue DeleteValue(HostCall& call) {
  const auto name = AnsiText(call.ansi(0));
  return name ? Outcome(call, RegDeleteValueA(Key(call), name->c_str())) : Boolean(false);
}

struct KeyInfo {
  char class_name[4096];
  DWORD subkey_count;
  DWORD value_count;
  FILETIME last_write;
};

std::optional<KeyInfo> QueryKey(HostCall& call) {
  KeyInfo info = {};
  DWORD class_size = sizeof info.class_name - 1;
  const LONG status = RegQueryInfoKeyA(Key(call), info.class_name, &class_size, nullptr,
                                       &info.subkey_count, nullptr, nullptr, &info.value_count,
                                       nullptr, nullptr, nullptr, &info.last_write);
  if (status == ERROR_SUCCESS) return info;
  FormatSystemError(call.ctx, status);
  return std::nullopt;
}

ScriptValue GetSubkeyNames(HostCall& call) {
  const auto info = QueryKey(call);
  const ScriptValue names = NewArrayValue(call.ctx);
  for (DWORD i = 0; info && i < info->subkey_count; ++i) {
    char name[MAX_PATH + 1];
    const LONG status = RegEnumKeyA(Key(call), i, name, sizeof name);
    ArrayAppend(call.ctx, names,
                status == ERROR_SUCCESS ? call.string(name) : Failure(call, status, Undefined()));
  }
  return names;
}

ScriptValue ReadValue(HostCall& call, const std::string& name) {
  auto value = ReadRegistryValue(Key(call), name);
  if (!value) return Failure(call, GetLastError(), Null());
  return NewRegValue(call.ctx, name, std::move(*value));
}

ScriptValue GetValues(HostCall& call) {
  constexpr DWORD kNameSize = 32767;  // 16,383 characters of up to two bytes, and the NUL
  const auto info = QueryKey(call);
  const DWORD count = info ? info->value_count : 0;
  const ScriptValue values = NewArrayValue(call.ctx, count);
  std::vector<char> name(kNameSize);
  for (DWORD i = 0; i < count; ++i) {
    DWORD size = kNameSize;
    const LONG status =
        RegEnumValueA(Key(call), i, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
    const ScriptValue value =
        status == ERROR_SUCCESS ? ReadValue(call, name.data()) : Failure(call, status, Null());
    if (!value.isNull()) ArraySetElement(call.ctx, values, i, value);
  }
  return values;
}

ScriptValue GetValue(HostCall& call) {
  const auto name = call.has(0) ? AnsiText(call.ansi(0)) : "";
  return name ? ReadValue(call, *name) : Null();
}

ScriptValue Write(HostCall& call) {
  RegValue* const value = call.instance<RegValue>(0);
  if (!value || !value->data || !AnsiText(value->name.value_or(""))) return Boolean(false);
  if (value->type == REG_MULTI_SZ) TerminateStringList(*value->data);
  // The system looks at the byte after a string that was given without its terminator.
  Bytes terminated = *value->data;
  terminated.push_back(0);
  const ByteSpan data = ByteSpan(terminated).first(value->data->size());
  const bool written = WriteRegistryValue(Key(call), value->name.value_or(""), value->type, data);
  return Outcome(call, written ? ERROR_SUCCESS : GetLastError());
}

ScriptValue GetKeyClass(HostCall& call) {
  const auto info = QueryKey(call);
  return info ? call.string(info->class_name) : Undefined();
}

ScriptValue GetNewCreated(HostCall& call) {
  return Boolean(call.self<RegKey>().newly_created);
}

ScriptValue GetLastWriteTime(HostCall& call) {
  const auto info = QueryKey(call);
  return Double(info ? TimeValueOfFileTime(std::bit_cast<uint64_t>(info->last_write)) : 0);
}

constexpr Member kMembers[] = {
    StaticMethod("open", Open),
    StaticMethod("create", Create),
    StaticMethod("deleteKey", DeleteKey),
    Method("deleteValue", DeleteValue),
    Method("getSubkeyNames", GetSubkeyNames),
    Method("getValues", GetValues),
    Method("getValue", GetValue),
    Method("write", Write),
    Method("clone", Clone),
    Property("className", GetKeyClass),
    Property("newCreated", GetNewCreated),
    Property("lastWriteTime", GetLastWriteTime),
};

constexpr ClassDefinition kClass = {"RegKey", kMembers, Open, CallClass};

}  // namespace

void RegisterRegKeyScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
