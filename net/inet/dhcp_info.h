// The block in which the DHCP driver of Windows 9x describes its adapters.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "net/inet/ipv4_address.h"

namespace tolvex {

// The DNS servers of all adapters, each once and 64 at most. Lists outside the block are skipped.
std::vector<Ipv4Address> DnsServersInDhcpInfo(ByteSpan block);

}  // namespace tolvex
