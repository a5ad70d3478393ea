/*
 * Records errors as text in ctx.message and carries them as C++ exceptions to RunProtected, which
 * turns them into false. The raising functions write the message before they throw, because
 * ScriptUnwind itself holds no text.
 */
#include "engine/runtime/errors.h"

#include <stdexcept>

#include "base/scope.h"
#include "engine/runtime/context.h"

namespace tolvex {
namespace {

constexpr int kMaxNativeDepth = 400;
constexpr std::string_view kOutOfMemory = "Out of memory";

void SetRuntimeErrorMessage(EngineContext& ctx, std::string_view text) {
  SetEngineMessage(ctx, "Runtime error: " + std::string(text));
}

}  // namespace

void SetEngineMessage(EngineContext& ctx, std::string_view text) {
  // The prefix counts towards the limit: of a runtime error's text, 1023 - 15 = 1008 characters
  // remain.
  ctx.message = text.substr(0, kMaxMessageLength);
}

void RaiseRuntimeError(EngineContext& ctx, std::string_view text) {
  SetRuntimeErrorMessage(ctx, text);
  throw ScriptUnwind();
}

void RaiseOutOfMemory(EngineContext& ctx) {
  RaiseRuntimeError(ctx, kOutOfMemory);
}

void RaiseStackOverflow(EngineContext& ctx) {
  RaiseRuntimeError(ctx, "stack overflow");
}

void RecordException(EngineContext& ctx, const std::exception& error) {
  // The message was set when this was raised, and what() would replace it with a generic text.
  if (dynamic_cast<const ScriptUnwind*>(&error)) return;
  const bool exhausted =
      dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error);
  SetRuntimeErrorMessage(ctx, exhausted ? kOutOfMemory : error.what());
}

bool RunProtected(EngineContext& ctx, const std::function<void()>& body) {
  if (ctx.finalising) return false;

  // Runs on success and failure alike. The frame count is taken before the push below, so the new
  // frame and any left above it go.
  const ScopeExit restore(
      [&ctx, frames = ctx.error_frames.size(), pointer = ctx.stack.pointer, pc = ctx.stack.pc] {
        ctx.error_frames.resize(frames);
        ctx.stack.pointer = pointer;
        ctx.stack.pc = pc;
      });
  try {
    ctx.error_frames.emplace_back();
    body();
    return true;
  } catch (const std::exception& error) {
    RecordException(ctx, error);
    ctx.return_cell = Undefined();
    return false;
  }
}

NativeDepthGuard::NativeDepthGuard(EngineContext& ctx) : depth_(ctx.native_depth) {
  // The check precedes the increment because a constructor that throws gets no destructor call to
  // undo it. 400 guards can be held at once, and the next one raises.
  if (depth_ == kMaxNativeDepth) RaiseStackOverflow(ctx);
  ++depth_;
}

}  // namespace tolvex
