/*
 * Tests the parsing and request building behind downloads, MX lookups, ping, DHCP servers and the
 * interface table, without a network. Record and Answer put DNS answers together byte by byte, and
 * live partners are replaced: by a scripted peer for DNS, by BusyNetwork with its own clock for
 * ping, and by StoredAgent with a sorted map for the interface table. Several cases give counts,
 * offsets or lengths that do not match the data.
 */
#include <doctest/doctest.h>

#include <deque>
#include <map>

#include "net/inet/dhcp_info.h"
#include "net/inet/download_url.h"
#include "net/inet/echo.h"
#include "net/inet/interface_table.h"
#include "net/inet/mx_lookup.h"
#include "tests/net/scripted_peer.h"

namespace tolvex {
namespace {

using namespace std::string_literals;
using Addresses = std::vector<Ipv4Address>;
using MxRecords = std::vector<MxRecord>;

// The question's name, ab.cd, is at offset 12, and the first record's data at offset 35.
const std::string kQuestion = "\2ab\2cd\0\0\x0F\0\1"s;

std::string Record(char type, const std::string& data) {
  // The owner name is a pointer to offset 12; then come the type, class 1, a zero lifetime and the
  // data's length, high byte first. These take 12 bytes, so after a header of 12 and a question of
  // 11 the first data is at 35. The s suffix keeps the zero bytes in the literals.
  return "\xC0\x0C\0"s + type + "\0\1\0\0\0\0"s + char(data.size() >> 8) + char(data.size()) + data;
}

std::string Answer(char count, const std::string& records) {
  return "NV\x81\x80\0\1\0"s + count + "\0\0\0\0"s + kQuestion + records;
}

TEST_CASE("a download sends no control character and no fragment, and redirects stay with HTTP") {
  for (const char* url : {"http://a/b?c\r\nCookie: d", "http://a/\nb", "http://a/\tb",
                          "http://a/\x7F", "http://a/\x01", "\x1Fhttp://a/"}) {
    CHECK(HasControlCharacter(url));
  }
  CHECK(!HasControlCharacter("http://a/b c?d=\x80\xFF~"));
  CHECK(HasControlCharacter("http://a/\0b"s));

  CHECK(WithoutFragment("http://a/b?c#d#e") == "http://a/b?c");
  CHECK(WithoutFragment("http://a/b?c") == "http://a/b?c");
  CHECK(WithoutFragment("#") == "");

  struct Case {
    const char* from;
    const char* to;
    Redirect judgement;
  };
  const Case kCases[] = {
      {"http://a/", "http://b/", Redirect::kAllowed},
      {"http://a/", "HTTPS://b/", Redirect::kAllowed},
      {"https://a/", "https://b/", Redirect::kAllowed},
      {"https://a/", "http://b/", Redirect::kLeavesSecurity},
      {"HTTPS://a/", "Http://b/", Redirect::kLeavesSecurity},
      {"http://a/", "ftp://b/", Redirect::kLeavesHttp},
      {"http://a/", "file:///c:/boot.ini", Redirect::kLeavesHttp},
      {"https://a/", "javascript:alert(1)", Redirect::kLeavesHttp},
      {"http://a/", "httpx://b/", Redirect::kLeavesHttp},
      {"http://a/", "", Redirect::kLeavesHttp},
  };
  for (const Case& c : kCases) {
    CAPTURE(c.to);
    CHECK(JudgeRedirect(c.from, c.to) == c.judgement);
  }
}

// As WinINet sends them under Wine.
TEST_CASE("a download's request is WinINet's, with its cookies and credentials") {
  CHECK(HttpGetRequest({.path = "/x?y", .host = "127.0.0.1:39199"}) ==
        "GET /x?y HTTP/1.1\r\nAccept: */*\r\nHost: 127.0.0.1:39199\r\n"
        "User-Agent: TOLVEX Nuvel 1.0\r\n\r\n");
  // Only the space is escaped; an existing %20, the byte 0xE9, the quote and the angle brackets go
  // out as they are.
  CHECK(HttpGetRequest({.path = "/p%20q\xE9/r?b=c d\xE9\"<>", .host = "a"})
            .starts_with("GET /p%20q\xE9/r?b=c%20d\xE9\"<> HTTP/1.1\r\n"));
  CHECK(HttpGetRequest({.path = "/",
                        .host = "a",
                        .cookies = "a=1; b=2",
                        .authorization = BasicAuthorization("ann", "pw")}) ==
        "GET / HTTP/1.1\r\nAccept: */*\r\nHost: a\r\nUser-Agent: TOLVEX Nuvel 1.0\r\n"
        "Cookie: a=1; b=2\r\nAuthorization: Basic YW5uOnB3\r\n\r\n");

  using Challenges = std::vector<std::string_view>;
  CHECK(OffersBasicAuthentication(Challenges{"Basic realm=\"r\""}));
  CHECK(OffersBasicAuthentication(Challenges{"Negotiate", "Digest realm=\"a\", BASIC"}));
  CHECK(!OffersBasicAuthentication(Challenges{"Digest realm=\"basic\"", "Basically"}));
  CHECK(!OffersBasicAuthentication(Challenges{}));
}

TEST_CASE("an MX lookup follows pointers and skips records of other types") {
  // The alias record is skipped, but its data is used: mx points to offset 35, where alias points
  // on to offset 15, the cd of the question, which gives mx.alias.cd.
  const std::string answer =
      Answer(3, Record(5, "\5alias\xC0\x0F") + Record(15, "\xFF\xFF\2mx\xC0\x23") +
                    Record(15, "\0\5\1z\0"s));
  // A length of two bytes, high byte first, precedes the answer. The high byte is fixed at 0, so
  // the answer must stay below 256 bytes.
  ScriptedPeer peer = {"\0"s + char(answer.size()) + answer, 1};
  ScriptedTransport transport(peer);
  CHECK(LookupMx(transport, "ab.cd") == MxRecords{{65535, "mx.alias.cd"}, {5, "z"}});
  CHECK(peer.heard == "\0\x17NV\1\0\0\1\0\0\0\0\0\0"s + kQuestion);

  peer.says.pop_back();
  ScriptedTransport cut_short(peer);
  CHECK(LookupMx(cut_short, "ab.cd").empty());
}

TEST_CASE("a hostile DNS answer gives only what it really holds") {
  // The second pointer leads outside the answer, the third answer's record holds no name, and the
  // fourth claims nine records but has one and a stray byte. The 99 labels are cut to 85, since 85
  // * 3 = 255 characters.
  const std::pair<std::string, MxRecords> kCases[] = {
      {Answer(1, Record(15, "\0\1\1a\xC0\x25"s)), {{1, "a"}}},  // points at itself
      {Answer(1, Record(15, "\0\1\1a\xFF\xFF"s)), {}},
      {Answer(1, Record(15, "\0\1"s)), {}},
      {Answer(9, Record(15, "\0\1\1a\0"s) + "\xC0"), {{1, "a"}}},
      {Answer(1, Record(15, "\0\1"s + Repeated("\2aa", 99) + '\0')), {{1, Repeated("aa.", 85)}}},
  };
  for (const auto& [answer, records] : kCases) CHECK(ParseMxAnswer(AsBytes(answer)) == records);
}

// A packet arrives every 100 ms: those that are queued, and then the noise for ever.
struct BusyNetwork : EchoChannel {
  uint32_t milliseconds() override { return now; }
  bool send(ByteSpan request) override {
    sent.emplace_back(AsText(request));
    return sent.size() == 1;
  }
  std::optional<Bytes> receive(uint32_t) override {
    now += 100;
    // An IPv4 header of 20 bytes: lifetime 0x40, or 64, protocol 1 for ICMP, source 10.0.0.7. The
    // last queued packet is kept and repeated, and the queue must not be empty here.
    const std::string packet = "E\0\0\0\0\0\0\0\x40\1\0\0\x0A\0\0\7\0\0\0\0"s + queued.front();
    if (queued.size() > 1) queued.pop_front();
    return Bytes(packet.begin(), packet.end());
  }

  // Starts 256 ms before the 32-bit clock wraps, so the reply at 300 ms is timed across the wrap.
  uint32_t now = 0xFFFFFF00;
  std::deque<std::string> queued;
  std::vector<std::string> sent;
};

TEST_CASE("ping counts only its own replies, and other packets do not prolong the wait") {
  const std::string ours = "\0\0\0\0\x34\x12\0\0\0\xFF\xFF\xFF"s;
  const std::string theirs = "\0\0\0\0\x35\x12\0\0\0\xFF\xFF\xFF"s;
  BusyNetwork network;
  // An echo request, a reply one byte too short, the real reply at 300 ms, then replies with
  // another identifier without end.
  network.queued = {"\x08" + ours.substr(1), ours.substr(0, 11), ours, theirs};
  std::vector<std::string> reports;
  CHECK(ExchangeEchoes(network, 0x1234, 2, [&](PingEvent event, int value, std::string_view text) {
          reports.push_back(Format("%d %d ", static_cast<int>(event), value) + std::string(text));
        }) == 1);
  CHECK(reports ==
        std::vector<std::string>{"4 300 Reply from 10.0.0.7: bytes=32 time=300ms TTL=64 icmp_seq=0",
                                 "1 0 Destination host unreachable", "0 1000 Request timed out"});
  CHECK(network.now == 0xFFFFFF00 + 1300);
  // The 16-bit words without the checksum add up to 0x43010; the carry folds in to give 0x3014,
  // whose complement is 0xCFEB.
  CHECK(network.sent[0] ==
        "\x08\0\xCF\xEB\x34\x12\0\0\0\xFF\xFF\xFF !\"#$%&'()*+,-./0123456789:;<=>?"s);
}

TEST_CASE("the DHCP driver's DNS servers are merged, and lists outside its block are skipped") {
  Bytes block;
  const auto append = [&block](uint32_t first, uint32_t second, size_t size) {
    AppendLittleEndian(block, first);
    AppendLittleEndian(block, second);
    block.resize(block.size() + size - 8);
  };
  append(3, 0, 32);
  append(8, 164, 44);
  append(8, 0xFFFFFFFC, 44);
  append(8, 168, 44);
  Append(block, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9});
  CHECK(DnsServersInDhcpInfo(block) == Addresses{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 9, 9, 9}});
}

struct StoredAgent : MibAgent {
  // `entry` follows 1.3.6.1.2.1; a value's name is its column's number.
  void addRow(MibName entry, uint32_t row, std::vector<MibBinding> values) {
    for (MibBinding& value : values) {
      MibName name = {1, 3, 6, 1, 2, 1};
      // The column comes before the row, so in the sorted map a column's rows follow one another,
      // as getNext needs to walk down a column.
      for (const MibName& part : {entry, value.name, MibName{row}}) {
        for (const uint32_t number : part) name.push_back(number);
      }
      objects[name] = {name, value.number, value.bytes};
    }
  }

  bool getNext(std::span<MibBinding> bindings) override {
    for (MibBinding& binding : bindings) {
      const auto next = objects.upper_bound(binding.name);
      if (next == objects.end()) return false;
      binding = next->second;
    }
    return true;
  }

  std::map<MibName, MibBinding> objects;
};

TEST_CASE("an interface gets its first two addresses and its last default route") {
  StoredAgent agent;
  CHECK(ReadInterfaceTable(agent).empty());
  // Announces two interfaces while three rows follow, so index 11 must not appear in the table.
  agent.addRow({2}, 0, {{{1}, 2}});
  const Bytes mac = {0x00, 0x0C, 0x29, 0xAB, 0xCD, 0xEF};
  for (const int index : {7, 9, 11}) {
    agent.addRow({2, 2, 1}, index,
                 {{{1}, index},
                  {{2}, 0, {'n', 'i', 'c', 0}},
                  {{3}, index == 7 ? 71 : 6},
                  {{5}},
                  {{6}, 0, mac},
                  {{8}}});
  }
  // The next object in that column is then interface 9's address, which must not be given to 7.
  agent.objects.erase({1, 3, 6, 1, 2, 1, 2, 2, 1, 6, 7});  // the first has no physical address
  for (const uint8_t row : {1, 2, 3, 4}) {
    const int index = row == 1 ? 99 : 9;
    agent.addRow({4, 20, 1}, row, {{{1}, 0, {10, 0, 0, row}}, {{2}, index}, {{3}, 0, {255, row}}});
    agent.addRow({4, 21, 1}, row, {{{1}, 0, {row == 4, 0, 0, 0}}, {{2}, index}, {{7}, 0, {row}}});
  }

  const InterfaceTable table = ReadInterfaceTable(agent);
  REQUIRE(table.size() == 2);
  CHECK(table[0].typeName() == "");
  CHECK(table[0].physicalAddressText() == "");
  CHECK(!table[0].gateway);
  CHECK(table[1].typeName() == "ethernet");
  CHECK(table[1].description == "nic");
  CHECK(table[1].physicalAddressText() == "00-0C-29-AB-CD-EF");
  CHECK(table[1].addresses == Addresses{{10, 0, 0, 2}, {10, 0, 0, 3}});
  CHECK(table[1].masks == Addresses{{255, 2, 0, 0}, {255, 3, 0, 0}});
  CHECK(table[1].gateway == Ipv4Address{3, 0, 0, 0});
}

}  // namespace
}  // namespace tolvex
