// Runtime errors, and the frames that catch them.
//
// Every entry into the engine pushes a native frame and every try statement a script frame. An
// error goes to the innermost frame as a C++ exception, so native code on the way unwinds cleanly.
// No error leaves the engine: its entry points answer false, with the text in ctx.message.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "engine/runtime/value.h"

namespace tolvex {

inline constexpr size_t kMaxMessageLength = 1023;
inline constexpr std::string_view kUnimplementedBytecode = "Unimplemented Nuvel Script bytecode";

// What a try statement restores when it catches. All of it is zero in a native frame.
struct ErrorFrame {
  ScriptValue* stack_pointer = nullptr;
  ScriptValue* frame_pointer = nullptr;
  const CodeCell* handler = nullptr;
  uint32_t with_count = 0;

  bool isNative() const { return !stack_pointer; }
};

// On its way to the innermost frame. The text is in ctx.message.
struct ScriptUnwind : std::exception {
  const char* what() const noexcept override { return "Runtime error"; }
};

// Cuts the text to kMaxMessageLength.
void SetEngineMessage(EngineContext& ctx, std::string_view text);

// The message becomes "Runtime error: " and the text.
[[noreturn]] void RaiseRuntimeError(EngineContext& ctx, std::string_view text);
[[noreturn]] void RaiseOutOfMemory(EngineContext& ctx);
[[noreturn]] void RaiseStackOverflow(EngineContext& ctx);

// Leaves the text for a caught exception in the message: any that native code lets out is a runtime
// error to the script, and one from the standard library's allocators is "Out of memory".
void RecordException(EngineContext& ctx, const std::exception& error);

// Runs `body` under a native frame and restores the value stack. False when it ended in an error,
// or when it did not run because the collector is finalising.
bool RunProtected(EngineContext& ctx, const std::function<void()>& body);

// Held by each level of native code that recurses as deeply as a script's data tells it to. Raises
// "stack overflow" well before the machine's own stack would.
class [[nodiscard]] NativeDepthGuard {
 public:
  explicit NativeDepthGuard(EngineContext& ctx);
  NativeDepthGuard(const NativeDepthGuard&) = delete;
  NativeDepthGuard& operator=(const NativeDepthGuard&) = delete;
  ~NativeDepthGuard() { --depth_; }

 private:
  int& depth_;
};

}  // namespace tolvex
