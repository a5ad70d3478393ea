// How a stand-in tells a test outside the process what was asked of it.
#pragma once

#include <fstream>
#include <string>

namespace tolvex::standin {

// The file is in the working directory, and is whole after each line.
inline void AppendToLog(const char* file, const std::string& line) {
  std::ofstream(file, std::ios::app | std::ios::binary) << line << '\n';
}

}  // namespace tolvex::standin
