// The DNS servers that the registry lists in a "NameServer" value, such as "10.0.0.1, 10.0.0.2".
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "net/inet/ipv4_address.h"

namespace tolvex {

// An address as the system's inet_addr reads one: one to four numbers between dots, each decimal,
// octal after a 0 or hexadecimal after 0x, the last of them filling the bytes that are left.
// Nothing for a text that is no such address.
std::optional<Ipv4Address> ParseIpv4Address(std::string_view text);

// The pieces between blanks, commas and semicolons, in their order. A piece that is no address is
// left out, where the system's reading would make it the broadcast address.
std::vector<Ipv4Address> ParseNameServers(std::string_view list);

}  // namespace tolvex
