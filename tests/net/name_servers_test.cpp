/*
 * Checks how one IPv4 address is read from text, and how a list of them is taken from a NameServer
 * value. Text that is no address gives nullopt when read alone, while in a list it is skipped and
 * the rest is kept.
 */
#include "net/inet/name_servers.h"

#include <doctest/doctest.h>

namespace tolvex {

// The expected addresses are Python's socket.inet_aton, which reads as inet_addr does.
TEST_CASE("an address is read as the system reads one") {
  using Address = std::optional<Ipv4Address>;
  // The last number fills the bytes that are left: in "1.2.65535" it covers two and becomes
  // 255.255, while 65536 no longer fits. A leading 0 means octal, so "010" is 8, "08" fails and
  // "0777" is 511, too large for a byte. The value is limited, not the count of digits.
  const struct {
    const char* text;
    Address address;
  } cases[] = {
      {"10.0.0.1", Ipv4Address{10, 0, 0, 1}},
      {"255.255.255.255", Ipv4Address{255, 255, 255, 255}},
      {"1.2.3", Ipv4Address{1, 2, 0, 3}},
      {"1.2", Ipv4Address{1, 0, 0, 2}},
      {"16909060", Ipv4Address{1, 2, 3, 4}},
      {"0x7f.1", Ipv4Address{127, 0, 0, 1}},
      {"0X7F.0.0.01", Ipv4Address{127, 0, 0, 1}},
      {"010.0.0.1", Ipv4Address{8, 0, 0, 1}},
      {"1.2.65535", Ipv4Address{1, 2, 255, 255}},
      {"1.16777215", Ipv4Address{1, 255, 255, 255}},
      {"4294967295", Ipv4Address{255, 255, 255, 255}},
      {"0xffffffff", Ipv4Address{255, 255, 255, 255}},
      {"00000000000000000000000012", Ipv4Address{0, 0, 0, 10}},
      {"1.2.3.0x10", Ipv4Address{1, 2, 3, 16}},
      {"0x0.0x0.0x0.0x0", Ipv4Address{0, 0, 0, 0}},
      {"08.1.1.1", std::nullopt},
      {"0x", std::nullopt},
      {"0x.1.1.1", std::nullopt},
      {"1.2.3.4.", std::nullopt},
      {"1..2", std::nullopt},
      {".1", std::nullopt},
      {"", std::nullopt},
      {"1.2.3.256", std::nullopt},
      {"1.2.65536", std::nullopt},
      {"1.16777216", std::nullopt},
      {"4294967296", std::nullopt},
      {"0x100000000", std::nullopt},
      {"1.2.3.4x", std::nullopt},
      {"a.b.c.d", std::nullopt},
      {"-1.2.3.4", std::nullopt},
      {"+1.2.3.4", std::nullopt},
      {"0777.0.0.1", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto& test : cases) {
    CAPTURE(test.text);
    CHECK(ParseIpv4Address(test.text) == test.address);
  }
}

TEST_CASE("a NameServer value lists the addresses between its separators") {
  using Servers = std::vector<Ipv4Address>;
  CHECK(ParseNameServers("10.0.0.1, 10.0.0.2") == Servers{{10, 0, 0, 1}, {10, 0, 0, 2}});
  // A run of separators yields no empty entry, and an address given twice is kept twice, in order.
  CHECK(ParseNameServers("\t10.0.0.1;;10.0.0.1 ") == Servers{{10, 0, 0, 1}, {10, 0, 0, 1}});
  CHECK(ParseNameServers("10.0.0.1;bogus,10.0.0.2") == Servers{{10, 0, 0, 1}, {10, 0, 0, 2}});
  // Five numbers are not cut down to the first four.
  CHECK(ParseNameServers("1.2.3.4.5").empty());
  CHECK(ParseNameServers(" ,; ").empty());
  CHECK(ParseNameServers("").empty());
}

}  // namespace tolvex
