// Finding a Flash control to use: the one that a script names, the installed one when it is new
// enough, or else the copy that the executable carries, with the system libraries that it needs.
#pragma once

#include <string>

namespace tolvex {

// The file to create the control from, or an empty text when it is to be created by its class id.
// Throws CFileException when the carried copy cannot be written.
std::string PrepareFlashControlFile();

}  // namespace tolvex
