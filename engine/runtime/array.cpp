#include "engine/runtime/array.h"

#include "engine/runtime/heap.h"

namespace tolvex {

ScriptValue NewArrayValue(EngineContext& ctx, uint64_t length) {
  const ArrayBlock block{length, new (GcAlloc(ctx, sizeof(ArrayBuckets))) ArrayBuckets{}, nullptr};
  return {.tag = Tag::kArray, .array = GcNew(ctx, block)};
}

void ArraySetElement(EngineContext& ctx, const ScriptValue& array, uint64_t index,
                     ScriptValue value) {
  if (!array.isArray()) return;
  if (ScriptValue* const existing = ArrayGetElement(array, index)) {
    *existing = value;
    return;
  }
  ArrayElement*& bucket = array.array->bucketOf(index);
  bucket = GcNew(ctx, ArrayElement{index, GcNew(ctx, value), bucket});
}

void ArrayAppend(EngineContext& ctx, const ScriptValue& array, ScriptValue value) {
  ArraySetElement(ctx, array, array.array->length, value);
  ++array.array->length;
}

void ArrayDeleteEntry(EngineContext& ctx, ArrayBlock& array, uint64_t index) {
  for (ArrayElement** link = &array.bucketOf(index); *link; link = &(*link)->next) {
    if ((*link)->index != index) continue;
    ArrayElement* const element = std::exchange(*link, (*link)->next);
    GcFree(ctx, element->value);
    GcFree(ctx, element);
    return;
  }
}

void ArrayRemoveAt(EngineContext& ctx, ArrayBlock& array, uint64_t index) {
  if (index >= array.length) return;
  ArrayDeleteEntry(ctx, array, index);
  RenumberElements(array, [index](uint64_t other) { return other > index ? other - 1 : other; });
  --array.length;
}

}  // namespace tolvex
