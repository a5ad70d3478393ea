// What a module is made of, and the check that it is whole before any of it is loaded.
//
// The check holds for any bytes, whether they come from a file, a resource or a download: every
// count, offset and index lies inside the image, every section reads to its end, and the code of
// every function passes the check of code_check.h. The loader makes it once for each load, so
// that neither the loader nor the interpreter has anything left to check.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/runtime/compiled_image.h"

namespace tolvex {

// The sections that are read. Of several of one kind, the code and the debug section are the last
// ones, the others the first; the code is no longer than the first code section.
struct ModuleSections {
  ByteSpan code;
  ByteSpan constants;
  ByteSpan function_table;
  ByteSpan debug;
};

ModuleSections SectionsOf(const ImageSectionList& module);

struct FunctionEntry {
  std::string_view name;
  uint32_t start;  // in the code
  uint32_t end;
};

// Nothing when an entry is cut short, or starts beyond the code or before the entry before it.
std::optional<std::vector<FunctionEntry>> ReadFunctionTable(ByteSpan section, size_t code_size);

enum class ImageFault {
  kMalformed,
  kUnknownConstant,
  kUnknownDebugRecord,
};

std::optional<ImageFault> CheckModule(const ModuleSections& module);

}  // namespace tolvex
