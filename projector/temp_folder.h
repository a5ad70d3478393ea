// The folder into which one run of the projector extracts its files, and which goes with the run.
#pragma once

#include <string>

namespace tolvex {

// Ends in a backslash. It is empty while there is no such folder: files then go into the current
// one.
const std::string& RunTempFolder();

// Throws CQivBaseException when the folder cannot be made.
void CreateRunTempFolder();

void DeleteRunTempFolder();

}  // namespace tolvex
