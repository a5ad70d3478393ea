// Compiles Nuvel Script source, which is text in the ANSI code page, to a compiled image.
//
// Warnings and the first error, which ends the compilation, are left in the context as its message.
// The flags are those of compile_flags.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "engine/compiler/compile_flags.h"

namespace tolvex {

struct EngineContext;

// The image, or nothing after an error. `output_file` gets a copy of the image and `listing_file`
// the heading of a listing; either is skipped when it cannot be written.
std::optional<Bytes> CompileScriptText(EngineContext& ctx, const std::string& text, uint32_t flags,
                                       const char* listing_file = nullptr,
                                       const char* output_file = nullptr);

std::optional<Bytes> CompileScriptFile(EngineContext& ctx, const std::string& path, uint32_t flags,
                                       const char* listing_file = nullptr,
                                       const char* output_file = nullptr);

}  // namespace tolvex
