// The process's environment variables.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolvex {

// Nothing when the variable is not set. A name or a value that the system would cut gives
// nothing, and is neither read nor set.
std::optional<std::string> ReadEnvironmentVariable(const std::string& name);
bool WriteEnvironmentVariable(const std::string& name, const std::string& value);
bool RemoveEnvironmentVariable(const std::string& name);

// In the block's order. The hidden variables' names, such as "=C:", keep their first '='.
std::optional<std::vector<std::string>> EnvironmentVariableNames();

// Replaces each %NAME%. Nothing when the text or its expansion is longer than the system expands.
std::optional<std::string> ExpandEnvironmentText(const std::string& text);

}  // namespace tolvex
