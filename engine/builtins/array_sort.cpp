#include "engine/builtins/array_sort.h"

#include <vector>

#include "engine/builtins/merge_sort.h"
#include "engine/runtime/array.h"
#include "engine/runtime/context.h"
#include "engine/runtime/conversions.h"
#include "engine/runtime/native_calls.h"
#include "engine/runtime/rooted_value.h"

namespace tolvex {
namespace {

// What is sorted: the key that is compared, and where the value lies in the holder.
struct Entry {
  ScriptValue key;
  uint32_t position;
};

// Undefined is greater than any text.
int DefaultSortCompare(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b) {
  if (a.isString() && b.isString()) return StringUnits(a).compare(StringUnits(b));
  if (a.isUndefined()) return 1;
  if (b.isUndefined()) return -1;
  const RootedValue text_of_a(ctx, ValueToString(ctx, a));
  return DefaultSortCompare(ctx, text_of_a.get(), ValueToString(ctx, b));
}

// A call that fails, or that gives neither a number nor a boolean, counts as a tie.
int ScriptSortCompare(EngineContext& ctx, const ScriptValue& comparator, const ScriptValue& a,
                      const ScriptValue& b) {
  if (!CallGlobalFunction(ctx, comparator, {a, b})) return 0;
  const ScriptValue& result = ctx.return_cell;
  if (result.isDouble()) return (result.number > 0) - (result.number < 0);
  if (result.isInteger()) return (result.integer > 0) - (result.integer < 0);
  return result.isBoolean() && result.boolean();
}

// The values and their keys go into an array of their own, which is a root: a comparison may run a
// script that takes them out of the sorted array. The text of a primitive cannot change, so it is
// made once and not for each comparison.
std::vector<Entry> ArrayCollectValues(EngineContext& ctx, const ScriptValue& array,
                                      const ScriptValue& holder, bool by_text) {
  const std::vector<uint64_t> indices = ArrayIndicesInOrder(*array.array);
  std::vector<Entry> entries(indices.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const ScriptValue value = ArrayElementAt(array, indices[i]);
    const bool converts = by_text && value.isPrimitive() && !value.isUndefined();
    entries[i] = {converts ? ValueToString(ctx, value) : value, static_cast<uint32_t>(i)};
    ArrayAppend(ctx, holder, value);
    ArrayAppend(ctx, holder, entries[i].key);
  }
  return entries;
}

void ArrayRebuildFromValues(EngineContext& ctx, const ScriptValue& array, const ScriptValue& holder,
                            const std::vector<Entry>& entries) {
  ArrayDeleteRange(ctx, *array.array, entries.size(), UINT64_MAX);
  for (size_t i = 0; i < entries.size(); ++i) {
    ArraySetElement(ctx, array, i, ArrayElementAt(holder, uint64_t{entries[i].position} * 2));
  }
  array.array->length = std::max<uint64_t>(array.array->length, entries.size());
}

}  // namespace

void SortArray(EngineContext& ctx, const ScriptValue& array, const ScriptValue& comparator) {
  const bool by_text = !comparator.isFunction() && !comparator.isHostObject();
  const RootedValue holder(ctx, NewArrayValue(ctx));
  std::vector<Entry> entries = ArrayCollectValues(ctx, array, holder.get(), by_text);
  SortRecords(entries, [&](const Entry& a, const Entry& b) {
    return by_text ? DefaultSortCompare(ctx, a.key, b.key)
                   : ScriptSortCompare(ctx, comparator, a.key, b.key);
  });
  ArrayRebuildFromValues(ctx, array, holder.get(), entries);
}

}  // namespace tolvex
