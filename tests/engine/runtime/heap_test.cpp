/*
 * Checks how the heap hands out blocks, takes them back and decides when to collect, and how large
 * numbers are rounded. The first cases allocate, mark and sweep by hand on a bare context, where
 * nothing else disturbs the byte counts. The later ones run scripts in a TestEngine and read the
 * heap's counters, relying on the collection at the end of a run. Exact sizes are given in words,
 * as they differ between 32-bit and 64-bit builds.
 */
#include "engine/runtime/heap.h"

#include <string>

#include "engine/runtime/array.h"
#include "engine/runtime/collector.h"
#include "engine/runtime/number_scan.h"
#include "tests/engine/runtime/test_engine.h"

namespace tolvex {
namespace {

constexpr size_t kWord = sizeof(void*);

TEST_CASE("blocks are powers of two, and only a large one gets a chunk of its own") {
  const UniqueContext ctx = CreateEngineContext(16, {});
  CHECK(BlockSize(GcAlloc(*ctx, 1)) == kWord);
  CHECK(BlockSize(GcAlloc(*ctx, 9)) == 16);
  GcAlloc(*ctx, 65536);
  // The three blocks so far share one chunk of 102400 bytes.
  CHECK(ctx->heap.bytes_taken == 102400);
  GcAlloc(*ctx, 65537);
  // One byte more rounds up to 131072, which gets a chunk of its own with three words of overhead.
  CHECK(ctx->heap.bytes_taken == 102400 + 131072 + 3 * kWord);
}

TEST_CASE("a sweep joins dead neighbours, and a small remainder is not split off") {
  const UniqueContext ctx = CreateEngineContext(16, {});
  void* const first = GcAlloc(*ctx, 16);
  GcAlloc(*ctx, kWord);
  // Marked by hand, so this block survives the sweep, which returns its 64 bytes as live. The two
  // before it are dead neighbours.
  GcMarkBlock(GcAlloc(*ctx, 64));
  CHECK(GcSweep(*ctx) == 64);

  CHECK(GcAlloc(*ctx, 16) == first);
  // The joined block has the 16 bytes, the second block's header word and its one word of content.
  // What 16 bytes would leave over is too little for a block, so the request gets it all.
  CHECK(BlockSize(first) == 16 + 2 * kWord);
}

TEST_CASE("a long chain of arrays is marked without recursion, and freed when it is dropped") {
  TestEngine test;
  ScriptValue chain = Integer(0);
  // Each new array holds the one before, so the last reaches all 60000 and the innermost element
  // is 0, which ends the counting loop below.
  for (int i = 0; i < 60000; ++i) {
    const ScriptValue link = NewArrayValue(test.ctx);
    ArrayAppend(test.ctx, link, chain);
    chain = link;
  }
  SetGlobal(test.ctx, "chain", chain);
  CHECK(test.run("n = 0; for (a = chain; a; a = a[0]) n++; n;") == "60000");
  test.run("chain = 0;");
  // The run that drops the chain ends with a collection, so almost nothing may still be in use.
  CHECK(test.ctx.heap.bytes_taken - test.ctx.heap.bytes_free < 100000);
}

TEST_CASE("a script that only makes garbage keeps a small heap") {
  TestEngine test;
  test.run("for (var i = 0; i < 100000; i++) o = {list: [i], text: 'n' + i};");
  // Both bounds matter: collections must happen during the loop, and they must keep the heap below
  // 4 MiB.
  CHECK(test.ctx.heap.collections > 5);
  CHECK(test.ctx.heap.bytes_taken < 4 << 20);
}

// Each collection marks the whole live heap, so a large one must not be marked every 2 MiB.
TEST_CASE("a collection waits until as much is allocated as survived the last, or 2 MiB") {
  TestEngine test;
  // Some 8 MB of garbage in 32-bit code, and more in 64-bit.
  const auto collections_while_making_garbage = [&](int times) {
    const size_t before = test.ctx.heap.collections;
    test.run("for (var i = 0; i < " + std::to_string(times * 100000) + "; i++) g = 'x' + i;");
    return test.ctx.heap.collections - before;
  };
  test.run("keep = []; for (var i = 0; i < 400000; i++) keep.push('kept ' + i);");
  // With more than 24 MiB surviving, the 8 MB or so of garbage made next is too little to start a
  // collection.
  CHECK(test.ctx.heap.live > 24 << 20);
  CHECK(collections_while_making_garbage(1) == 1);  // the one at the end of the script

  // The collection after this run finds little alive, so the wait falls back to 2 MiB, and three
  // times the garbage, some 24 MB, has to start many.
  test.run("keep = 0;");
  CHECK(test.ctx.heap.live < 1 << 20);
  CHECK(collections_while_making_garbage(3) > 8);
}

TEST_CASE("digits beyond 64 bits round to the nearest double") {
  CHECK(NumberScan(u"18446744073709551616", 10)->number == 0x1p64);
  CHECK(NumberScan(u"0x10000000000000800", 0)->number == 0x1p64);           // a tie goes to even
  CHECK(NumberScan(u"0x10000000000000801", 0)->number == 0x1p64 + 0x1p12);  // just above it
}

}  // namespace
}  // namespace tolvex
