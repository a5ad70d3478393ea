// The storage of arrays: a length, and the elements that exist, hashed by index.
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
  ScriptValue* value;  // a block of its own
  ArrayElement* next;
};

using ArrayBuckets = std::array<ArrayElement*, 127>;

struct ArrayBlock {
  uint64_t length;
  ArrayBuckets* buckets;
  PropertyTable* properties;  // null until needed

  ArrayElement*& bucketOf(uint64_t index) const { return (*buckets)[index % buckets->size()]; }
};

// All holes.
ScriptValue NewArrayValue(EngineContext& ctx, uint64_t length = 0);

// Null for a hole, and for a value that is no array.
inline ScriptValue* ArrayGetElement(const ScriptValue& array, uint64_t index) {
  if (!array.isArray()) return nullptr;
  for (ArrayElement* element = array.array->bucketOf(index); element; element = element->next) {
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

// In bucket order. The visitor must not add or delete elements.
template <typename Visitor>
void ForEachElement(const ArrayBlock& array, Visitor visit) {
  for (ArrayElement* element : *array.buckets) {
    for (; element; element = element->next) visit(*element);
  }
}

// Moves each element to new_index(its index), which must differ from element to element.
template <typename Mapping>
void RenumberElements(ArrayBlock& array, Mapping new_index) {
  for (ArrayElement* element : std::exchange(*array.buckets, {})) {
    while (element) {
      ArrayElement* const moved = std::exchange(element, element->next);
      moved->index = new_index(moved->index);
      moved->next = std::exchange(array.bucketOf(moved->index), moved);
    }
  }
}

}  // namespace tolvex
