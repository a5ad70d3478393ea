// Script strings: counted UTF-16, which a script can change in place through s[i] = c.
#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/value.h"

namespace tolvex {

// A string made by appending to another shares its units, and takes over the room past them: so
// s += t copies only t, as long as no other string has been made from s since. A string that shares
// its units copies them before it changes them.
//
// A new string keeps its units in its own block, behind its fields. A string made from it by
// appending keeps that block alive.
struct StringBlock {
  static constexpr uint32_t kStatic = 1;  // the units are not the block's own, and never change
  static constexpr uint32_t kSharesUnits = 2;    // other strings may see some of the units
  static constexpr uint32_t kOwnsSpare = 4;      // may append in the room past its length
  static constexpr uint32_t kUnitsInString = 8;  // behind the fields of a string, maybe another

  uint32_t flags;
  uint32_t length;
  char16_t* units;            // null when empty
  PropertyTable* properties;  // null until needed

  bool isStatic() const { return flags & kStatic; }

  // The heap block that holds the units: a block of their own, or that of the string they were
  // made for. Null for static and empty strings.
  void* unitsBlock() const {
    if (isStatic() || !units) return nullptr;
    if (flags & kUnitsInString) return reinterpret_cast<StringBlock*>(units) - 1;
    return units;
  }
};

// A string of both texts. The first one's block may lend its units, so both are strings.
ScriptValue ConcatenateStrings(EngineContext& ctx, const ScriptValue& first,
                               const ScriptValue& second);

// Makes the units the string's own, so that it may change them, and room for `length` of them.
void ReserveOwnUnits(EngineContext& ctx, StringBlock& string, uint64_t length);

// The text of a string value. The view ends when a script runs, since it may grow the string.
inline std::u16string_view StringUnits(const ScriptValue& string) {
  return {string.string->units, string.string->length};
}

ScriptValue NewStringValue(EngineContext& ctx, std::u16string_view units);

// A string whose units the caller then fills in.
ScriptValue NewUnfilledString(EngineContext& ctx, uint64_t length);

// Over units that outlive the engine.
ScriptValue StaticStringValue(EngineContext& ctx, std::u16string_view units);

ScriptValue AnsiToStringValue(EngineContext& ctx, std::string_view ansi);

// Copies of a string value's text. They keep any NUL in it, where c_str() then ends.
std::string StringValueToAnsi(const ScriptValue& string);
std::u16string StringValueToWide(const ScriptValue& string);

}  // namespace tolvex
