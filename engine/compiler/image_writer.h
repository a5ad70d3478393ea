// Lays a program out as a compiled image, in the format of engine/runtime/compiled_image.h.
//
// The same program gives the same bytes in every build, but for the random bits of the header.
#pragma once

#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "engine/compiler/assembly.h"

namespace tolvex {

// With a source name, the debug section is filled: that name, and the lines of the instructions.
Bytes WriteCompiledImage(const Assembly& assembly, std::optional<std::string_view> source_name);

}  // namespace tolvex
