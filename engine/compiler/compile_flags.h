// The bits of a compilation's flag word that have an effect. Any other bit is accepted and ignored.
#pragma once

#include <cstdint>

namespace tolvex {

// Put the source's name and its line numbers into the image.
constexpr uint32_t kCompileDebugInfo = 0x4;

// Warn wherever a statement ends without its semicolon.
constexpr uint32_t kCompileWarnSemicolons = 0x100000;

// Warn of a string literal that runs over a line's end.
constexpr uint32_t kCompileWarnLineTerminators = 0x200000;

// Skip the optimisation passes, so that a test can show that they change nothing a program does.
constexpr uint32_t kCompileUnoptimized = 0x80000000;

}  // namespace tolvex
