/*
 * Stores, deletes and renumbers the elements of an array, moving them between the vector and the
 * hashed part as holes open and close. A store at the end of the vector draws in the hashed
 * elements that now follow it, and a delete inside the vector cuts it there and hashes what lay
 * behind. Below the vector's 32-bit limit, the element at index dense_count is thus never a hashed
 * one. Wider renumberings take all elements out and store them afresh.
 */
#include "engine/runtime/array.h"

#include <algorithm>
#include <numeric>

#include "engine/runtime/heap.h"

namespace tolvex {
namespace {

// The index must not be hashed yet, because the element goes to the head of its bucket without a
// search. Buckets exist whenever hashed_count is not zero, so the other functions test that count
// before they touch them.
void AddHashedElement(EngineContext& ctx, ArrayBlock& array, uint64_t index,
                      const ScriptValue& value) {
  if (!array.buckets) array.buckets = new (GcAlloc(ctx, sizeof(ArrayBuckets))) ArrayBuckets{};
  auto* const cell = new (GcAlloc(ctx, sizeof(ScriptValue))) ScriptValue;
  Store(*cell, value);
  ArrayElement*& bucket = array.bucketOf(index);
  bucket = new (GcAlloc(ctx, sizeof(ArrayElement))) ArrayElement{index, cell, bucket};
  ++array.hashed_count;
}

// `link` is the pointer that leads to the element, in the bucket or in the element before it, so
// one exchange takes it out of the list. Afterwards the same link leads to the next element.
void UnlinkElement(EngineContext& ctx, ArrayBlock& array, ArrayElement*& link) {
  ArrayElement* const element = std::exchange(link, link->next);
  GcFree(ctx, element->value);
  GcFree(ctx, element);
  --array.hashed_count;
}

// The link to the hashed element of that index, or the null link at the end of its bucket.
ArrayElement*& FindHashedElement(const ArrayBlock& array, uint64_t index) {
  ArrayElement** link = &array.bucketOf(index);
  while (*link && (*link)->index != index) link = &(*link)->next;
  return *link;
}

void AppendDense(EngineContext& ctx, ArrayBlock& array, const ScriptValue& value) {
  array.dense = GcResize(ctx, array.dense, uint64_t{array.dense_count} + 1);
  Store(array.dense[array.dense_count++], value);
}

// Moves the hashed elements that now follow the vector without a hole into it.
void AbsorbFollowingElements(EngineContext& ctx, ArrayBlock& array) {
  while (array.hashed_count && array.dense_count < UINT32_MAX) {
    ArrayElement*& link = FindHashedElement(array, array.dense_count);
    if (!link) return;
    // Copied out first, because UnlinkElement frees the cell that holds it.
    const ScriptValue value = *link->value;
    UnlinkElement(ctx, array, link);
    AppendDense(ctx, array, value);
  }
}

// Cuts the vector at `end`, and hashes the elements from `keep` on that it held beyond.
void TruncateDense(EngineContext& ctx, ArrayBlock& array, uint32_t end, uint32_t keep) {
  // With six elements, `end` 2 and `keep` 4, indices 4 and 5 are hashed while 0 and 1 stay.
  const uint32_t count = std::exchange(array.dense_count, end);
  for (uint32_t i = std::max(keep, end); i < count; ++i) {
    AddHashedElement(ctx, array, i, array.dense[i]);
  }
  std::fill(array.dense + end, array.dense + count, Undefined());  // nothing for the collector
}

}  // namespace

ScriptValue NewArrayValue(EngineContext& ctx, uint64_t length) {
  return {.tag = Tag::kArray, .array = GcNew(ctx, ArrayBlock{.length = length})};
}

void ArraySetElement(EngineContext& ctx, const ScriptValue& array, uint64_t index,
                     ScriptValue value) {
  if (!array.isArray()) return;
  ArrayBlock& block = *array.array;
  if (index < block.dense_count) {
    Store(block.dense[index], value);
  } else if (index == block.dense_count && index < UINT32_MAX) {
    AppendDense(ctx, block, value);
    // With 0 to 2 in the vector and 4 hashed, storing 3 appends it and then draws in 4.
    AbsorbFollowingElements(ctx, block);
  } else if (ScriptValue* const existing = ArrayGetElement(array, index)) {
    Store(*existing, value);
  } else {
    AddHashedElement(ctx, block, index, value);
  }
}

void ArrayAppend(EngineContext& ctx, const ScriptValue& array, ScriptValue value) {
  ArraySetElement(ctx, array, array.array->length, value);
  ++array.array->length;
}

void ArrayDeleteEntry(EngineContext& ctx, ArrayBlock& array, uint64_t index) {
  if (index < array.dense_count) {
    TruncateDense(ctx, array, static_cast<uint32_t>(index), static_cast<uint32_t>(index) + 1);
  } else if (array.hashed_count) {
    if (ArrayElement*& link = FindHashedElement(array, index)) UnlinkElement(ctx, array, link);
  }
}

void ArrayDeleteRange(EngineContext& ctx, ArrayBlock& array, uint64_t start, uint64_t end) {
  if (start >= end) return;
  if (start < array.dense_count) {
    const auto keep = static_cast<uint32_t>(std::min<uint64_t>(end, array.dense_count));
    TruncateDense(ctx, array, static_cast<uint32_t>(start), keep);
  }
  // Elements that TruncateDense has just hashed lie at `end` or above, so this pass leaves them.
  if (!array.hashed_count) return;
  for (ArrayElement*& bucket : *array.buckets) {
    for (ArrayElement** link = &bucket; *link;) {
      if ((*link)->index >= start && (*link)->index < end) {
        // The link now leads to the next element, so it must not advance.
        UnlinkElement(ctx, array, *link);
      } else {
        link = &(*link)->next;
      }
    }
  }
}

std::vector<uint64_t> ArrayIndicesInOrder(const ArrayBlock& array) {
  std::vector<uint64_t> indices(array.dense_count);
  std::iota(indices.begin(), indices.end(), 0);
  if (!array.hashed_count) return indices;
  for (ArrayElement* element : *array.buckets) {
    for (; element; element = element->next) indices.push_back(element->index);
  }
  // The vector's indices are in order already, and below the hashed ones.
  std::sort(indices.begin() + array.dense_count, indices.end());
  return indices;
}

void ArrayRemoveAt(EngineContext& ctx, ArrayBlock& array, uint64_t index) {
  if (index >= array.length) return;
  if (index < array.dense_count && !array.hashed_count) {
    std::copy(array.dense + index + 1, array.dense + array.dense_count, array.dense + index);
    array.dense[--array.dense_count] = Undefined();
  } else {
    // Indices 0, 1 and 5 without 1 become 0 and 4. The deletion comes first, so that index + 1 can
    // move down without meeting another element.
    ArrayDeleteEntry(ctx, array, index);
    RenumberElements(ctx, array,
                     [index](uint64_t other) { return other > index ? other - 1 : other; });
  }
  --array.length;
}

void ArrayReplaceElements(EngineContext& ctx, ArrayBlock& array,
                          std::vector<IndexedValue> elements) {
  const auto by_index = [](const IndexedValue& a, const IndexedValue& b) {
    return a.index < b.index;
  };
  // Most renumberings keep the order of the elements or reverse it.
  if (std::ranges::is_sorted(elements.rbegin(), elements.rend(), by_index)) {
    std::ranges::reverse(elements);
  } else if (!std::ranges::is_sorted(elements, by_index)) {
    std::ranges::sort(elements, by_index);
  }
  ArrayDeleteRange(ctx, array, 0, UINT64_MAX);
  const ScriptValue value = {.tag = Tag::kArray, .array = &array};
  // Ascending order lets a run from 0 go straight into the vector. Stored as 2, 1, 0, the first
  // two would be hashed and then absorbed.
  for (const IndexedValue& element : elements) {
    ArraySetElement(ctx, value, element.index, element.value);
  }
}

}  // namespace tolvex
