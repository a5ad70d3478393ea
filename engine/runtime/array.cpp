#include "engine/runtime/array.h"

#include <algorithm>
#include <numeric>

#include "engine/runtime/heap.h"

namespace tolvex {
namespace {

void AddElement(EngineContext& ctx, ArrayBlock& array, uint64_t index, const ScriptValue& value) {
  auto* const cell = new (GcAlloc(ctx, sizeof(ScriptValue))) ScriptValue;
  Store(*cell, value);
  ArrayElement*& bucket = array.bucketOf(index);
  bucket = new (GcAlloc(ctx, sizeof(ArrayElement))) ArrayElement{index, cell, bucket};
}

void UnlinkElement(EngineContext& ctx, ArrayElement*& link) {
  ArrayElement* const element = std::exchange(link, link->next);
  GcFree(ctx, element->value);
  GcFree(ctx, element);
}

}  // namespace

ScriptValue NewArrayValue(EngineContext& ctx, uint64_t length) {
  const ArrayBlock block{length, new (GcAlloc(ctx, sizeof(ArrayBuckets))) ArrayBuckets{}, nullptr};
  return {.tag = Tag::kArray, .array = GcNew(ctx, block)};
}

void ArraySetElement(EngineContext& ctx, const ScriptValue& array, uint64_t index,
                     ScriptValue value) {
  if (!array.isArray()) return;
  if (ScriptValue* const existing = ArrayGetElement(array, index)) {
    Store(*existing, value);
  } else {
    AddElement(ctx, *array.array, index, value);
  }
}

void ArrayAppend(EngineContext& ctx, const ScriptValue& array, ScriptValue value) {
  AddElement(ctx, *array.array, array.array->length, value);
  ++array.array->length;
}

void ArrayDeleteEntry(EngineContext& ctx, ArrayBlock& array, uint64_t index) {
  for (ArrayElement** link = &array.bucketOf(index); *link; link = &(*link)->next) {
    if ((*link)->index != index) continue;
    UnlinkElement(ctx, *link);
    return;
  }
}

void ArrayDeleteRange(EngineContext& ctx, ArrayBlock& array, uint64_t start, uint64_t end) {
  for (ArrayElement*& bucket : *array.buckets) {
    for (ArrayElement** link = &bucket; *link;) {
      if ((*link)->index >= start && (*link)->index < end) {
        UnlinkElement(ctx, *link);
      } else {
        link = &(*link)->next;
      }
    }
  }
}

std::vector<uint64_t> ArrayIndicesInOrder(const ArrayBlock& array) {
  std::vector<uint64_t> indices;
  ForEachElement(array, [&](const ArrayElement& element) { indices.push_back(element.index); });
  if (indices.size() == array.length) {
    std::iota(indices.begin(), indices.end(), 0);  // no holes, so nothing to sort
  } else {
    std::ranges::sort(indices);
  }
  return indices;
}

void ArrayRemoveAt(EngineContext& ctx, ArrayBlock& array, uint64_t index) {
  if (index >= array.length) return;
  ArrayDeleteEntry(ctx, array, index);
  RenumberElements(array, [index](uint64_t other) { return other > index ? other - 1 : other; });
  --array.length;
}

}  // namespace tolvex
