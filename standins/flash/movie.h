// As much of a SWF file as the stand-in acts on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "objects/host/swf_header.h"

namespace tolvex::standin {

struct FSCommand {
  std::u16string command;
  std::u16string argument;
};

struct Frame {
  std::u16string label;
  std::vector<FSCommand> commands;
  bool stops = false;
};

struct Movie {
  SwfHeader header;
  std::vector<Frame> frames;  // at least one
};

std::optional<Movie> ReadMovie(const std::string& path);

}  // namespace tolvex::standin
