// File name patterns: '*' stands for any run of characters and '?' for one. Letter case matters.
#pragma once

#include <string_view>

namespace tolvex {

bool WildcardMatch(std::u16string_view name, std::u16string_view pattern);

// The patterns are separated by ';', and an empty one ends the list.
bool MatchesAnyPattern(std::u16string_view name, std::u16string_view patterns);

}  // namespace tolvex
