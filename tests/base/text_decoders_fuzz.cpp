// The decoders take any text, and undo what the encoders make of it.
#include <cstdlib>

#include "base/text_codecs/base64.h"
#include "base/text_codecs/header_word.h"
#include "base/text_codecs/quoted_printable.h"

namespace tolvex {
namespace {

// A word's text ends at its first NUL, so only a text without one comes back whole.
bool WordsDecodeToText(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return true;
  std::string header;
  for (const std::string& word : EncodeHeaderWords(text, "windows-1252")) header += word + " ";
  return DecodeHeaderWords(header) == std::string(text) + (text.empty() ? "" : " ");
}

}  // namespace
}  // namespace tolvex

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvex;
  const ByteSpan bytes(data, size);
  const std::string_view text = AsText(bytes);
  const bool sound =
      Base64Decode(text).size() <= size && QuotedPrintableDecode(text).size() <= size &&
      DecodeHeaderWords(text).size() <= size &&
      AsText(Base64Decode(Base64EncodeLines(bytes))) == text &&
      QuotedPrintableDecode(QuotedPrintableEncodeText(text)) == text && WordsDecodeToText(text);
  if (!sound) std::abort();
  return 0;
}
