// The machine's network interfaces, as an SNMP agent describes them in MIB-II (RFC 1213).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "net/inet/ipv4_address.h"

namespace tolvex {

using MibName = std::vector<uint32_t>;

// An object and its value, which is either a number or bytes.
struct MibBinding {
  MibName name;
  int32_t number = 0;
  Bytes bytes;
};

class MibAgent {
 public:
  virtual ~MibAgent() = default;

  // One GET-NEXT request: each binding becomes the object that follows it.
  virtual bool getNext(std::span<MibBinding> bindings) = 0;
};

struct InterfaceRecord {
  int32_t index = 0;
  int32_t type = 0;
  int32_t speed = 0;
  int32_t operational_status = 0;
  std::vector<Ipv4Address> addresses;  // the first two
  std::vector<Ipv4Address> masks;      // one for each address
  std::optional<Ipv4Address> gateway;
  Bytes physical_address;
  std::string description;

  // Such as "ethernet"; empty for a type without a name here.
  std::string_view typeName() const;

  // Such as "00-0C-29-AB-CD-EF".
  std::string physicalAddressText() const;
};

using InterfaceTable = std::vector<InterfaceRecord>;

InterfaceTable ReadInterfaceTable(MibAgent& agent);

}  // namespace tolvex
