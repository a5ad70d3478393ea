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

// A cell's name is its table's entry, its column's number and its row's key. So this is the cell of
// the same row in another column.
MibName InColumn(MibName cell, const MibName& entry, uint32_t column) {
  cell[entry.size()] = column;
  return cell;
}

// The rows of a table, each with the given columns, as far as the first of them goes. A cell that
// the agent lacks, as some do for an interface without a physical address, is left empty.
template <size_t N>
std::vector<std::array<MibBinding, N>> WalkTable(MibAgent& agent, const MibName& entry,
                                                 const uint32_t (&columns)[N]) {
  MibName first_column = entry;
  first_column.push_back(columns[0]);
  std::vector<std::array<MibBinding, N>> rows;
  for (MibName previous = first_column;;) {
    std::array<MibBinding, N> row;
    for (size_t i = 0; i < N; ++i) row[i].name = InColumn(previous, entry, columns[i]);
    // An agent that stands still would be asked for ever.
    if (!agent.getNext(row) || !IsWithin(row[0].name, first_column) || row[0].name == previous) {
      return rows;
    }
    previous = row[0].name;
    for (size_t i = 1; i < N; ++i) {
      if (row[i].name != InColumn(previous, entry, columns[i])) row[i] = {};
    }
    rows.push_back(std::move(row));
  }
}

Ipv4Address AddressIn(const MibBinding& binding) {
  ByteReader reader(binding.bytes);
  return ReadIpv4Address(reader);
}

InterfaceRecord* FindInterface(InterfaceTable& table, const MibBinding& index) {
  const auto found = std::ranges::find(table, index.number, &InterfaceRecord::index);
  return found == table.end() ? nullptr : &*found;
}

// Nothing when the agent answers with some other object.
std::optional<size_t> QueryIfNumber(MibAgent& agent) {
  const MibName name = Mib2Name({2, 1});
  MibBinding count[] = {{name}};
  if (!agent.getNext(count) || !IsWithin(count[0].name, name)) return std::nullopt;
  return std::max(count[0].number, 0);
}

void WalkIfTable(MibAgent& agent, InterfaceTable& table) {
  for (const auto& [index, description, type, speed, physical_address, status] :
       WalkTable(agent, Mib2Name({2, 2, 1}), {1, 2, 3, 5, 6, 8})) {
    InterfaceRecord& record = table.emplace_back();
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
  InterfaceTable table;
  WalkIfTable(agent, table);
  table.resize(QueryIfNumber(agent).value_or(table.size()));
  WalkIpAddrTable(agent, table);
  WalkIpRouteTable(agent, table);
  return table;
}

}  // namespace tolvex
