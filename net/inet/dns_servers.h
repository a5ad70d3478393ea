// The DNS servers that the machine is set up to use.
#pragma once

#include <vector>

#include "net/inet/ipv4_address.h"

namespace tolvex {

// From the registry, in its order and with its repeats; on Windows 9x otherwise from DHCP.
std::vector<Ipv4Address> ConfiguredDnsServers();

}  // namespace tolvex
