// The blocks of global memory in which the clipboard and drag and drop pass data between programs.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "framework/handles.h"

namespace tolvex {

// A block that holds the parts one after the other, or null when there is no room.
inline UniqueGlobal NewGlobalBlock(std::initializer_list<ByteSpan> parts) {
  size_t size = 0;
  for (const ByteSpan part : parts) size += part.size();
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size));
  const LockedGlobal<uint8_t> memory(block.get());
  if (!memory) return nullptr;
  uint8_t* next = memory.get();
  for (const ByteSpan part : parts) next = std::ranges::copy(part, next).out;
  return block;
}

// Nothing for a null block. The program that wrote it may have left out the terminator.
inline std::optional<std::string> TextInGlobalBlock(HGLOBAL block) {
  const LockedGlobal<char> memory(block);
  if (!memory) return std::nullopt;
  return std::string(UpToNul(std::string_view(memory.get(), memory.byteCount())));
}

}  // namespace tolvex
