/*
 * Carries out reads, writes, deletions and for-in steps on a container by switching on its tag and
 * passing the work to a helper for that kind. The interpreter's element instructions call in with
 * references to operands, after trying a shorter path of their own for integer reads of arrays.
 * Bad keys and values raise a warning and leave the container as it was, while kinds that have no
 * elements are passed over silently. Arrays, strings and host objects each have their own rule for
 * which keys they accept.
 */
#include "engine/runtime/interpreter/elements.h"

#include <algorithm>

#include "engine/runtime/array.h"
#include "engine/runtime/host_class.h"
#include "engine/runtime/number_scan.h"
#include "engine/runtime/property_table.h"
#include "engine/runtime/strings.h"
#include "engine/runtime/value_properties.h"
#include "engine/runtime/warnings.h"

namespace tolvex {
namespace {

// Doubles lose their fraction, so 2.7 selects element 2. The result is unsigned: -1 becomes
// 4294967295. A key that is no number, even a string of digits, gives nothing, and the callers
// warn.
std::optional<uint32_t> ArrayIndexOf(const ScriptValue& key) {
  if (key.isInteger()) return static_cast<uint32_t>(key.integer);
  if (key.isDouble()) return static_cast<uint32_t>(TruncateToInt64(key.number));
  return std::nullopt;
}

// With length 3, positions 0 to 2 pass, and -1 and 3 fail. An empty container has no valid
// position.
bool IsInside(int64_t position, uint64_t length) {
  return position >= 0 && static_cast<uint64_t>(position) < length;
}

ScriptValue GetArrayElement(EngineContext& ctx, const ScriptValue& array, const ScriptValue& key) {
  const std::optional<uint32_t> index = ArrayIndexOf(key);
  if (!index) return Warn(ctx, Warning::kInvalidIndex);
  return *index < array.array->length ? ArrayElementAt(array, *index) : Undefined();
}

// Stricter than arrays: a double key warns even when it is whole. The answer is the code unit as
// an integer, so "A" at 0 gives 65.
ScriptValue GetStringUnit(EngineContext& ctx, const StringBlock& string, const ScriptValue& key) {
  if (!key.isInteger()) return Warn(ctx, Warning::kInvalidIndex);
  if (!IsInside(key.integer, string.length)) return Warn(ctx, Warning::kStringIndexOutOfRange);
  return Integer(string.units[key.integer]);
}

ScriptValue GetHostElement(EngineContext& ctx, const ScriptValue& object, const ScriptValue& key) {
  // A COM collection is indexed through its Item method.
  if (IsInstanceOfNamedClass(ctx, object, "ActiveXObject")) {
    // The outcome of the call is ignored, so an Item that gives no answer leaves this default
    // value as the result.
    ScriptValue item;
    CallClassMethod(ctx, object, InternAtom(ctx, "Item"), std::span(&key, 1), item);
    return item;
  }
  // Integer keys on other host objects read as undefined without a warning, matching
  // SetHostElement, which drops such stores silently.
  if (key.isInteger()) return Undefined();
  if (!key.isString()) return Warn(ctx, Warning::kInvalidIndex);

  const AtomIndex name = InternAtom(ctx, StringValueToAnsi(key));
  // A class without a property handler warns here. With one, a property it does not supply reads
  // as undefined and nothing is reported.
  if (!object.host->host_class->property) return Warn(ctx, Warning::kUndefinedProperty, name);
  return GetValueProperty(ctx, object, name).value_or(Undefined());
}

void SetArrayElement(EngineContext& ctx, const ScriptValue& array, const ScriptValue& key,
                     const ScriptValue& value) {
  const std::optional<uint32_t> index = ArrayIndexOf(key);
  if (!index) {
    Warn(ctx, Warning::kInvalidIndex);
    return;
  }
  if (*index < array.array->length) return ArraySetElement(ctx, array, *index, value);
  array.array->length = *index;
  ArrayAppend(ctx, array, value);
}

// The order decides which warning is given: a static string with key -1 reports kStaticString. An
// empty string is refused as a value because SetStringUnit reads its first unit.
std::optional<Warning> CheckStringStore(const StringBlock& string, const ScriptValue& key,
                                        const ScriptValue& value) {
  if (!key.isInteger()) return Warning::kInvalidIndex;
  if (string.isStatic()) return Warning::kStaticString;
  if (key.integer < 0) return Warning::kInvalidIndex;
  const bool is_character = value.isInteger() || (value.isString() && value.string->length > 0);
  return is_character ? std::nullopt : std::optional(Warning::kNotACharacter);
}

void SetStringUnit(EngineContext& ctx, StringBlock& string, const ScriptValue& key,
                   const ScriptValue& value) {
  if (const std::optional<Warning> warning = CheckStringStore(string, key, value)) {
    Warn(ctx, *warning);
    return;
  }
  const auto index = static_cast<uint64_t>(key.integer);
  // Must precede the writes below, which reach up to the index. Storing at 5 in a string of length
  // 3 reserves 6 units, puts spaces at 3 and 4, and sets the length to 6.
  ReserveOwnUnits(ctx, string, std::max<uint64_t>(index + 1, string.length));
  if (index >= string.length) {
    std::fill(string.units + string.length, string.units + index, u' ');
    string.length = static_cast<uint32_t>(index + 1);
  }
  // An integer keeps only its low byte, so 321 stores 65. A string gives its first unit whole, and
  // the rest is ignored.
  string.units[index] = value.isInteger() ? value.integer & 0xFF : value.string->units[0];
}

void SetHostElement(EngineContext& ctx, const ScriptValue& object, const ScriptValue& key,
                    const ScriptValue& value) {
  if (key.isString()) {
    StoreValueProperty(ctx, object, InternAtom(ctx, StringValueToAnsi(key)), value);
  } else if (!key.isInteger()) {
    Warn(ctx, Warning::kInvalidIndex);
  }
}

}  // namespace

ScriptValue GetElement(EngineContext& ctx, const ScriptValue& container, const ScriptValue& key) {
  switch (container.tag) {
    case Tag::kArray:
      return GetArrayElement(ctx, container, key);
    case Tag::kString:
      return GetStringUnit(ctx, *container.string, key);
    case Tag::kObject:
      // A name key already carries its atom and is looked up directly; other keys go through the
      // lookup by key. SetElement and DeleteElement make the same split.
      if (key.isName()) return GetProperty(container.object, key.atom());
      return GetPropertyByKey(ctx, container.object, key);
    case Tag::kHostObject:
      return GetHostElement(ctx, container, key);
    default:
      return Undefined();
  }
}

void SetElement(EngineContext& ctx, const ScriptValue& container, const ScriptValue& key,
                const ScriptValue& value) {
  switch (container.tag) {
    case Tag::kArray:
      return SetArrayElement(ctx, container, key, value);
    case Tag::kString:
      return SetStringUnit(ctx, *container.string, key, value);
    case Tag::kObject:
      if (key.isName()) return SetProperty(ctx, container.object, key.atom(), value);
      return SetPropertyByKey(ctx, container.object, key, value);
    case Tag::kHostObject:
      return SetHostElement(ctx, container, key, value);
    default:
      return;
  }
}

// Arrays take only integer keys here, so a double that GetElement would truncate removes nothing.
// Strings and host objects are left untouched.
void DeleteElement(EngineContext& ctx, const ScriptValue& container, const ScriptValue& key) {
  if (container.isArray() && key.isInteger()) {
    ArrayRemoveAt(ctx, *container.array, key.integer);
  } else if (container.isObject() && key.isName()) {
    DeleteProperty(ctx, container.object, key.atom());
  } else if (container.isObject()) {
    DeletePropertyByKey(ctx, container.object, key);
  }
}

// An empty result ends the loop: onEnumNext turns it into the false that it leaves on top of the
// stack. Strings give integers rather than one-character strings, and objects give their names,
// not their values.
std::optional<ScriptValue> EnumerateAt(EngineContext& ctx, const ScriptValue& container,
                                       int64_t position) {
  if (container.isString() && IsInside(position, container.string->length)) {
    return Integer(container.string->units[position]);
  }
  if (container.isArray() && IsInside(position, container.array->length)) {
    return ArrayElementAt(container, position);
  }
  if (container.isObject()) {
    const std::optional<std::string_view> name = PropertyNameAt(ctx, container.object, position);
    if (name) return AnsiToStringValue(ctx, *name);
  }
  return std::nullopt;
}

}  // namespace tolvex
