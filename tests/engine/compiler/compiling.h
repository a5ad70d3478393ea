// Compiles a text on an engine of its own, and turns an image back into something readable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/compiler/compiler.h"

namespace tolvex {

struct Compiled {
  std::optional<Bytes> image;
  std::string messages;
};

Compiled Compile(const std::string& source, uint32_t flags = 0);

// The code section as words: "Push1 Dup SetGlobal(x)". A constant is shown as a script would write
// it, and a jump's operand is the number of instructions from the jump to its target.
std::string Disassemble(const Bytes& image);

std::string Repeated(std::string_view piece, int count);

}  // namespace tolvex
