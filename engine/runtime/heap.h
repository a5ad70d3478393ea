// The collected heap: blocks that never move, carved from large chunks.
//
// Each block has one header word, which holds its size, its mark and whether it has a finaliser.
// Allocating never collects, so native code may allocate freely between two instructions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/runtime/value.h"

namespace tolvex {

// The first word of a block made by GcAllocFinalised. It runs in the middle of a sweep, so it must
// not touch the heap or any other block.
using BlockFinaliser = void (*)(EngineContext& ctx, void* block);

inline constexpr size_t kDefaultCollectionThreshold = size_t{2} << 20;

// A collection is due once the bytes allocated since the last one reach three quarters of what
// survived it, and never before the floor. So the heap stays within about 1.75 times its live size,
// while the work of collecting stays in proportion to what is allocated.
inline constexpr size_t kHeapGrowthShare = 3;
inline constexpr size_t kHeapGrowthDivisor = 4;

// The largest power of two that fits a 32-bit header. Larger requests are "Out of memory".
inline constexpr size_t kMaxBlockSize = size_t{1} << 29;

struct Heap {
  static constexpr int kSizeClasses = 20;
  struct Chunk;

  Chunk* chunks = nullptr;
  std::array<void*, kSizeClasses> free_lists{};
  uint32_t stocked_classes = 0;  // a bit for each free list that is not empty

  size_t bytes_taken = 0;  // from the system
  size_t bytes_free = 0;
  size_t allocated = 0;                            // roughly, since the last sweep
  size_t floor = kDefaultCollectionThreshold;      // 0 collects at every chance
  size_t threshold = kDefaultCollectionThreshold;  // of `allocated`, for the next collection
  size_t collections = 0;
  size_t live = 0;  // after the last collection
  size_t largest_live = 0;

  // The time that collections took, for the statistics that the tools print.
  uint64_t pause_nanoseconds = 0;
  uint64_t longest_pause_nanoseconds = 0;

  Heap() = default;
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;
  ~Heap();
};

// The contents are not cleared. Sizes are 64 bits wide so that a product of counts cannot wrap.
void* GcAlloc(EngineContext& ctx, uint64_t bytes);

// Zeroed. The caller stores a BlockFinaliser in the first word.
void* GcAllocFinalised(EngineContext& ctx, uint64_t bytes);

// Optional, and only for blocks without a finaliser.
void GcFree(EngineContext& ctx, void* block);

// The same block when it is large enough; a null block allocates.
void* GcRealloc(EngineContext& ctx, void* block, uint64_t bytes);

template <typename T>
T* GcNew(EngineContext& ctx, const T& initial = {}) {
  return new (GcAlloc(ctx, sizeof(T))) T(initial);
}

template <typename T>
T* GcResize(EngineContext& ctx, T* items, uint64_t count) {
  return static_cast<T*>(GcRealloc(ctx, items, std::min<uint64_t>(count, UINT32_MAX) * sizeof(T)));
}

inline constexpr size_t kBlockMarked = 1;
inline constexpr size_t kBlockHasFinaliser = 2;
inline constexpr int kBlockFlagBits = 2;

inline size_t& BlockHeader(void* block) {
  return static_cast<size_t*>(block)[-1];
}

inline size_t BlockSize(void* block) {
  return BlockHeader(block) >> kBlockFlagBits;
}

inline bool IsBlockMarked(void* block) {
  return !block || (BlockHeader(block) & kBlockMarked);
}

// True when this call marked it.
inline bool GcMarkBlock(void* block) {
  if (IsBlockMarked(block)) return false;
  BlockHeader(block) |= kBlockMarked;
  return true;
}

// Frees every unmarked block and unmarks the others. Gives the size of those that live.
size_t GcSweep(EngineContext& ctx);

std::vector<void*> BlocksWithFinaliser(const Heap& heap, BlockFinaliser finaliser);

}  // namespace tolvex
