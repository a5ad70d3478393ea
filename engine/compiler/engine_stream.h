// The source text of one compilation, read a byte at a time.
//
// A zero byte ends the source, wherever it stands, and every read past the end gives zero. So the
// lexer needs no other test for the end of input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

class EngineStream {
 public:
  static EngineStream overText(std::string_view text);
  static std::optional<EngineStream> openFile(const std::string& path);

  // What the debug section calls this source.
  const std::string& name() const { return name_; }

  // The number of line feeds read so far, so the first line is line 0.
  int line() const { return line_; }

  char peek() const { return text_[position_]; }
  char get();

  // Reads `expected` only if all of it comes next.
  bool skip(std::string_view expected);

 private:
  EngineStream(std::string name, std::string_view text);

  std::string name_;
  std::string text_;
  size_t position_ = 0;
  int line_ = 0;
};

}  // namespace tolvex
