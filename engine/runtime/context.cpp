#include "engine/runtime/context.h"

#include "engine/runtime/collector.h"

namespace tolvex {
namespace {

void RegisterEngineClasses(EngineContext& ctx, std::span<const Registration> registrations) {
  for (const char* name : {"__proto__", "prototype", "toSource", "toString", "valueOf"}) {
    InternAtom(ctx, name);
  }
  for (const Registration registration : registrations) registration(ctx);
}

}  // namespace

UniqueContext CreateEngineContext(size_t stack_cells, std::span<const Registration> registrations,
                                  void* embedder) {
  UniqueContext ctx;
  try {
    ctx.reset(new EngineContext);
    ctx->stack.cells.resize(std::max<size_t>(stack_cells, 1));
  } catch (const std::exception&) {
    return nullptr;
  }
  ctx->stack.pointer = &ctx->stack.cells.back();
  ctx->embedder = embedder;

  const bool registered = RunProtected(*ctx, [&] { RegisterEngineClasses(*ctx, registrations); });
  return registered ? std::move(ctx) : nullptr;
}

void DestroyEngineContext(EngineContext* ctx) {
  GcFinaliseAll(*ctx);
  delete ctx;
}

}  // namespace tolvex
