#include "engine/runtime/collector.h"

#include <algorithm>
#include <chrono>

#include "base/scope.h"
#include "engine/runtime/array.h"
#include "engine/runtime/call_frame.h"
#include "engine/runtime/context.h"
#include "engine/runtime/function.h"
#include "engine/runtime/host_class.h"
#include "engine/runtime/property_table.h"
#include "engine/runtime/rooted_value.h"
#include "engine/runtime/strings.h"

namespace tolvex {
namespace {

// A container is marked when it is met and waits in ctx.unscanned until its contents are. Marking
// therefore never recurses, however deeply a script has nested its data.
void MarkContainer(EngineContext& ctx, void* block, const ScriptValue& value) {
  if (GcMarkBlock(block)) ctx.unscanned.push_back(value);
}

void MarkPropertyTable(EngineContext& ctx, PropertyTable* table) {
  MarkContainer(ctx, table, ObjectValue(table));
}

void ScanPropertyTable(EngineContext& ctx, const PropertyTable& table) {
  if (!table.hasInlineSlots()) GcMarkBlock(table.slots);
  for (const PropertySlot& slot : table.allSlots()) GcMarkValue(ctx, slot.value);

  if (!GcMarkBlock(table.name_buckets)) return;
  GcMarkBlock(table.bucket_counts);
  for (PropertyName* entry : *table.name_buckets) {
    for (; entry; entry = entry->next) GcMarkBlock(entry);
  }
}

void ScanArray(EngineContext& ctx, const ArrayBlock& array) {
  GcMarkBlock(array.dense);
  for (uint32_t i = 0; i < array.dense_count; ++i) GcMarkValue(ctx, array.dense[i]);
  GcMarkBlock(array.buckets);
  if (array.hashed_count) {
    for (ArrayElement* element : *array.buckets) {
      for (; element; element = element->next) {
        GcMarkBlock(element);
        GcMarkBlock(element->value);
        GcMarkValue(ctx, *element->value);
      }
    }
  }
  MarkPropertyTable(ctx, array.properties);
}

void ScanHostObject(EngineContext& ctx, const HostObject& object) {
  MarkPropertyTable(ctx, object.properties);
  if (object.data && object.host_class->mark) object.host_class->mark(ctx, object.data);
}

void ScanMarkedContainers(EngineContext& ctx) {
  while (!ctx.unscanned.empty()) {
    const ScriptValue container = ctx.unscanned.back();
    ctx.unscanned.pop_back();
    if (container.isObject()) ScanPropertyTable(ctx, *container.object);
    if (container.isArray()) ScanArray(ctx, *container.array);
    if (container.isHostObject()) ScanHostObject(ctx, *container.host);
  }
}

void MarkValueStack(EngineContext& ctx) {
  WalkValueStack(
      ctx.stack, [&ctx](const ScriptValue& value) { GcMarkValue(ctx, value); },
      [&ctx](const CallFrame& frame) {
        GcMarkBlock(frame.code());  // its name may have been given to another function since
        if (!GcMarkBlock(frame.withList())) return;
        for (const ScriptValue& object : frame.withObjects()) GcMarkValue(ctx, object);
      });
}

void MarkRoots(EngineContext& ctx) {
  for (const ScriptValue& value : ctx.constants) GcMarkValue(ctx, value);
  for (const ScriptValue& value : ctx.globals) GcMarkValue(ctx, value);
  for (HostClass* host_class : ctx.classes) {
    GcMarkBlock(host_class);
    MarkPropertyTable(ctx, host_class->prototype);
  }
  for (const RootedValue* root = ctx.rooted_values; root; root = root->next()) {
    GcMarkValue(ctx, root->get());
  }
  GcMarkValue(ctx, ctx.return_cell);
  MarkValueStack(ctx);
}

// Half-finished marks would make the next collection free live blocks, so running out of memory
// for the list of containers is beyond recovery.
size_t MarkAndSweep(EngineContext& ctx) noexcept {
  MarkRoots(ctx);
  ScanMarkedContainers(ctx);
  return GcSweep(ctx);
}

void PaceNextCollection(Heap& heap, size_t live) {
  heap.live = live;
  heap.largest_live = std::max(heap.largest_live, live);
  heap.threshold =
      heap.floor ? std::max(heap.floor, live / kHeapGrowthDivisor * kHeapGrowthShare) : 0;
}

void RecordPause(Heap& heap, std::chrono::steady_clock::duration pause) {
  const auto nanoseconds =
      static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(pause).count());
  heap.pause_nanoseconds += nanoseconds;
  heap.longest_pause_nanoseconds = std::max(heap.longest_pause_nanoseconds, nanoseconds);
}

}  // namespace

void GcMarkValue(EngineContext& ctx, const ScriptValue& value) {
  switch (value.tag) {
    case Tag::kString:
      if (!GcMarkBlock(value.string)) return;
      GcMarkBlock(value.string->unitsBlock());
      return MarkPropertyTable(ctx, value.string->properties);
    case Tag::kFunction:
      if (!GcMarkBlock(value.function)) return;
      GcMarkBlock(value.function->code);
      return MarkPropertyTable(ctx, value.function->properties);
    case Tag::kArray:
      return MarkContainer(ctx, value.array, value);
    case Tag::kObject:
      return MarkContainer(ctx, value.object, value);
    case Tag::kHostObject:
      return MarkContainer(ctx, value.host, value);
    default:
      return;
  }
}

void GcCollect(EngineContext& ctx) {
  const auto start = std::chrono::steady_clock::now();
  ++ctx.heap.collections;
  PaceNextCollection(ctx.heap, MarkAndSweep(ctx));

  // Ending an instance can do much (destroy a window, release a COM object), so it waits until the
  // heap is whole again.
  const ScopedValue finalising(ctx.finalising, true);
  for (const DeadInstance& dead : ctx.dead_instances) dead.host_class->finalise_instance(dead.data);
  ctx.dead_instances.clear();
  RecordPause(ctx.heap, std::chrono::steady_clock::now() - start);
}

void GcFinaliseAll(EngineContext& ctx) {
  ctx.finalising = true;
  RootedValue::forgetAll(ctx);
  for (void* block : BlocksWithFinaliser(ctx.heap, HostObjectFinaliser)) {
    ReleaseHostObject(*static_cast<HostObject*>(block));
  }
  for (; !ctx.classes.empty(); ctx.classes.pop_back()) {
    HostClass& host_class = *ctx.classes.back();
    if (host_class.finalise_data) host_class.finalise_data(host_class.data);
  }
  RootedValue::forgetAll(ctx);
  GcSweep(ctx);
}

}  // namespace tolvex
