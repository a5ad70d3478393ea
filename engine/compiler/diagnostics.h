// The warnings and the one error of a compilation, as the numbered lines that the embedder sees.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvex {

// Thrown by Diagnostics::error, and caught only by the driver.
struct CompileAbort {};

class Diagnostics {
 public:
  // `flags` are the compile flags, which say what is worth a warning.
  explicit Diagnostics(uint32_t flags) : flags_(flags) {}

  bool warnsOf(uint32_t flag) const { return (flags_ & flag) != 0; }

  void warning(int line, std::string_view text);

  // There is no recovery: the first error ends the compilation.
  [[noreturn]] void error(int line, std::string_view text);

  const std::string& text() const { return text_; }

 private:
  void addLine(const char* severity, int line, std::string_view text);

  uint32_t flags_;
  std::string text_;
};

// One level of recursion over the source, held while the parser or the generator is inside it.
// Too many at once are a compile error, so no source can exhaust the native stack.
class [[nodiscard]] NestingLevel {
 public:
  // A statement takes one level and a pair of brackets two. All of them together take less than
  // a quarter of the megabyte that Windows gives a thread.
  static constexpr int kLimit = 400;

  NestingLevel(int& depth, Diagnostics& diagnostics, int line) : depth_(depth) {
    if (depth_ == kLimit) diagnostics.error(line, "nested too deeply");
    ++depth_;
  }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;
  ~NestingLevel() { --depth_; }

 private:
  int& depth_;
};

}  // namespace tolvex
