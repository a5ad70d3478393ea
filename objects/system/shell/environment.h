// The process's environment variables.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolvex {

// Nothing when the variable is not set.
std::optional<std::string> ReadEnvironmentVariable(const std::string& name);

// In the block's order. The hidden variables' names, such as "=C:", keep their first '='.
std::optional<std::vector<std::string>> EnvironmentVariableNames();

// Replaces each %NAME%.
std::optional<std::string> ExpandEnvironmentText(const std::string& text);

}  // namespace tolvex
