/*
 * Creates function blocks and maps a code pointer back to its function and source line. The lookup
 * keeps no index: it searches the globals and the value stack for code whose cells contain the
 * pointer.
 */
#include "engine/runtime/function.h"

#include <functional>

#include "engine/runtime/context.h"

namespace tolvex {
namespace {

// Runs only the destructor, which releases the strings and vectors. The block's own memory stays
// with the collected heap.
void FreeFunctionCode(EngineContext&, void* block) {
  static_cast<FunctionCode*>(block)->~FunctionCode();
}

// A saved code pointer is already past the instruction that is running.
bool Contains(const FunctionCode& code, const CodeCell* pc) {
  // std::less orders pointers into unrelated arrays, for which the built-in < promises no
  // consistent result.
  const std::less<> before;
  return before(code.cells.data(), pc) && before(pc, code.cells.data() + code.cells.size());
}

const FunctionCode* CodeAtPc(EngineContext& ctx, const CodeCell* pc) {
  const FunctionCode* found = nullptr;
  const auto consider_value = [&](const ScriptValue& value) {
    if (value.isFunction() && Contains(*value.function->code, pc)) found = value.function->code;
  };
  for (const ScriptValue& global : ctx.globals) consider_value(global);
  WalkValueStack(ctx.stack, consider_value, [&](const CallFrame& frame) {
    if (Contains(*frame.code(), pc)) found = frame.code();
  });
  return found;
}

}  // namespace

std::string AnonymousFunctionName(uint32_t number) {
  return std::string(kAnonymousPrefix) + std::to_string(number);
}

FunctionCode* NewFunctionCode(EngineContext& ctx) {
  // The finaliser is the first member, so it lands in the block's first word, where the sweep
  // looks for it.
  return new (GcAllocFinalised(ctx, sizeof(FunctionCode))) FunctionCode{FreeFunctionCode};
}

ScriptValue NewFunctionValue(EngineContext& ctx, FunctionCode* code) {
  return {.tag = Tag::kFunction, .function = GcNew(ctx, FunctionBlock{code, nullptr})};
}

std::string FunctionNameAtPc(EngineContext& ctx, const CodeCell* pc) {
  const FunctionCode* const code = CodeAtPc(ctx, pc);
  return code ? code->name : std::string(kMainFunctionName);
}

std::optional<SourcePosition> LineAtPc(EngineContext& ctx) {
  const FunctionCode* const code = CodeAtPc(ctx, ctx.stack.pc);
  if (!code || !code->source_file) return std::nullopt;

  SourcePosition position{*code->source_file, 0};
  // The last entry at or before the pointer wins, so the entries must be in cell order. With
  // entries at cells 0, 6 and 12 and the pointer at cell 9, the second gives the line. With none
  // that early, the line stays 0.
  for (const LineEntry& entry : code->lines) {
    if (code->cells.data() + entry.cell <= ctx.stack.pc) position.line = entry.line;
  }
  return position;
}

}  // namespace tolvex
