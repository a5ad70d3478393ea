#include <cstdlib>

#include "net/inet/name_servers.h"

// Every address that a list gives is read back the same from its dotted text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view list(reinterpret_cast<const char*>(data), size);
  for (const tolvex::Ipv4Address& address : tolvex::ParseNameServers(list)) {
    if (tolvex::ParseIpv4Address(tolvex::DottedText(address)) != address) std::abort();
  }
  return 0;
}
