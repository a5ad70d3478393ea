// One answer to a download's request, however it is read: through WinINet, or over a connection of
// our own.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace tolvex {

class DownloadAnswer {
 public:
  virtual ~DownloadAnswer() = default;

  virtual unsigned status() const = 0;
  // The Location field's value, when there is one.
  virtual std::optional<std::string> location() const = 0;

  // Puts the body's next bytes into `piece` and gives their count in `count`: 0 at the end of a
  // body that arrived whole. False after a failure, with the reason in GetLastError(), as a
  // number of WinINet's or of the system's.
  virtual bool read(std::span<char> piece, size_t& count) = 0;
};

}  // namespace tolvex
