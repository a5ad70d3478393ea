// The format of a compiled script, and its readers.
//
//   "NS1b"
//   for each section: kind word, offset from the magic, size    little-endian
//   0xFFFFFFFF
//   the sections                                                big-endian inside
//
// One line that begins with '#' may stand before the magic.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace tolvex {

inline constexpr std::string_view kImageMagic = "NS1b";
inline constexpr uint32_t kEndOfSections = 0xFFFFFFFF;

// The low byte of a kind word. The rest of the word means nothing.
enum class SectionKind : uint8_t { kCode = 0, kConstants = 1, kFunctionTable = 2, kDebug = 3 };

// The first byte of a constant.
enum class ConstantKind : uint8_t {
  kNull = 1,
  kBoolean = 2,  // one byte
  kInteger = 3,  // eight bytes
  kString = 4,   // a byte count, and little-endian UTF-16
  kDouble = 5,   // eight bytes, little-endian
  kName = 10,    // ends in a NUL
  kRegExp = 11,  // a byte of flags, and the pattern as a string
  kNaN = 13,
};

inline constexpr uint8_t kRegExpGlobal = 1;
inline constexpr uint8_t kRegExpIgnoreCase = 2;
inline constexpr uint8_t kRegExpMultiline = 4;

// The first byte of a record in the debug section.
enum class DebugRecord : uint8_t {
  kFile = 1,  // a byte count, and the source's name
  kLine = 2,  // a code offset, and a line
};

// Where one engine keeps a module's constants. It means nothing to any other engine.
struct ConstantsBase {
  uint32_t first;
  uint32_t count;
  uint32_t function_offset;  // added to the numbers of the module's anonymous functions
};

struct ImageSection {
  SectionKind kind;
  uint32_t offset;
  uint32_t size;
};

struct ImageSectionList {
  Bytes image;  // from the magic on; every section lies inside it
  std::vector<ImageSection> sections;
  std::optional<ConstantsBase> constants_base;  // set by the first load, and reused by later ones

  ByteSpan data(const ImageSection& section) const {
    return ByteSpan(image).subspan(section.offset, section.size);
  }
};

// Whether the bytes start as an image does.
bool HasImageMagic(ByteSpan bytes);

// Nothing for anything but a whole image.
std::optional<ImageSectionList> ReadCompiledImage(ByteSpan bytes);
std::optional<ImageSectionList> ReadCompiledImageFile(std::FILE* file);

}  // namespace tolvex
