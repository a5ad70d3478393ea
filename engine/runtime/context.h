// All the state of one engine. It belongs to one thread, and nothing in it is locked.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/atoms.h"
#include "engine/runtime/call_frame.h"
#include "engine/runtime/errors.h"
#include "engine/runtime/heap.h"
#include "engine/runtime/property_table.h"
#include "engine/runtime/random48.h"
#include "engine/runtime/value.h"

namespace tolvex {

class RootedValue;
class TraceOutput;

// Defines one or more classes or functions in a new engine.
using Registration = void (*)(EngineContext& ctx);

// Asked after each collection that the threshold caused. Anything but 0 stops the script.
using EngineHook = int (*)(int reason, void* data);
inline constexpr int kHookAfterCollection = 2;

struct DeadInstance {
  HostClass* host_class;
  void* data;
};

struct EngineContext {
  ValueStack stack;
  std::vector<ScriptValue> globals;    // by atom
  std::vector<ScriptValue> constants;  // of every module loaded so far
  std::deque<std::u16string> constant_texts;
  uint32_t function_counter = 0;  // the anonymous functions loaded so far
  AtomTable atoms;

  std::vector<HostClass*> classes;            // all of them, which live as long as the engine
  std::array<HostClass*, 16> class_of_tag{};  // those that serve strings, arrays and the like

  Heap heap;
  SlotHints slot_hints;
  RootedValue* rooted_values = nullptr;
  std::vector<ScriptValue> unscanned;        // while marking
  std::vector<DeadInstance> dead_instances;  // while sweeping
  bool finalising = false;                   // no script can be started while this is set

  std::vector<ErrorFrame> error_frames;  // the innermost last
  int activations = 0;                   // nested runs of the interpreter
  int native_depth = 0;                  // see NativeDepthGuard

  ScriptValue return_cell;   // the result of the last run or call
  std::string message;       // the last error or warning; write it with SetEngineMessage
  std::string long_message;  // the compiler's messages, when they are too long for `message`

  bool warn_on_undefined_variables = true;
  Random48 random;               // Math.random's, seeded when Math is registered
  TraceOutput* trace = nullptr;  // the embedder's, which outlives the engine
  EngineHook hook = nullptr;
  void* hook_data = nullptr;
  // The embedding program's own, which the engine carries for it and never reads. It is set before
  // the first registration runs.
  void* embedder = nullptr;

  // Null for undefined, null and host objects.
  HostClass* classOf(Tag tag) const { return class_of_tag[static_cast<size_t>(tag)]; }
};

// Runs every finaliser.
void DestroyEngineContext(EngineContext* ctx);

struct ContextDestroyer {
  void operator()(EngineContext* ctx) const { DestroyEngineContext(ctx); }
};
using UniqueContext = std::unique_ptr<EngineContext, ContextDestroyer>;

// The order of the registrations fixes the numbers of the atoms. Null when one of them fails.
UniqueContext CreateEngineContext(size_t stack_cells, std::span<const Registration> registrations,
                                  void* embedder = nullptr);

// True from any entry into the engine until it returns. The engine must not be destroyed meanwhile.
inline bool IsScriptRunning(const EngineContext& ctx) {
  return !ctx.error_frames.empty();
}

}  // namespace tolvex
