// From the bytes of one function to the cells that the interpreter runs.
//
// Each instruction and each operand becomes one cell. Names become atoms, constants become
// positions in the engine's pool, and jumps count cells from the one after their operand.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/compiled_image.h"
#include "engine/runtime/function.h"

namespace tolvex {

struct DebugInformation {
  struct Line {
    uint32_t code_offset;
    uint32_t line;
  };

  std::string source_file = "unknown";
  std::vector<Line> lines;  // by offset
};

// Nothing for an empty section. The loader reads only what was checked (image_check.h).
std::optional<DebugInformation> ReadDebugInformation(ByteSpan section);

// `start` is the body's offset in the module's code.
FunctionCode* LoadFunctionBody(EngineContext& ctx, ByteSpan body, uint32_t start,
                               const ConstantsBase& base,
                               const std::optional<DebugInformation>& debug);

}  // namespace tolvex
