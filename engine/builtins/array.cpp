// Array. Arrays are sparse and a length can be anything, so the methods visit the elements that
// exist and never count up to the length.
#include <algorithm>

#include "engine/builtins/array_sort.h"
#include "engine/builtins/builtins.h"
#include "engine/builtins/support.h"
#include "engine/runtime/number_scan.h"
#include "engine/runtime/rooted_value.h"
#include "engine/runtime/value_properties.h"

namespace tolvex {
namespace {

constexpr uint64_t kLongestByPush = 0xFFFFFFFF;

ArrayBlock& Self(HostCall& call) {
  return *call.receiver().array;
}

ScriptValue GetLength(HostCall& call) {
  return Integer(call.hasInstance() ? static_cast<int64_t>(Self(call).length) : 1);
}

// A negative position counts from the end. Nothing when that is before the start.
std::optional<uint64_t> ResolvePosition(int64_t position, uint64_t length) {
  if (position >= 0) return position;
  const uint64_t from_end = -static_cast<uint64_t>(position);
  return from_end <= length ? std::optional(length - from_end) : std::nullopt;
}

// The elements from `start` up to `end`, as a new array.
ScriptValue CopyRange(EngineContext& ctx, const ArrayBlock& array, uint64_t start, uint64_t end) {
  const ScriptValue copy = NewArrayValue(ctx, end - start);
  ForEachElement(array, [&](const ArrayElement& element) {
    if (element.index < start || element.index >= end) return;
    ArraySetElement(ctx, copy, element.index - start, *element.value);
  });
  return copy;
}

void ArrayCopyElements(EngineContext& ctx, const ArrayBlock& source, const ScriptValue& target,
                       uint64_t offset) {
  ForEachElement(source, [&](const ArrayElement& element) {
    ArraySetElement(ctx, target, element.index + offset, *element.value);
  });
}

// Puts `holes` holes in the place of the `count` indices from `start` on.
void ReplaceRange(EngineContext& ctx, ArrayBlock& array, uint64_t start, uint64_t count,
                  uint64_t holes) {
  if (array.length - count > UINT64_MAX - holes) RaiseOutOfMemory(ctx);
  ArrayDeleteRange(ctx, array, start, start + count);
  RenumberElements(ctx, array, [=](uint64_t i) { return i < start ? i : i - count + holes; });
  array.length = array.length - count + holes;
}

ScriptValue Construct(HostCall& call) {
  const ScriptValue array = NewArrayValue(call.ctx);
  EnsureValuePropertyTable(call.ctx, array);
  if (call.count() == 1 && call.integer(0) && !call.arguments().isArrayLiteral()) {
    array.array->length = static_cast<uint32_t>(*call.integer(0));
  } else {
    for (const ScriptValue& element : call.arguments()) ArrayAppend(call.ctx, array, element);
  }
  return array;
}

void SetLength(HostCall& call) {
  if (!call.hasInstance()) {
    call.decline();
    return;
  }
  const ScriptValue value = call.arg(0);
  ArrayBlock& array = Self(call);
  if (value.isInteger()) {
    array.length = value.integer;
  } else if (value.isDouble() && value.number >= 0) {
    array.length = static_cast<uint32_t>(TruncateToInt64(value.number));
  }
  ArrayDeleteRange(call.ctx, array, array.length, UINT64_MAX);
}

ScriptValue Concat(HostCall& call) {
  const ScriptValue result = CopyRange(call.ctx, Self(call), 0, Self(call).length);
  uint64_t& length = result.array->length;
  for (const ScriptValue& part : call.arguments()) {
    const uint64_t added = part.isArray() ? part.array->length : 1;
    if (added > UINT64_MAX - length) break;
    if (part.isArray()) {
      ArrayCopyElements(call.ctx, *part.array, result, length);
    } else {
      ArraySetElement(call.ctx, result, length, part);
    }
    length += added;
  }
  return result;
}

// The join of an array of strings without holes runs no script, so its length is known before
// the text is made, which is then written once. Nothing for any other array.
std::optional<ScriptValue> JoinStrings(EngineContext& ctx, const ArrayBlock& array,
                                       std::u16string_view separator) {
  if (array.length == 0 || array.dense_count != array.length) return std::nullopt;
  const std::span<const ScriptValue> elements(array.dense, array.dense_count);
  constexpr uint64_t kTooLong = kMaxStringLength + 1;  // so that the sum cannot wrap
  uint64_t length = std::min<uint64_t>(
      CheckedProduct(elements.size() - 1, separator.size()).value_or(kTooLong), kTooLong);
  for (const ScriptValue& element : elements) {
    if (!element.isString()) return std::nullopt;
    length = std::min(length + element.string->length, kTooLong);
  }
  if (length > kMaxStringLength) RaiseOutOfMemory(ctx);

  const ScriptValue joined = NewUnfilledString(ctx, length);
  char16_t* end = joined.string->units;
  for (const ScriptValue& element : elements) {
    if (&element != elements.data()) end = std::ranges::copy(separator, end).out;
    end = std::ranges::copy(StringUnits(element), end).out;
  }
  return joined;
}

// An element's toString may change the array or drop the last reference to it, and an element may
// be the array itself.
ScriptValue JoinWith(HostCall& call, const std::u16string& separator) {
  EngineContext& ctx = call.ctx;
  const NativeDepthGuard guard(ctx);
  if (const std::optional<ScriptValue> joined = JoinStrings(ctx, Self(call), separator)) {
    return *joined;
  }
  const RootedValue array(ctx, call.receiver());
  const uint64_t length = Self(call).length;

  std::u16string text;
  uint64_t separators = 0;
  for (const uint64_t index : ArrayIndicesInOrder(Self(call))) {
    AppendText(ctx, text, separator, index - std::exchange(separators, index));
    if (const ScriptValue* const element = ArrayGetElement(array.get(), index)) {
      AppendText(ctx, text, StringUnits(ValueToString(ctx, *element)));
    }
  }
  if (length > 0) AppendText(ctx, text, separator, length - 1 - separators);
  return call.string(text);
}

ScriptValue ToString(HostCall& call) {
  return JoinWith(call, u",");
}

ScriptValue Join(HostCall& call) {
  return call.has(0) ? JoinWith(call, std::u16string(ArgumentText(call, 0))) : ToString(call);
}

ScriptValue Pop(HostCall& call) {
  ArrayBlock& array = Self(call);
  if (array.length == 0) return Undefined();
  const ScriptValue last = ArrayElementAt(call.receiver(), --array.length);
  ArrayDeleteEntry(call.ctx, array, array.length);
  return last;
}

ScriptValue Push(HostCall& call) {
  for (const ScriptValue& element : call.arguments()) {
    if (Self(call).length < kLongestByPush) ArrayAppend(call.ctx, call.receiver(), element);
  }
  return GetLength(call);
}

ScriptValue Reverse(HostCall& call) {
  RenumberElements(call.ctx, Self(call),
                   [last = Self(call).length - 1](uint64_t i) { return last - i; });
  return Undefined();
}

ScriptValue Shift(HostCall& call) {
  const ScriptValue first = ArrayElementAt(call.receiver(), 0);
  ArrayRemoveAt(call.ctx, Self(call), 0);
  return first;
}

// The end may lie before the start, and either beyond the length.
ScriptValue Slice(HostCall& call) {
  const uint64_t length = Self(call).length;
  const uint64_t start = ResolvePosition(call.integer(0).value_or(0), length).value_or(0);
  const uint64_t end =
      call.integer(1) ? ResolvePosition(*call.integer(1), length).value_or(start) : length;
  return CopyRange(call.ctx, Self(call), std::min(start, end), std::max(start, end));
}

ScriptValue Splice(HostCall& call) {
  ArrayBlock& array = Self(call);
  const uint64_t start = std::min(
      ResolvePosition(call.integer(0).value_or(0), array.length).value_or(0), array.length);
  uint64_t count = array.length - start;
  if (const auto wanted = call.integer(1)) {
    count = *wanted < 0 ? 0 : std::min<uint64_t>(*wanted, count);
  }

  const ScriptValue deleted = CopyRange(call.ctx, array, start, start + count);
  const ArgumentList inserted = call.arguments().from(2);
  ReplaceRange(call.ctx, array, start, count, inserted.size());
  for (int i = 0; i < inserted.size(); ++i) {
    ArraySetElement(call.ctx, call.receiver(), start + i, inserted[i]);
  }
  return deleted;
}

ScriptValue Sort(HostCall& call) {
  SortArray(call.ctx, call.receiver(), call.arg(0));
  return Undefined();
}

// Each argument goes to the front in turn, so they end up reversed.
ScriptValue Unshift(HostCall& call) {
  int index = call.count();
  ReplaceRange(call.ctx, Self(call), 0, 0, index);
  for (const ScriptValue& element : call.arguments()) {
    ArraySetElement(call.ctx, call.receiver(), --index, element);
  }
  return GetLength(call);
}

constexpr Member kMembers[] = {
    StaticProperty("length", GetLength, SetLength),
    Method("concat", Concat),
    Method("join", Join),
    Method("toString", ToString),
    Method("pop", Pop),
    Method("push", Push),
    Method("reverse", Reverse),
    Method("shift", Shift),
    Method("slice", Slice),
    Method("splice", Splice),
    Method("sort", Sort),
    Method("unshift", Unshift),
};

constexpr ClassDefinition kClass = {"Array", kMembers, Construct, Construct};

}  // namespace

void RegisterArray(EngineContext& ctx) {
  DefineValueClass(ctx, kClass, {Tag::kArray});
}

}  // namespace tolvex
