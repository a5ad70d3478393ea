#include <doctest/doctest.h>

#include <filesystem>

#include "base/format.h"
#include "net/mime/header_fields.h"
#include "net/mime/mail_message.h"
#include "net/mime/mail_system.h"

namespace tolvex {
namespace {

using namespace std::string_literals;

// A file whose name ends in the given one, removed with the scope.
struct ScratchFile {
  ScratchFile(const char* name, std::string_view bytes) : path((folder / name).string()) {
    std::filesystem::create_directories(folder);
    REQUIRE(WriteWholeFile(path, AsBytes(bytes)));
  }
  ~ScratchFile() {
    std::filesystem::remove(path);
    std::error_code busy;
    std::filesystem::remove(folder, busy);
  }

  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / Format("tolvex-mime-%u", ProcessNumber());
  std::string path;
};

std::unique_ptr<MailMessage> Parsed(std::string_view raw) {
  auto mail = MailMessage::Create();
  REQUIRE(mail->assign(raw));
  return mail;
}

std::string Decoded(const MailMessage& mail, const std::optional<MimePart>& part) {
  return part ? mail.readDecodedPart(*part).value() : "(absent)";
}

// The message with its boundaries named B1, B2 ... in the order in which they first appear.
std::string WithPlainBoundaries(std::string raw) {
  size_t start;
  for (int number = 1; (start = raw.find("====_TOLVEX_MAIL_PART_")) != raw.npos; ++number) {
    const std::string boundary = raw.substr(start, raw.find("_====", start) + 5 - start);
    for (; start != raw.npos; start = raw.find(boundary)) {
      raw.replace(start, boundary.size(), Format("B%d", number));
    }
  }
  return raw;
}

// The content types and delimiters of a message, in order.
std::string Outline(MailMessage& mail) {
  const std::string raw = WithPlainBoundaries(mail.asText().value());
  std::string outline;
  for (size_t at = 0; at < raw.size(); at = raw.find('\n', at) + 1) {
    const std::string line = raw.substr(at, raw.find_first_of(";\r", at) - at);
    if (line.starts_with("Content-Type: ")) outline += line.substr(line.find('/') + 1) + ' ';
    if (line.starts_with("--")) outline += line.substr(2) + ' ';
  }
  return outline;
}

TEST_CASE("a header is found only at the start of a line, and is unfolded and decoded") {
  const auto mail = Parsed(
      "Delivered-To: wrong@x\r\nReply-To: reply@x\r\nTO: a@x,\r\n\tb@x \r\nCc: \r\n"
      "X-Priority: 1 (Highest)\r\nSubject: Re: =?iso-8859-1?Q?caf=E9?= ok\r\n\r\nFrom: body\r\n");
  CHECK(mail->headers().to == "a@x, b@x");
  CHECK(mail->headers().reply_to == "reply@x");
  CHECK(mail->headers().subject == "Re: caf\xE9 ok");
  CHECK(mail->headers().priority == 1);
  CHECK(!mail->headers().cc);
  CHECK(!mail->headers().from);
  CHECK(Parsed("To: no blank line")->headers().to == "no blank line");
  CHECK(Parsed("To: a\r\n\r\n")->headers().priority == 3);
}

TEST_CASE("a parameter is read with or without quotes") {
  const std::pair<const char*, std::optional<std::string>> kCases[] = {
      {"a; boundary=x y ; type=z", "x y"},   {"a; BOUNDARY = \"x;y\" z", "x;y"},
      {"boundary; boundary=\"open", "open"}, {"a;\r\n\tboundary=", ""},
      {"a; boundary", std::nullopt},
  };
  for (const auto& [value, expected] : kCases) {
    CHECK(ReadHeaderParameter("F: "s + value + "\r\n", "boundary", "F: ") == expected);
  }
}

TEST_CASE("parts from other mailers keep their last bytes, and a NUL hides nothing") {
  const auto mail = Parsed(
      "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
      "--b\r\nContent-Type: text/plain\r\n\r\nnul\0here\r\n--bx\r\n"
      "--b\r\nContent-Type: text/html\r\n\r\n"
      "--b\r\nContent-Type: image/png; name=i.png\r\nContent-ID: <a<b>\r\n\r\nxy\r\n\r\n"
      "--b\r\nContent-Disposition: attachment; filename=f\r\n"
      "Content-Transfer-Encoding: BASE64\r\n\r\nQUJD\r\n"
      "--b\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\na=00b\r\n"
      "--b\r\n\r\nno headers\r\n\r\nat all\r\n--b--"s);
  const MimeStructure& parts = mail->structure();
  CHECK(Decoded(*mail, parts.text) == "nul\0here\r\n--bx"s);
  CHECK(Decoded(*mail, parts.html) == "");
  REQUIRE(parts.html_items.size() == 1);
  CHECK(parts.html_items[0].itemName() == "i.png");
  CHECK(parts.html_items[0].contentId() == "a<b");
  CHECK(Decoded(*mail, parts.html_items[0]) == "xy");
  REQUIRE(parts.attachments.size() == 3);
  CHECK(parts.attachments[0].name == "f");
  CHECK(Decoded(*mail, parts.attachments[0]) == "ABC");
  CHECK(parts.attachments[1].name == "attachment 2");
  CHECK(parts.attachments[1].content_type == "application/octet-stream");
  CHECK(Decoded(*mail, parts.attachments[1]) == "a\0b"s);
  CHECK(Decoded(*mail, parts.attachments[2]) == "no headers\r\n\r\nat all");
}

TEST_CASE("what is malformed or nested too deeply is left out") {
  const auto nested = [](int depth) {
    std::string opening, closing;
    for (int i = 0; i < depth; ++i) {
      opening += Format("Content-Type: multipart/mixed; boundary=%d\r\n\r\n--%d\r\n", i, i);
    }
    for (int i = depth; i-- > 0;) closing += Format("\r\n--%d--", i);
    return opening + "A: b\r\n\r\nleaf" + closing;
  };
  const std::pair<std::string, size_t> kCases[] = {
      {"A: b\r\n\r\nno content type", 1},
      {"A: no header end\r\n", 0},
      {"Content-Type: multipart/mixed\r\n\r\n--b\r\n\r\nx\r\n--b--\r\n", 0},
      // A multipart type without its subtype is split all the same, into a text here.
      {"Content-Type: Multipart; boundary=b\r\n\r\n--b\r\nContent-Type: "
       "text/plain\r\n\r\nx\r\n--b--",
       0},
      {"Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\nx\r\n--b\r\n\r\nunclosed", 1},
      {nested(20), 1},
      {nested(20000), 0},
  };
  for (const auto& [raw, count] : kCases)
    CHECK(ParseMimeStructure(raw).attachments.size() == count);
}

TEST_CASE("a message with every kind of part is written in full") {
  const ScratchFile item("i.gif", "GIF"), attachment("a.bin", "\0\xFF"s);
  const auto mail = MailMessage::Create();
  mail->changeHeaders() = {.to = "t@x", .subject = "Hi", .bcc = "b@x", .priority = 2};
  mail->addAttachment(attachment.path, "application/x");
  mail->addHtmlItem(item.path, "image/gif", "id\\1");
  mail->setText(&MimeStructure::html, "<p>\r\n");
  mail->setText(&MimeStructure::text, "a=b");
  const size_t size_while_changed = mail->size();
  const std::string raw = mail->asText().value();
  CHECK(WithPlainBoundaries(raw) ==
        "From:  \r\nTo: t@x\r\nBCC: b@x\r\nSubject: =?iso-8859-1?B?SGk=?=\r\n"
        "MIME-Version: 1.0\r\nX-Mailer: Tolvex.Nuvel\r\nX-Priority: 2\r\n"
        "Content-Type: multipart/mixed;\r\n\tboundary=\"B1\"\r\n\r\n"
        "This is a multi-part message in MIME format.\r\n\r\n--B1\r\n"
        "Content-Type: multipart/related;\r\n\tboundary=\"B2\";\r\n"
        "\ttype=\"multipart/alternative\"\r\n\r\n--B2\r\n"
        "Content-Type: multipart/alternative;\r\n\tboundary=\"B3\"\r\n\r\n--B3\r\n"
        "Content-Type: text/plain; charset=\"iso-8859-1\"\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\na=3Db=\r\n\r\n--B3\r\n"
        "Content-Type: text/html; charset=\"iso-8859-1\"\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\n<p>\r\n\r\n--B3--\r\n\r\n--B2\r\n"
        "Content-Type: image/gif; name=\"i.gif\"\r\nContent-Transfer-Encoding: base64\r\n"
        "Content-ID: <id\\1>\r\n\r\nR0lG\r\n\r\n--B2--\r\n\r\n--B1\r\n"
        "Content-Type: application/x; name=\"a.bin\"\r\nContent-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment; filename=\"a.bin\"\r\n\r\nAP8=\r\n\r\n--B1--\r\n\r\n");
  CHECK(size_while_changed == doctest::Approx(raw.size()).epsilon(0.02));  // boundaries may differ
  CHECK(mail->size() == raw.size());
  CHECK(Parsed(raw)->asText() == raw);
}

TEST_CASE("the layout follows the parts as they come and go") {
  const auto mail = MailMessage::Create();
  mail->setText(&MimeStructure::text, "kept");
  CHECK(Outline(*mail) == "plain ");
  mail->addAttachment("no such file", "x/file");
  CHECK(Outline(*mail) == "mixed B1 plain B1 file B1-- ");
  CHECK(mail->structure().attachments.at(0).empty());
  mail->removePart(&MimeStructure::attachments, 0);
  CHECK(Outline(*mail) == "plain ");
  mail->addHtmlItem("no such file", "x/item", "id");
  CHECK(Outline(*mail) == "related B1 alternative B2 plain B2 html B2-- B1 item B1-- ");
  CHECK(Parsed(mail->asText().value())->structure().html_items.size() == 1);
  mail->setText(&MimeStructure::html, "<p>");
  mail->removePart(&MimeStructure::html_items, 0);
  CHECK(Outline(*mail) == "related B1 related B2 alternative B3 plain B3 html B3-- B2-- B1-- ");
  mail->setText(&MimeStructure::html, "");
  CHECK(Outline(*mail) == "plain ");
  CHECK(Decoded(*mail, mail->structure().text) == "kept");
}

TEST_CASE("a text reads back as it was set, but for a final CR LF") {
  const std::pair<std::string, std::string> kCases[] = {
      {"plain", "plain"}, {"line\r\n", "line"}, {"lf\n", "lf\n"}, {"a\n.\nb", "a\n.\nb"}};
  for (const auto& [text, expected] : kCases) {
    const auto mail = MailMessage::Create();
    mail->setText(&MimeStructure::text, text);
    CHECK(Decoded(*mail, mail->structure().text) == expected);
    CHECK(mail->asText()->find("\n.") == std::string::npos);

    mail->setText(&MimeStructure::html, "<p>");
    const auto loaded = Parsed(mail->asText().value());
    CHECK(Decoded(*loaded, loaded->structure().text) == expected);
  }
}

TEST_CASE("no value can add a header") {
  const std::string evil = "x\r\nEvil: 1\nEvil: 2\rEvil: 3";
  const auto mail = MailMessage::Create();
  mail->changeHeaders() = {evil, evil, evil, evil, evil, evil, evil};
  mail->addAttachment(evil, evil);
  mail->addHtmlItem(evil, evil, evil);
  const std::string raw = mail->asText().value();
  CHECK(raw.find("\nEvil") == std::string::npos);
  CHECK(raw.find("\rEvil") == std::string::npos);
  CHECK(Parsed(raw)->headers().to == "x  Evil: 1 Evil: 2 Evil: 3");
}

}  // namespace
}  // namespace tolvex
