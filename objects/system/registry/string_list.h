// The system's lists of strings: each one ends in a NUL, and an empty one ends the list.
#pragma once

#include <string>
#include <vector>

#include "base/bytes.h"

namespace tolvex {

// The data may lack its last terminators.
std::vector<std::string> SplitStringList(std::string_view list);

// Appends as many NULs as it takes for the data to end in two.
void TerminateStringList(Bytes& list);

}  // namespace tolvex
