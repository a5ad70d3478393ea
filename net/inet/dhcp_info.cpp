#include "net/inet/dhcp_info.h"

#include <algorithm>

namespace tolvex {

std::vector<Ipv4Address> DnsServersInDhcpInfo(ByteSpan block) {
  constexpr size_t kFirstAdapterOffset = 32;
  constexpr size_t kAdapterSize = 44;
  constexpr size_t kMaxServers = 64;

  std::vector<Ipv4Address> servers;
  ByteReader reader(block);
  const uint32_t adapter_count = reader.u32();
  reader.seek(kFirstAdapterOffset);
  for (uint32_t i = 0; i < adapter_count && !reader.atEnd(); ++i) {
    ByteReader adapter(reader.bytesUpTo(kAdapterSize));
    const uint32_t list_size = adapter.u32();
    ByteReader at_list(block);
    at_list.seek(adapter.u32());
    ByteReader list(at_list.bytes(list_size));
    while (adapter.ok() && list.remaining() >= sizeof(Ipv4Address) &&
           servers.size() < kMaxServers) {
      const Ipv4Address server = ReadIpv4Address(list);
      if (std::ranges::count(servers, server) == 0) servers.push_back(server);
    }
  }
  return servers;
}

}  // namespace tolvex
