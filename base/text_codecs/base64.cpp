#include "base/text_codecs/base64.h"

#include <array>

#include "base/byte_reader.h"

namespace tolvex {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';
constexpr size_t kBytesPerLine = 57;  // 76 characters

constexpr uint8_t kNotInAlphabet = 0xFF;
constexpr auto kDigitValues = [] {
  std::array<uint8_t, 256> values;
  values.fill(kNotInAlphabet);
  for (size_t i = 0; i < kAlphabet.size(); ++i) values[kAlphabet[i]] = i;
  return values;
}();

// Four characters for one to three bytes.
void WriteBase64Quantum(ByteSpan bytes, char* out) {
  const size_t count = bytes.size();
  const uint32_t bits =
      bytes[0] << 16 | (count > 1 ? bytes[1] << 8 : 0) | (count > 2 ? bytes[2] : 0);
  out[0] = kAlphabet[bits >> 18];
  out[1] = kAlphabet[bits >> 12 & 63];
  out[2] = count > 1 ? kAlphabet[bits >> 6 & 63] : kPadding;
  out[3] = count > 2 ? kAlphabet[bits & 63] : kPadding;
}

void AppendBase64(std::string& text, ByteSpan bytes) {
  size_t position = text.size();
  text.resize(position + (bytes.size() + 2) / 3 * 4);
  for (ByteReader reader(bytes); !reader.atEnd(); position += 4) {
    WriteBase64Quantum(reader.bytesUpTo(3), &text[position]);
  }
}

}  // namespace

std::string Base64Encode(ByteSpan bytes) {
  std::string text;
  AppendBase64(text, bytes);
  return text;
}

std::string Base64EncodeLines(ByteSpan bytes) {
  std::string text;
  text.reserve((bytes.size() / kBytesPerLine + 1) * (kBytesPerLine / 3 * 4 + 2));
  for (ByteReader reader(bytes); !reader.atEnd();) {
    AppendBase64(text, reader.bytesUpTo(kBytesPerLine));
    text += "\r\n";
  }
  return text;
}

Bytes Base64Decode(std::string_view text) {
  text = text.substr(0, text.find(kPadding));
  Bytes bytes(text.size() / 4 * 3 + 2);
  size_t count = 0;
  uint32_t bits = 0;
  int pending_bits = 0;
  for (const uint8_t character : AsBytes(text)) {
    const uint8_t digit = kDigitValues[character];
    if (digit == kNotInAlphabet) continue;
    bits = bits << 6 | digit;
    pending_bits += 6;
    if (pending_bits < 8) continue;
    pending_bits -= 8;
    bytes[count++] = static_cast<uint8_t>(bits >> pending_bits);
  }
  bytes.resize(count);
  return bytes;
}

}  // namespace tolvex
