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

// Both are roots, because a comparison may run a script that takes them out of the array.
struct Record {
  RootedValue value;
  RootedValue key;  // what is compared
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

// The text of a primitive cannot change, so it is made once and not for each comparison.
std::vector<Record> ArrayCollectValues(EngineContext& ctx, const ScriptValue& array, bool by_text) {
  const std::vector<uint64_t> indices = ArrayIndicesInOrder(*array.array);
  std::vector<Record> records(indices.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const ScriptValue value = ArrayElementAt(array, indices[i]);
    const bool converts = by_text && value.isPrimitive() && !value.isUndefined();
    records[i].value.set(ctx, value);
    records[i].key.set(ctx, converts ? ValueToString(ctx, value) : value);
  }
  return records;
}

void ArrayRebuildFromValues(EngineContext& ctx, const ScriptValue& array,
                            const std::vector<const Record*>& records) {
  ArrayDeleteRange(ctx, *array.array, records.size(), UINT64_MAX);
  for (size_t i = 0; i < records.size(); ++i) {
    ArraySetElement(ctx, array, i, records[i]->value.get());
  }
  array.array->length = std::max<uint64_t>(array.array->length, records.size());
}

}  // namespace

void SortArray(EngineContext& ctx, const ScriptValue& array, const ScriptValue& comparator) {
  const bool by_text = !comparator.isFunction() && !comparator.isHostObject();
  const std::vector<Record> records = ArrayCollectValues(ctx, array, by_text);

  std::vector<const Record*> order;
  order.reserve(records.size());
  for (const Record& record : records) order.push_back(&record);
  SortRecords(order, [&](const Record* a, const Record* b) {
    return by_text ? DefaultSortCompare(ctx, a->key.get(), b->key.get())
                   : ScriptSortCompare(ctx, comparator, a->key.get(), b->key.get());
  });
  ArrayRebuildFromValues(ctx, array, order);
}

}  // namespace tolvex
