#include "engine/compiler/engine_stream.h"

#include <utility>

#include "base/file.h"

namespace tolvex {

EngineStream::EngineStream(std::string name, std::string_view text)
    : name_(std::move(name)), text_(UpToNul(text)) {}

EngineStream EngineStream::overText(std::string_view text) {
  return {"string", text};
}

std::optional<EngineStream> EngineStream::openFile(const std::string& path) {
  const std::optional<Bytes> content = ReadWholeFile(path);
  if (!content) return std::nullopt;
  return EngineStream(path, AsText(*content));
}

char EngineStream::get() {
  const char byte = peek();
  if (byte != '\0') ++position_;
  if (byte == '\n') ++line_;
  return byte;
}

bool EngineStream::skip(std::string_view expected) {
  if (!std::string_view(text_).substr(position_).starts_with(expected)) return false;
  for (size_t i = 0; i < expected.size(); ++i) get();
  return true;
}

}  // namespace tolvex
