#include <cstdlib>
#include <cstring>
#include <string>

#include "objects/app/flash_player/flash_text.h"

// The bytes are the units of a variable's text, as the movie gives it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  std::memcpy(text.data(), data, text.size() * 2);
  const tolvex::FlashTextValue value = tolvex::ParseFlashText(text);
  if (std::holds_alternative<bool>(value) && text != u"true" && text != u"false") std::abort();
  const bool is_number =
      std::holds_alternative<int64_t>(value) || std::holds_alternative<double>(value);
  if (is_number && text.find_first_not_of(u"0123456789+-.eE \t\n\v\f\r") != text.npos) {
    std::abort();
  }
  return 0;
}
