// The sort behind Array.sort.
//
// Scripts can watch the comparisons and answer them inconsistently, so this is not
// std::stable_sort: they come in the same order in every build, and any answers leave a permutation
// of the records.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace tolvex {

// `scratch` is at least as long as `records`.
template <typename Record, typename Compare>
void StableMergeSort(std::span<Record> records, Record* scratch, const Compare& compare) {
  if (records.size() < 2) return;
  const size_t left_count = (records.size() + 1) / 2;
  StableMergeSort(records.first(left_count), scratch, compare);
  StableMergeSort(records.subspan(left_count), scratch, compare);

  // The right half stays where it is: the output cannot overtake it.
  Record* left = scratch;
  Record* const left_end = std::ranges::copy(records.first(left_count), scratch).out;
  auto right = records.begin() + left_count;
  auto out = records.begin();
  while (left != left_end && right != records.end()) {
    *out++ = compare(*left, *right) > 0 ? *right++ : *left++;
  }
  std::copy(left, left_end, out);
}

// compare(a, b) is positive when a belongs after b. Records that tie keep their order.
template <typename Record, typename Compare>
void SortRecords(std::vector<Record>& records, const Compare& compare) {
  std::vector<Record> scratch(records.size());
  StableMergeSort(std::span(records), scratch.data(), compare);
}

}  // namespace tolvex
