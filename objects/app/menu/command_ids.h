// Which number stands for a script's menu command in WM_COMMAND.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace tolvex {

// A free id, which is the same from run to run unless that one is taken. Nothing when none is left.
std::optional<unsigned> ChooseCommandId(std::string_view command,
                                        const std::function<bool(unsigned)>& is_taken);

}  // namespace tolvex
