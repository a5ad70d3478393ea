// The storage of arrays: a length, and the elements that exist.
//
// The elements from index 0 up to the first hole lie in one vector, so that reading, storing and
// appending cost the same however long the array is. Those beyond a hole are hashed by index.
//
// An index below the length that has no element is a hole. The functions that store or delete one
// element leave the length to their caller.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/runtime/value.h"

namespace tolvex {

struct ArrayElement {
  uint64_t index;
  ScriptValue* value;  // a block of its own, in the hashed part
  ArrayElement* next;
};

using ArrayBuckets = std::array<ArrayElement*, 127>;

struct ArrayBlock {
  uint64_t length;
  ArrayBuckets* buckets;      // null until an element is stored beyond a hole
  PropertyTable* properties;  // null until needed
  ScriptValue* dense;         // the elements 0 to dense_count - 1, none of which is hashed
  uint32_t dense_count;
  uint32_t hashed_count;  // all at indices above dense_count, which would belong to the vector

  ArrayElement*& bucketOf(uint64_t index) const { return (*buckets)[index % buckets->size()]; }
};

// All holes.
ScriptValue NewArrayValue(EngineContext& ctx, uint64_t length = 0);

// Null for a hole, and for a value that is no array. The pointer ends with the next store into the
// array.
inline ScriptValue* ArrayGetElement(const ScriptValue& array, uint64_t index) {
  if (!array.isArray()) return nullptr;
  const ArrayBlock& block = *array.array;
  if (index < block.dense_count) return &block.dense[index];
  if (!block.hashed_count) return nullptr;
  for (ArrayElement* element = block.bucketOf(index); element; element = element->next) {
    if (element->index == index) return element->value;
  }
  return nullptr;
}

// Undefined where ArrayGetElement gives null.
inline ScriptValue ArrayElementAt(const ScriptValue& array, uint64_t index) {
  const ScriptValue* const element = ArrayGetElement(array, index);
  return element ? *element : Undefined();
}

// Does nothing to a value that is no array.
void ArraySetElement(EngineContext& ctx, const ScriptValue& array, uint64_t index,
                     ScriptValue value);

// Stores at the length, where no element may be yet, and adds one to it.
void ArrayAppend(EngineContext& ctx, const ScriptValue& array, ScriptValue value);

// Leaves a hole.
void ArrayDeleteEntry(EngineContext& ctx, ArrayBlock& array, uint64_t index);

// Leaves holes from `start` up to `end`.
void ArrayDeleteRange(EngineContext& ctx, ArrayBlock& array, uint64_t start, uint64_t end);

// Of the elements that exist.
std::vector<uint64_t> ArrayIndicesInOrder(const ArrayBlock& array);

// Closes the gap, and takes one from the length.
void ArrayRemoveAt(EngineContext& ctx, ArrayBlock& array, uint64_t index);

// The vector first, in order, then the hashed elements in bucket order. The visitor must not add or
// delete elements.
template <typename Visitor>
void ForEachElement(const ArrayBlock& array, Visitor visit) {
  for (uint32_t i = 0; i < array.dense_count; ++i) {
    ArrayElement element{i, &array.dense[i], nullptr};
    visit(element);
  }
  if (!array.hashed_count) return;
  for (ArrayElement* element : *array.buckets) {
    for (; element; element = element->next) visit(*element);
  }
}

struct IndexedValue {
  uint64_t index;
  ScriptValue value;
};

// Makes these the array's elements, whatever it held before. The length is left as it is.
void ArrayReplaceElements(EngineContext& ctx, ArrayBlock& array,
                          std::vector<IndexedValue> elements);

// Moves each element to new_index(its index), which must differ from element to element.
template <typename Mapping>
void RenumberElements(EngineContext& ctx, ArrayBlock& array, Mapping new_index) {
  std::vector<IndexedValue> elements;
  elements.reserve(array.dense_count + array.hashed_count);
  ForEachElement(array, [&](const ArrayElement& element) {
    elements.push_back({new_index(element.index), *element.value});
  });
  ArrayReplaceElements(ctx, array, std::move(elements));
}

}  // namespace tolvex
