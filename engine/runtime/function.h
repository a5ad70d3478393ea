// Script functions, and where in them the interpreter is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/heap.h"
#include "engine/runtime/value.h"

namespace tolvex {

// The function that holds a module's top-level statements.
inline constexpr std::string_view kMainFunctionName = ".main";

// A function without a name of its own is the global of this prefix and a number.
inline constexpr std::string_view kAnonymousPrefix = "@F_";

std::string AnonymousFunctionName(uint32_t number);

struct LineEntry {
  size_t cell;
  uint32_t line;
};

struct FunctionCode {
  BlockFinaliser finaliser;
  std::string name;
  std::vector<CodeCell> cells;
  std::optional<std::string> source_file;  // only from a module with debug information
  std::vector<LineEntry> lines;
};

struct FunctionBlock {
  FunctionCode* code;
  PropertyTable* properties;  // null until needed
};

FunctionCode* NewFunctionCode(EngineContext& ctx);
ScriptValue NewFunctionValue(EngineContext& ctx, FunctionCode* code);

// ".main" when no known function holds that cell.
std::string FunctionNameAtPc(EngineContext& ctx, const CodeCell* pc);

struct SourcePosition {
  std::string file;
  uint32_t line;
};

// Where the script is that called the running native code, if its module has debug information.
std::optional<SourcePosition> LineAtPc(EngineContext& ctx);

}  // namespace tolvex
