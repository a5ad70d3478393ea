#include "net/inet/interface_table.h"

#include <algorithm>
#include <array>

namespace tolvex {
namespace {

constexpr size_t kMaxAddresses = 2;
constexpr size_t kMaxPhysicalAddressSize = 16;
constexpr size_t kMaxDescriptionLength = 255;

MibName Mib2Name(std::initializer_list<uint32_t> rest) {
  MibName name = {1, 3, 6, 1, 2, 1};
  for (const uint32_t number : rest) name.push_back(number);
  return name;
}

bool IsWithin(const MibName& name, const MibName& prefix) {
  return std::ranges::mismatch(prefix, name).in1 == prefix.end();
}

// The rows of a table, each with the given columns. The table ends where any column does.
template <size_t N>
std::vector<std::array<MibBinding, N>> WalkTable(MibAgent& agent, const MibName& entry,
                                                 const uint32_t (&column_numbers)[N]) {
  std::array<MibBinding, N> columns;
  for (size_t i = 0; i < N; ++i) {
    columns[i].name = entry;
    columns[i].name.push_back(column_numbers[i]);
  }
  const auto is_within = [](const MibBinding& cell, const MibBinding& column) {
    return IsWithin(cell.name, column.name);
  };
  std::vector<std::array<MibBinding, N>> rows;
  for (auto row = columns; agent.getNext(row) && std::ranges::equal(row, columns, is_within);) {
    // An agent that stands still would be asked for ever.
    if (!rows.empty() && row[0].name == rows.back()[0].name) break;
    rows.push_back(row);
  }
  return rows;
}

Ipv4Address AddressIn(const MibBinding& binding) {
  ByteReader reader(binding.bytes);
  return ReadIpv4Address(reader);
}

InterfaceRecord* FindInterface(InterfaceTable& table, const MibBinding& index) {
  const auto found = std::ranges::find(table, index.number, &InterfaceRecord::index);
  return found == table.end() ? nullptr : &*found;
}

size_t QueryIfNumber(MibAgent& agent) {
  MibBinding count[] = {{Mib2Name({2, 1})}};
  return agent.getNext(count) ? std::max(count[0].number, 0) : 0;
}

void WalkIfTable(MibAgent& agent, InterfaceTable& table) {
  const auto rows = WalkTable(agent, Mib2Name({2, 2, 1}), {1, 2, 3, 5, 6, 8});
  for (size_t i = 0; i < std::min(rows.size(), table.size()); ++i) {
    const auto& [index, description, type, speed, physical_address, status] = rows[i];
    InterfaceRecord& record = table[i];
    record.index = index.number;
    record.description = UpToNul(AsText(description.bytes)).substr(0, kMaxDescriptionLength);
    record.type = type.number;
    record.speed = speed.number;
    Append(record.physical_address,
           ByteReader(physical_address.bytes).bytesUpTo(kMaxPhysicalAddressSize));
    record.operational_status = status.number;
  }
}

void WalkIpAddrTable(MibAgent& agent, InterfaceTable& table) {
  for (const auto& [address, index, mask] : WalkTable(agent, Mib2Name({4, 20, 1}), {1, 2, 3})) {
    InterfaceRecord* record = FindInterface(table, index);
    if (!record || record->addresses.size() == kMaxAddresses) continue;
    record->addresses.push_back(AddressIn(address));
    record->masks.push_back(AddressIn(mask));
  }
}

void WalkIpRouteTable(MibAgent& agent, InterfaceTable& table) {
  constexpr Ipv4Address kDefaultRoute = {};
  for (const auto& [destination, index, hop] : WalkTable(agent, Mib2Name({4, 21, 1}), {1, 2, 7})) {
    InterfaceRecord* record = FindInterface(table, index);
    if (record && AddressIn(destination) == kDefaultRoute) record->gateway = AddressIn(hop);
  }
}

}  // namespace

std::string_view InterfaceRecord::typeName() const {
  constexpr std::pair<int32_t, std::string_view> kNames[] = {
      {1, "other"}, {6, "ethernet"},  {9, "token ring"}, {15, "fddi"},
      {23, "ppp"},  {24, "loopback"}, {28, "slip"},
  };
  for (const auto& [number, name] : kNames) {
    if (number == type) return name;
  }
  return "";
}

std::string InterfaceRecord::physicalAddressText() const {
  std::string text;
  for (const uint8_t byte : physical_address) {
    if (!text.empty()) text += '-';
    text += Format("%02X", byte);
  }
  return text;
}

InterfaceTable ReadInterfaceTable(MibAgent& agent) {
  InterfaceTable table(QueryIfNumber(agent));
  WalkIfTable(agent, table);
  WalkIpAddrTable(agent, table);
  WalkIpRouteTable(agent, table);
  return table;
}

}  // namespace tolvex
