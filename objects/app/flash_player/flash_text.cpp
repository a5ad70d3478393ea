#include "objects/app/flash_player/flash_text.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace tolvex {

FlashTextValue ParseFlashText(std::u16string_view text) {
  if (text == u"true" || text == u"false") return text == u"true";
  // strtod would also take "NaN", "Infinity" and "0xFF".
  if (text.find_first_not_of(u"0123456789+-.eE \t\n\v\f\r") != text.npos) return {};
  const std::string digits(text.begin(), text.end());
  char* end = nullptr;
  errno = 0;
  const int64_t integer = std::strtoll(digits.c_str(), &end, 10);
  if (*end == '\0' && errno != ERANGE) return integer;
  const double number = std::strtod(digits.c_str(), &end);
  if (*end == '\0') return number;
  return {};
}

uint32_t BindingBucket(std::u16string_view lowered) {
  uint32_t hash = 0;
  for (const char16_t unit : lowered) hash = (hash >> 7) ^ (hash >> 16) ^ unit ^ (hash << 5);
  return hash % kBindingBuckets;
}

}  // namespace tolvex
