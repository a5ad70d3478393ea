// A script value: a tag and 64 bits of payload.
//
// Values are copied freely. A payload on the collected heap is shared by the copies, and stays
// valid until the next collection that does not reach it; see collector.h for when that can be.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace tolvex {

struct ArrayBlock;
struct EngineContext;
struct FunctionBlock;
struct FunctionCode;
struct HostClass;
struct HostObject;
struct PropertyTable;
struct StringBlock;
struct WithList;

// The number of an interned name, which is also the slot of the global variable of that name.
using AtomIndex = int32_t;

// One word of loaded code: an instruction or its operand.
using CodeCell = int32_t;

// Compiled images store these numbers.
enum class Tag : uint32_t {
  kUndefined = 0,
  kNull = 1,
  kBoolean = 2,
  kInteger = 3,
  kString = 4,
  kDouble = 5,
  kArray = 6,
  kObject = 7,
  kName = 10,
  kHostObject = 11,
  kFunction = 12,
  kNaN = 13,
  kFrameLink = 14,  // the last two occur only in call frames; see call_frame.h
  kFrameMarker = 15,
};

struct FrameLink {
  uint32_t caller_distance;  // cells up to the caller's frame; 0 in an activation's first frame
  uint16_t supplied;         // argument cells that the caller pushed, once some were inserted
  uint16_t inserted;         // argument cells added for missing parameters
};

struct ScriptValue {
  Tag tag = Tag::kUndefined;
  union {
    int64_t integer = 0;  // also a boolean, as 0 or 1, and a name's atom
    double number;
    StringBlock* string;
    ArrayBlock* array;
    PropertyTable* object;
    HostObject* host;
    FunctionBlock* function;

    FrameLink link;
    FunctionCode* code;
    WithList* with_list;
    const CodeCell* resume;
  };

  bool isUndefined() const { return tag == Tag::kUndefined; }
  bool isNull() const { return tag == Tag::kNull; }
  bool isBoolean() const { return tag == Tag::kBoolean; }
  bool isInteger() const { return tag == Tag::kInteger; }
  bool isString() const { return tag == Tag::kString; }
  bool isDouble() const { return tag == Tag::kDouble; }
  bool isArray() const { return tag == Tag::kArray; }
  bool isObject() const { return tag == Tag::kObject; }
  bool isName() const { return tag == Tag::kName; }
  bool isHostObject() const { return tag == Tag::kHostObject; }
  bool isFunction() const { return tag == Tag::kFunction; }
  bool isNaN() const { return tag == Tag::kNaN; }

  bool isNullOrUndefined() const { return tag <= Tag::kNull; }
  bool isNumber() const { return isInteger() || isDouble() || isNaN(); }
  bool isPrimitive() const { return tag <= Tag::kDouble || isNaN(); }

  bool boolean() const { return static_cast<uint32_t>(integer) != 0; }
  AtomIndex atom() const { return static_cast<AtomIndex>(integer); }
  // Of an integer or a double.
  double asDouble() const { return isInteger() ? static_cast<double>(integer) : number; }
};
static_assert(sizeof(ScriptValue) == 16);

constexpr ScriptValue Undefined() {
  return {};
}
constexpr ScriptValue Null() {
  return {.tag = Tag::kNull, .integer = 0};
}
constexpr ScriptValue NaN() {
  return {.tag = Tag::kNaN, .integer = 0};
}
constexpr ScriptValue Boolean(bool value) {
  return {.tag = Tag::kBoolean, .integer = value};
}
constexpr ScriptValue Integer(int64_t value) {
  return {.tag = Tag::kInteger, .integer = value};
}
constexpr ScriptValue Double(double value) {
  return {.tag = Tag::kDouble, .number = value};
}
constexpr ScriptValue NameValue(AtomIndex atom) {
  return {.tag = Tag::kName, .integer = atom};
}
constexpr ScriptValue ObjectValue(PropertyTable* table) {
  return {.tag = Tag::kObject, .object = table};
}

// Assignment for the paths that run most. It goes field by field, because a processor stalls when
// it loads as one piece what it has just stored as two.
inline void Store(ScriptValue& cell, const ScriptValue& value) {
  cell.tag = value.tag;
  cell.integer = value.integer;
}

// The arguments of a call. It is a view: the values stay where the caller has them.
class ArgumentList {
 public:
  ArgumentList() = default;
  ArgumentList(std::span<const ScriptValue> values)
      : first_(values.data()), count_(static_cast<int>(values.size())) {}
  ArgumentList(const std::vector<ScriptValue>& values) : ArgumentList(std::span(values)) {}
  // For passing {a, b} straight to a function; the list ends with that expression.
  ArgumentList(std::initializer_list<ScriptValue> values) : ArgumentList(std::span(values)) {}

  // Arguments as the value stack holds them: their count, and after it the values.
  static ArgumentList atCountCell(const ScriptValue* cell) {
    ArgumentList list;
    list.first_ = cell + 1;
    list.count_ = static_cast<int>(cell->integer);
    return list;
  }

  int size() const { return count_ < 0 ? -count_ : count_; }
  bool empty() const { return count_ == 0; }
  const ScriptValue* begin() const { return first_; }
  const ScriptValue* end() const { return first_ + size(); }

  // Undefined past the end.
  ScriptValue operator[](int index) const { return index < size() ? first_[index] : Undefined(); }

  // The arguments from `index` on.
  ArgumentList from(int index) const { return std::span(first_ + std::min(index, size()), end()); }

  // An array literal passes its count negated, so that [5] is not taken for new Array(5).
  bool isArrayLiteral() const { return count_ < 0; }

 private:
  const ScriptValue* first_ = nullptr;
  int count_ = 0;
};

}  // namespace tolvex
