// Putting test input together from the items of a settings stream.
#pragma once

#include <zlib.h>

#include <string>
#include <string_view>

namespace tolvex {

inline std::string Word(uint32_t value) {
  return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

// For ASCII only.
inline std::string Text(std::string_view text) {
  std::string item = Word(text.size() + 1);
  for (const char c : text) item += {c, '\0'};
  return item + std::string(2, '\0');
}

inline std::string Sized(const std::string& bytes) {
  return Word(bytes.size()) + bytes;
}

inline std::string Deflated(std::string_view data) {
  uLongf size = compressBound(data.size());
  std::string stream(size, '\0');
  compress(reinterpret_cast<Bytef*>(stream.data()), &size,
           reinterpret_cast<const Bytef*>(data.data()), data.size());
  return stream.substr(0, size);
}

}  // namespace tolvex
