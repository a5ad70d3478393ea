#include "objects/system/files/wildcard.h"

#include <algorithm>

namespace tolvex {

bool WildcardMatch(std::u16string_view name, std::u16string_view pattern) {
  // After a mismatch the last star takes one more character, and matching resumes behind it.
  bool seen_star = false;
  std::u16string_view resume_name, resume_pattern;
  while (!name.empty()) {
    if (pattern.starts_with(u'*')) {
      seen_star = true;
      pattern.remove_prefix(1);
      resume_pattern = pattern;
      resume_name = name;
    } else if (pattern.starts_with(u'?') || pattern.starts_with(name[0])) {
      pattern.remove_prefix(1);
      name.remove_prefix(1);
    } else if (seen_star) {
      resume_name.remove_prefix(1);
      name = resume_name;
      pattern = resume_pattern;
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of(u'*') == pattern.npos;
}

bool MatchesAnyPattern(std::u16string_view name, std::u16string_view patterns) {
  while (true) {
    const std::u16string_view pattern = patterns.substr(0, patterns.find(u';'));
    if (pattern.empty()) return false;
    if (WildcardMatch(name, pattern)) return true;
    patterns.remove_prefix(std::min(pattern.size() + 1, patterns.size()));
  }
}

}  // namespace tolvex
