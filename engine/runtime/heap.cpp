#include "engine/runtime/heap.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/runtime/context.h"
#include "engine/runtime/errors.h"

#ifdef TOLVEX_SANITIZE
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) static_cast<void>(0)
#define ASAN_UNPOISON_MEMORY_REGION(address, size) static_cast<void>(0)
#endif

namespace tolvex {

// Blocks follow, end to end. Under the sanitizer, all of a free block but its link is poisoned.
struct Heap::Chunk {
  Chunk* next;
  size_t size;

  char* firstBlock() { return reinterpret_cast<char*>(this + 1) + sizeof(size_t); }
  char* end() { return reinterpret_cast<char*>(this + 1) + size; }
};

namespace {

constexpr size_t kWord = sizeof(size_t);
constexpr size_t kChunkSize = 102400;
constexpr size_t kChunkOverhead = sizeof(Heap::Chunk) + kWord;
constexpr size_t kLargestUnsplitSpare = 2 * kWord;
constexpr size_t kPrefetchDistance = 512;  // allocating and sweeping both walk up through memory
constexpr int kLastClass = Heap::kSizeClasses - 1;

int SizeClassOf(size_t size) {
  return std::min(static_cast<int>(std::bit_width(size)) - 3, kLastClass);
}

size_t SmallestSizeOf(int size_class) {
  return size_t{4} << size_class;
}

// A bit for each class, from that of the size up, that has a free block.
uint32_t StockedClassesFor(const Heap& heap, size_t size) {
  return heap.stocked_classes & (~0u << SizeClassOf(size));
}

void*& NextFree(void* block) {
  return *static_cast<void**>(block);
}

char* NextBlock(char* block) {
  return block + BlockSize(block) + kWord;
}

BlockFinaliser FinaliserOf(void* block) {
  return BlockHeader(block) & kBlockHasFinaliser ? *static_cast<BlockFinaliser*>(block) : nullptr;
}

void LinkFreeBlock(Heap& heap, void* block, size_t size) {
  const int size_class = SizeClassOf(size);
  BlockHeader(block) = size << kBlockFlagBits;
  NextFree(block) = std::exchange(heap.free_lists[size_class], block);
  heap.stocked_classes |= 1u << size_class;
  heap.bytes_free += size;
}

void ReleaseBlock(Heap& heap, void* block, size_t size) {
  LinkFreeBlock(heap, block, size);
  ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + kWord, size - kWord);
}

// The first fit. A request is a power of two, the smallest size of its class, so only in the last
// class, which has no upper bound, can the head of a list be too small.
void* UnlinkFreeBlock(Heap& heap, size_t size) {
  const uint32_t candidates = StockedClassesFor(heap, size);
  if (!candidates) return nullptr;
  const int size_class = std::countr_zero(candidates);

  void** link = &heap.free_lists[size_class];
  while (BlockSize(*link) < size) {
    link = &NextFree(*link);
    if (!*link) return nullptr;
  }
  void* const block = std::exchange(*link, NextFree(*link));
  if (void* const head = heap.free_lists[size_class]) {
    // Free blocks lie anywhere, so the next one that this list gives is fetched while the caller
    // fills this one.
    __builtin_prefetch(&BlockHeader(head));
  } else {
    heap.stocked_classes &= ~(1u << size_class);
  }
  heap.bytes_free -= BlockSize(block);
  return block;
}

void AddChunk(EngineContext& ctx, size_t request) {
  const size_t size = std::max(kChunkSize, request + kChunkOverhead);
  void* const memory = std::malloc(size);
  if (!memory) RaiseOutOfMemory(ctx);

  Heap& heap = ctx.heap;
  heap.chunks = new (memory) Heap::Chunk{heap.chunks, size - sizeof(Heap::Chunk)};
  heap.bytes_taken += size;
  ReleaseBlock(heap, heap.chunks->firstBlock(), size - kChunkOverhead);
}

// Takes any block that fits, and gives back what it does not need.
[[gnu::noinline]] void* TakeAndSplitBlock(EngineContext& ctx, size_t size) {
  void* block = nullptr;
  while (!(block = UnlinkFreeBlock(ctx.heap, size))) AddChunk(ctx, size);

  const size_t spare = BlockSize(block) - size;
  ASAN_UNPOISON_MEMORY_REGION(block, size + std::min(spare, 2 * kWord));
  if (spare > kLargestUnsplitSpare) {
    BlockHeader(block) = size << kBlockFlagBits;
    LinkFreeBlock(ctx.heap, static_cast<char*>(block) + size + kWord, spare - kWord);
  }
  ctx.heap.allocated += BlockSize(block);
  return block;
}

// The same for the usual case, in which the first fit is so large that its rest stays in its class
// and just takes its place at the head of the list. Null in any other case.
void* CarveFromLargeBlock(Heap& heap, size_t size) {
  const uint32_t candidates = StockedClassesFor(heap, size);
  if (!candidates) return nullptr;
  const int size_class = std::countr_zero(candidates);
  void* const block = heap.free_lists[size_class];
  const size_t taken = size + kWord;
  if (BlockSize(block) < taken + SmallestSizeOf(size_class)) return nullptr;

  char* const rest = static_cast<char*>(block) + taken;
  __builtin_prefetch(rest + kPrefetchDistance);
  ASAN_UNPOISON_MEMORY_REGION(block, taken + kWord);
  BlockHeader(rest) = BlockHeader(block) - (taken << kBlockFlagBits);
  NextFree(rest) = NextFree(block);
  BlockHeader(block) = size << kBlockFlagBits;
  heap.free_lists[size_class] = rest;
  heap.bytes_free -= taken;
  heap.allocated += size;
  return block;
}

// Finalises the dead blocks that start at `block` and joins them. Gives the block after them.
char* SweepDeadRun(EngineContext& ctx, char* block, const char* end) {
  char* next = block;
  do {
    if (const BlockFinaliser finaliser = FinaliserOf(next)) finaliser(ctx, next);
    __builtin_prefetch(next + kPrefetchDistance);
    next = NextBlock(next);
  } while (next < end && !IsBlockMarked(next));
  ReleaseBlock(ctx.heap, block, next - block - kWord);
  return next;
}

}  // namespace

Heap::~Heap() {
  while (chunks) std::free(std::exchange(chunks, chunks->next));
}

void* GcAlloc(EngineContext& ctx, uint64_t bytes) {
  if (bytes > kMaxBlockSize) RaiseOutOfMemory(ctx);
  const size_t size = std::bit_ceil(std::max(static_cast<size_t>(bytes), kWord));
  void* const block = CarveFromLargeBlock(ctx.heap, size);
  return block ? block : TakeAndSplitBlock(ctx, size);
}

void* GcAllocFinalised(EngineContext& ctx, uint64_t bytes) {
  void* const block = GcAlloc(ctx, bytes);
  std::memset(block, 0, BlockSize(block));
  BlockHeader(block) |= kBlockHasFinaliser;
  return block;
}

void GcFree(EngineContext& ctx, void* block) {
  if (block) ReleaseBlock(ctx.heap, block, BlockSize(block));
}

void* GcRealloc(EngineContext& ctx, void* block, uint64_t bytes) {
  if (block && BlockSize(block) >= bytes) return block;
  void* const larger = GcAlloc(ctx, bytes);
  if (block) std::memcpy(larger, block, BlockSize(block));
  GcFree(ctx, block);
  return larger;
}

size_t GcSweep(EngineContext& ctx) {
  Heap& heap = ctx.heap;
  heap.free_lists = {};
  heap.stocked_classes = 0;
  heap.bytes_free = 0;
  heap.allocated = 0;

  size_t live = 0;
  for (Heap::Chunk* chunk = heap.chunks; chunk; chunk = chunk->next) {
    const char* const end = chunk->end();
    for (char* block = chunk->firstBlock(); block < end;) {
      if (!IsBlockMarked(block)) {
        block = SweepDeadRun(ctx, block, end);
        continue;
      }
      BlockHeader(block) &= ~kBlockMarked;
      heap.allocated = BlockSize(block);  // the next count starts from the last live block
      live += BlockSize(block);
      block = NextBlock(block);
    }
  }
  return live;
}

std::vector<void*> BlocksWithFinaliser(const Heap& heap, BlockFinaliser finaliser) {
  std::vector<void*> blocks;
  for (Heap::Chunk* chunk = heap.chunks; chunk; chunk = chunk->next) {
    for (char* block = chunk->firstBlock(); block < chunk->end(); block = NextBlock(block)) {
      if (FinaliserOf(block) == finaliser) blocks.push_back(block);
    }
  }
  return blocks;
}

}  // namespace tolvex
