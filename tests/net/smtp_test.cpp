#include "net/mail/smtp.h"

#include <doctest/doctest.h>

#include "tests/net/scripted_peer.h"

namespace tolvex {
namespace {

using Texts = std::vector<std::string>;

const std::string kGreeted = "220 hi\r\n250 ok\r\n";
const std::string kAccepts = "250 from\r\n250 to\r\n354 go\r\n250 queued\r\n221 bye\r\n";
const std::string kEnvelope = "MAIL FROM:<f@x>\r\nRCPT TO:<t@x>\r\nDATA\r\n";

bool Send(ScriptedPeer& peer, std::string message, std::optional<MailLogin> login = {}) {
  return SmtpSendMail(peer.connect(), {"me", login, {"f@x", {"t@x"}}, message}, peer.reporter());
}

TEST_CASE("a delivery reports every step, wherever the replies are split") {
  for (size_t piece_size = 1; piece_size < 80; ++piece_size) {
    ScriptedPeer peer = {"220 hi\r\n250-a\r\n250 b\r\n250\r\n550 no\r\n354 go\r\n250 ok\r\n",
                         piece_size};
    CHECK(Send(peer, "A: b\r\n\r\nend"));
    CHECK(peer.heard == "EHLO me\r\n" + kEnvelope + "A: b\r\n\r\nend\r\n.\r\nQUIT\r\n");
    CHECK(peer.reports == Texts{"1 220 hi\r\n", "2 EHLO me\r\n", "1 250-a\r\n250 b\r\n",
                                "2 MAIL FROM:<f@x>\r\n", "1 250\r\n", "2 RCPT TO:<t@x>\r\n",
                                "1 550 no\r\n", "2 DATA\r\n", "1 354 go\r\n", "3 6", "3 2", "3 5",
                                "3 0", "2 .\r\n", "1 250 ok\r\n", "2 QUIT\r\n", "0 hung up"});
  }
}

// The CRAM-MD5 exchange is the example of RFC 2195.
TEST_CASE("the best login on offer is used, and its secret is never reported") {
  struct Case {
    std::string offer, replies, sent, masked;
  };
  const Case kCases[] = {
      {"250-x\r\n250 AUTH PLAIN LOGIN cram-md5\r\n",
       "334 PDE4OTYuNjk3MTcwOTUyQHBvc3RvZmZpY2UucmVzdG9uLm1jaS5uZXQ+\r\n235 ok\r\n",
       "AUTH CRAM-MD5\r\ndGltIGI5MTNhNjAyYzdlZGE3YTQ5NWI0ZTZlNzMzNGQzODkw\r\n",
       "AUTH CRAM-MD5\r\n********\r\n"},
      {"250-AUTH=PLAIN LOGIN\r\n250 x\r\n", "334 \r\n334 \r\n235 ok\r\n",
       "AUTH LOGIN\r\ndGlt\r\ndGFuc3RhYWZ0YW5zdGFhZg==\r\n", "AUTH LOGIN\r\ndGlt\r\n********\r\n"},
      {"250 AUTH PLAIN\r\n", "235 ok\r\n", "AUTH PLAIN AHRpbQB0YW5zdGFhZnRhbnN0YWFm\r\n",
       "AUTH PLAIN ********\r\n"},
      {"250 not 250 AUTH PLAIN\r\n", "", "", ""},
      {"502 what\r\n", "250 AUTH PLAIN\r\n", "HELO me\r\n", "HELO me\r\n"},
  };
  for (const Case& c : kCases) {
    ScriptedPeer peer = {"220 hi\r\n" + c.offer + c.replies + kAccepts};
    CHECK(Send(peer, "", MailLogin{"tim", "tanstaaftanstaaf"}));
    CHECK(peer.heard == "EHLO me\r\n" + c.sent + kEnvelope + ".\r\nQUIT\r\n");
    std::string commands;
    for (const std::string& report : peer.reports) commands += report[0] == '2' ? &report[2] : "";
    CHECK(commands == "EHLO me\r\n" + c.masked + kEnvelope + ".\r\nQUIT\r\n");
  }
}

TEST_CASE("a key longer than a block is hashed first, as in RFC 2202") {
  CHECK(CramMd5Digest(std::string(80, '\xAA'),
                      "Test Using Larger Than Block-Size Key - Hash Key First") ==
        "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd");
}

TEST_CASE("the message travels with its dots protected and without its BCC header") {
  const std::string kLong = std::string(509, 'x') + ".dot" + std::string(504, 'y') + "\r\n";
  const std::pair<std::string, std::string> kCases[] = {
      {".\r\n..\r\na.\r\n", "..\r\n...\r\na.\r\n"},
      {kLong + ".next\r\n", kLong + "..next\r\n"},
      {std::string(508, 'x') + "\r\n.\r\n", std::string(508, 'x') + "\r\n..\r\n"},
      {"a\n.b\n.\r\nQUIT\r\n", "a\n.b\n..\r\nQUIT\r\n"},
      {"To: a\r\nBcc: b,\r\n c\r\nBCC: d\r\nX: y\r\n z\r\n\r\nBCC: body\r\n",
       "To: a\r\nX: y\r\n z\r\n\r\nBCC: body\r\n"},
  };
  for (const auto& [message, sent] : kCases) {
    ScriptedPeer peer = {kGreeted + kAccepts};
    CHECK(Send(peer, message));
    CHECK(peer.heard == "EHLO me\r\n" + kEnvelope + sent + ".\r\nQUIT\r\n");
  }
}

TEST_CASE("a long reply is read to its end, and an endless one fails") {
  ScriptedPeer wordy = {"220 hi\r\n" + Repeated("250-more\r\n", 500) + "250 x\r\n" + kAccepts};
  CHECK(Send(wordy, ""));
  ScriptedPeer endless = {"220 hi\r\n" + Repeated("250-more\r\n", 110000) + "250 x\r\n" + kAccepts};
  CHECK(!Send(endless, ""));
  CHECK(endless.heard == "EHLO me\r\n");
}

TEST_CASE("a refusal, a dropped connection or a cancel ends the delivery") {
  const std::pair<std::string, std::string> kLastHeard[] = {
      {"220 hi\r\n250 AUTH LOGIN\r\n334 \r\n535 no\r\n" + kAccepts, "dQ==\r\n"},
      {kGreeted + "550 no\r\n" + kAccepts, "<f@x>\r\n"},
      {kGreeted + "250 a\r\n250 b\r\n554 no\r\n" + kAccepts, "DATA\r\n"},
      {kGreeted + "250 a\r\n250 b\r\n354 c\r\n552 no\r\n" + kAccepts, "\r\n.\r\n"},
      {kGreeted + "250 a\r\n250 b\r\n354 c\r\n250 cut sho", "\r\n.\r\n"},
  };
  for (const auto& [says, last_heard] : kLastHeard) {
    ScriptedPeer peer = {says};
    CHECK(!Send(peer, "x\r\n", MailLogin{"u", "p"}));
    CHECK(peer.heard.ends_with(last_heard));
  }
  ScriptedPeer peer = {kGreeted + kAccepts};
  CHECK(!SmtpSendMail(peer.connect(), {"me", {}, {"f@x", {"t@x"}}, "1\r\n2\r\n"},
                      [](MailEvent, std::string_view) { return false; }));
  CHECK(peer.heard.ends_with("DATA\r\n1\r\n"));
}

TEST_CASE("the envelope holds the bare address of the sender and of every recipient") {
  const auto envelope = MakeSmtpEnvelope({.from = "Ann <f@x>",
                                          .to = "a@x, b@y,\r\n B <c@x>, \"Doe, J.\" <d@x>,",
                                          .cc = "",
                                          .bcc = " <e@x> ,f@x (F, the boss)"});
  CHECK(envelope->sender == "f@x");
  CHECK(envelope->recipients == Texts{"a@x", "b@y", "c@x", "d@x", "e@x", "f@x"});
  CHECK(MakeSmtpEnvelope({.from = " f@x ", .to = "t@x"})->sender == "f@x");
  // Groups (RFC 5322, 3.4) give their mailboxes, and an empty one gives none.
  const auto grouped = MakeSmtpEnvelope({.from = "Senders: Ann <f@x>;",
                                         .to = "Team: a@x, \"B: b\" <b@x>; c@x, none:;",
                                         .cc = "d@x (see <e@x>), \"Smith (Sales\" <s@x>"});
  CHECK(grouped->sender == "f@x");
  CHECK(grouped->recipients == Texts{"a@x", "b@x", "c@x", "d@x", "s@x"});
  CHECK(!MakeSmtpEnvelope({.from = "f"}));
  CHECK(!MakeSmtpEnvelope({.from = "f\r\nRSET", .to = "t@x"}));
  CHECK(!MakeSmtpEnvelope({.from = "f", .to = "t@x\r\nRSET"}));
}

}  // namespace
}  // namespace tolvex
