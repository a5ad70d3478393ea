#include "net/inet/name_servers.h"

#include <cstdint>

#include "base/ascii.h"

namespace tolvex {
namespace {

constexpr uint64_t kLargestAddress = 0xFFFFFFFF;

bool IsDigitOf(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0' < base;
  return base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// One of the numbers between the dots, which ends at the first character that is none of its
// digits. Nothing for a number without digits, or one larger than any address.
std::optional<uint64_t> ReadNumber(std::string_view& text) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
    if (text.empty() || !IsDigitOf(text[0], base)) return std::nullopt;
  } else if (text.starts_with('0')) {
    base = 8;
  } else if (text.empty() || !IsDigitOf(text[0], base)) {
    return std::nullopt;
  }
  uint64_t value = 0;
  for (; !text.empty() && IsDigitOf(text[0], base); text.remove_prefix(1)) {
    value = value * base + DigitValue(text[0]);
    if (value > kLargestAddress) return std::nullopt;
  }
  // An octal number may not hold an 8 or a 9.
  if (base == 8 && !text.empty() && (text[0] == '8' || text[0] == '9')) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Ipv4Address> ParseIpv4Address(std::string_view text) {
  constexpr size_t kMostParts = 4;
  uint64_t parts[kMostParts] = {};
  size_t count = 0;
  while (true) {
    const auto number = ReadNumber(text);
    if (!number) return std::nullopt;
    parts[count++] = *number;
    if (text.empty()) break;
    if (text[0] != '.' || count == kMostParts || *number > 0xFF) return std::nullopt;
    text.remove_prefix(1);
  }
  // The last number fills the bytes after those of the others.
  const int last_bits = 8 * static_cast<int>(kMostParts - count + 1);
  if (last_bits < 32 && parts[count - 1] >> last_bits) return std::nullopt;
  uint32_t address = static_cast<uint32_t>(parts[count - 1]);
  for (size_t i = 0; i + 1 < count; ++i) address |= static_cast<uint32_t>(parts[i]) << (24 - 8 * i);
  return Ipv4Address{static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address >> 16),
                     static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address)};
}

std::vector<Ipv4Address> ParseNameServers(std::string_view list) {
  std::vector<Ipv4Address> servers;
  for (const std::string_view piece : SplitAtAny(list, " ,;\t")) {
    if (const auto address = ParseIpv4Address(piece)) servers.push_back(*address);
  }
  return servers;
}

}  // namespace tolvex
