// The system's and the user's well-known folders, by the names that scripts have for them.
#pragma once

#include <optional>
#include <string>

namespace tolvex {

// The name may have any letter case.
std::optional<std::string> FindSpecialFolder(std::string_view name);

}  // namespace tolvex
