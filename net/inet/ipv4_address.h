// An IPv4 address: its four bytes in the order in which they travel.
#pragma once

#include <array>
#include <string>

#include "base/byte_reader.h"
#include "base/format.h"

namespace tolvex {

using Ipv4Address = std::array<uint8_t, 4>;

inline Ipv4Address ReadIpv4Address(ByteReader& reader) {
  return {reader.u8(), reader.u8(), reader.u8(), reader.u8()};
}

inline std::string DottedText(const Ipv4Address& address) {
  return Format("%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
}

}  // namespace tolvex
