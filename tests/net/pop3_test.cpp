#include "net/mail/pop3.h"

#include <doctest/doctest.h>

#include <functional>

#include "tests/net/scripted_peer.h"

namespace tolvex {
namespace {

TEST_CASE("every command gets its own reply, wherever the replies are split") {
  for (size_t piece_size = 1; piece_size < 60; ++piece_size) {
    ScriptedPeer peer = {
        "hello\r\n+OK\r\n+OK\r\n+OK 2 460\r\n+OK\r\n1 120\r\n3 340\r\n0 1\r\n.\r\n+OK 3 340\r\n"
        "+OK odd\r\n+OK\r\n1 a+OKb\r\n.\r\n+OK 1 id\r\n+OK\r\n..\r\n.\r.\r\n..x\r\n.\r\n"
        "+OK\r\n.\r\n-ERR gone\r\n+OK\r\n",
        piece_size};
    MailConnection connection = peer.connect();
    Pop3Session pop3(connection, peer.reporter());
    CHECK(pop3.open(MailLogin{"u", "p"}));
    CHECK(pop3.stat() == "2 460");
    CHECK(pop3.list() == std::map<int, int>{{1, 120}, {3, 340}});
    CHECK(pop3.list(3) == 340);
    CHECK(pop3.list(3) == 0);
    CHECK(pop3.uidl() == std::map<int, std::string>{{1, "a+OKb"}});
    CHECK(pop3.uidl(1) == "id");
    CHECK(pop3.retr(1) == ".\r\n\r.\r\n.x\r\n");
    CHECK(pop3.top(1, 0) == "");
    CHECK(!pop3.retr(2));
    CHECK(peer.reports.back() == "1 -ERR gone\r\n");
    CHECK(pop3.dele(1));
    CHECK(peer.heard ==
          "USER u\r\nPASS p\r\nSTAT\r\nLIST\r\nLIST 3\r\nLIST 3\r\nUIDL\r\nUIDL 1\r\nRETR 1\r\n"
          "TOP 1 0\r\nRETR 2\r\nDELE 1\r\n");
  }
}

TEST_CASE("a login that fails or would add a command closes the connection") {
  struct Case {
    std::string says;
    std::optional<MailLogin> login;
    std::string heard;
  };
  const Case kCases[] = {
      {"", std::nullopt, ""},
      {"+OK\r\n-ERR\r\n+OK\r\n", MailLogin{"u", "p"}, "USER u\r\n"},
      {"+OK\r\n+OK\r\n-ERR\r\n", MailLogin{"u", "p"}, "USER u\r\nPASS p\r\n"},
      {"+OK\r\n+OK\r\n+OK\r\n", MailLogin{"u\rDELE 1", "p"}, ""},
      {"+OK\r\n+OK\r\n+OK\r\n", MailLogin{"u", "p\nDELE 1"}, ""},
  };
  for (const Case& c : kCases) {
    ScriptedPeer peer = {c.says};
    MailConnection connection = peer.connect();
    CHECK(!Pop3Session(connection, peer.reporter()).open(c.login));
    CHECK(!connection.isOpen());
    CHECK(peer.heard == c.heard);
  }
}

TEST_CASE("a transfer reports its progress, and closes when it broke or was cancelled") {
  const std::string line = std::string(98, 'x') + "\r\n";
  ScriptedPeer peer = {"+OK\r\n" + Repeated(line, 12)};
  MailConnection dropped = peer.connect();
  CHECK(!Pop3Session(dropped, peer.reporter()).retr(1));
  CHECK(peer.reports == std::vector<std::string>{"3 1000", "3 1200", "0 hung up"});
  CHECK(!dropped.isOpen());

  peer.says += ".\r\n";
  MailConnection cancelled = peer.connect();
  CHECK(!Pop3Session(cancelled, [](MailEvent, std::string_view) { return false; }).retr(1));
  CHECK(!cancelled.isOpen());
}

TEST_CASE("a reply that comes too late is never taken for that of the next command") {
  const std::string logged_in = "+OK\r\n+OK\r\n+OK\r\n";
  struct Case {
    std::string in_time;
    std::string late;  // which the server then says again, as if to the next command
    std::function<bool(Pop3Session&)> call;
    std::string heard;
  };
  const Case kCases[] = {
      {"", "+OK\r\n", [](Pop3Session& pop3) { return pop3.dele(1); }, "DELE 1\r\n"},
      {"", "+OK 2 40\r\n", [](Pop3Session& pop3) { return pop3.stat().has_value(); }, "STAT\r\n"},
      {"", "+OK\r\nA: b\r\n.\r\n", [](Pop3Session& pop3) { return pop3.retr(1).has_value(); },
       "RETR 1\r\n"},
      {"+OK\r\n", "A: b\r\n.\r\n", [](Pop3Session& pop3) { return pop3.top(1, 0).has_value(); },
       "TOP 1 0\r\n"},
      {"+OK\r\n1 2\r\n", ".\r\n", [](Pop3Session& pop3) { return pop3.list().has_value(); },
       "LIST\r\n"},
  };
  for (const Case& c : kCases) {
    ScriptedPeer peer = {logged_in + c.in_time + c.late + c.in_time + c.late, 4096,
                         logged_in.size() + c.in_time.size()};
    MailConnection connection = peer.connect();
    Pop3Session pop3(connection, peer.reporter());
    REQUIRE(pop3.open(MailLogin{"u", "p"}));
    CHECK(!c.call(pop3));
    CHECK(!connection.isOpen());
    CHECK(peer.reports.back() == "0 hung up");
    CHECK(!pop3.noop());
    CHECK(!c.call(pop3));
    CHECK(peer.heard == "USER u\r\nPASS p\r\n" + c.heard);
  }
}

TEST_CASE("a reply without an end fails and closes") {
  ScriptedPeer listing = {"+OK\r\n" + Repeated(std::string(510, '1') + "\r\n", 33000) + ".\r\n"};
  ScriptedPeer line = {"+OK" + std::string(1 << 20, ' ') + "\r\n.\r\n"};
  for (ScriptedPeer* peer : {&listing, &line}) {
    MailConnection connection = peer->connect();
    CHECK(!Pop3Session(connection, peer->reporter()).list());
    CHECK(!connection.isOpen());
  }
}

}  // namespace
}  // namespace tolvex
