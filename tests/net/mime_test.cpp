/*
 * Checks how mail messages are read, changed and written: header fields and their parameters,
 * address lists, line folding, and the split of a body into text, HTML, HTML items and
 * attachments. Many cases make a round trip: Parsed or MailMessage::Create gives a message,
 * changeHeaders, setText, addAttachment, addHtmlItem or removePart alters it, asText writes it,
 * and the result is parsed again and compared. A parsed part marks a range in its message, so
 * Decoded needs the message that the part came from. WithPlainBoundaries gives the varying
 * boundaries fixed names, so that written text can be compared with literals.
 */
#include <doctest/doctest.h>

#include <filesystem>

#include "base/ascii.h"
#include "base/file.h"
#include "base/format.h"
#include "net/mime/header_fields.h"
#include "net/mime/mail_message.h"
#include "net/mime/mail_system.h"
#include "tests/net/scripted_peer.h"

namespace tolvex {
namespace {

using namespace std::string_literals;

// A file whose name ends in the given one, removed with the scope.
struct FileOnDisk {
  FileOnDisk(const char* name, std::string_view bytes) : path((folder / name).string()) {
    std::filesystem::create_directories(folder);
    REQUIRE(WriteWholeFile(path, AsBytes(bytes)));
  }
  ~FileOnDisk() {
    std::filesystem::remove(path);
    std::error_code busy;
    // While another object's file is in the folder this remove fails, and the error code takes the
    // failure where the other overload would throw. The last object to go removes the folder.
    std::filesystem::remove(folder, busy);
  }

  // Must stay declared above path: members are initialised in that order, and the constructor
  // builds path from folder. The process number keeps runs at the same time apart.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / Format("tolvex-mime-%u", ProcessNumber());
  std::string path;
};

std::unique_ptr<MailMessage> Parsed(std::string_view raw) {
  auto mail = MailMessage::Create();
  REQUIRE(mail->assign(raw));
  return mail;
}

// "(absent)" tells a missing part from an empty one, which decodes to "". A plain MimePart
// converts to the optional, so entries of the lists can be passed as they are.
std::string Decoded(const MailMessage& mail, const std::optional<MimePart>& part) {
  return part ? mail.readDecodedPart(*part).value() : "(absent)";
}

// The message with its boundaries named B1, B2 ... in the order in which they first appear.
std::string WithPlainBoundaries(std::string raw) {
  size_t start;
  // Each round takes the first boundary still in its long form, so an outer multipart gets a lower
  // number than those inside it.
  for (int number = 1; (start = raw.find("====_TOLVEX_MAIL_PART_")) != raw.npos; ++number) {
    // The 5 is the length of the closing "_====", so the cut holds the whole boundary without the
    // quotes or dashes around it.
    const std::string boundary = raw.substr(start, raw.find("_====", start) + 5 - start);
    // Replaces the boundary in its header and in its delimiters alike. The search may begin at the
    // front again, since the short name does not contain the long one. It leaves start at npos,
    // and the outer condition sets it anew.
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
  // The text must end in a line feed: the last step then puts at on raw.size(), which ends the
  // loop.
  for (size_t at = 0; at < raw.size(); at = raw.find('\n', at) + 1) {
    // "Content-Type: multipart/mixed;" is cut to "mixed" and a closing "--B1--" to "B1--". A
    // folded boundary parameter starts its line with a tab, so it matches neither test.
    const std::string line = raw.substr(at, raw.find_first_of(";\r", at) - at);
    if (line.starts_with("Content-Type: ")) outline += line.substr(line.find('/') + 1) + ' ';
    if (line.starts_with("--")) outline += line.substr(2) + ' ';
  }
  return outline;
}

TEST_CASE("a header is found only at the start of a line, and is unfolded and decoded") {
  // Delivered-To and Reply-To both contain "To:" ahead of the real field, which is in capitals,
  // and the From line stands after the blank line, where the body begins.
  const auto mail = Parsed(
      "Delivered-To: wrong@x\r\nReply-To: reply@x\r\nTO: a@x,\r\n\tb@x \r\nCc: \r\n"
      "X-Priority: 1 (Highest)\r\nSubject: Re: =?iso-8859-1?Q?caf=E9?= ok\r\n\r\nFrom: body\r\n");
  // The line break and the tab after it become one blank, and the blank at the end goes.
  CHECK(mail->headers().to == "a@x, b@x");
  CHECK(mail->headers().reply_to == "reply@x");
  CHECK(mail->headers().subject == "Re: caf\xE9 ok");
  CHECK(mail->headers().priority == 1);
  // A field with nothing but blanks reads as absent, the same as one that is not there.
  CHECK(!mail->headers().cc);
  CHECK(!mail->headers().from);
  CHECK(Parsed("To: no blank line")->headers().to == "no blank line");
  // 3 is the priority of a message without the field.
  CHECK(Parsed("To: a\r\n\r\n")->headers().priority == 3);
}

TEST_CASE("a parameter is read with or without quotes, whole or in the pieces of RFC 2231") {
  // An absent parameter is nullopt, an empty one "". The form with a star wins over the plain one.
  // Pieces are joined by number up to the first gap: 1=b, 0=a, 3=d gives "ab". They are joined
  // before the charset is applied, as %C3 and %A9 in two pieces make the one character \xE9. An
  // escape cut short, like %4, stays as it is.
  const std::pair<const char*, std::optional<std::string>> kCases[] = {
      {"a; boundary=x y ; type=z", "x y"},
      {"a; BOUNDARY = \"x;y\" z", "x;y"},
      {"boundary; boundary=\"open", "open"},
      {"a;\r\n\tboundary=", ""},
      {"a; boundary", std::nullopt},
      {"a; xboundary=x; boundaryx=y", std::nullopt},
      {"a; boundary=\"q\\\"b\\\\\"", "q\"b\\"},
      {"a; boundary*=utf-8''r%C3%A9sum%C3%A9.pdf", "r\xE9sum\xE9.pdf"},
      {"a; boundary=\"plain\"; boundary*=iso-8859-1'fr'%E9%4", "\xE9%4"},
      {"a; boundary*0*=UTF-8''%C3; boundary*1*=%A9; boundary*2=\" x\"", "\xE9 x"},
      {"a; boundary*1=b; boundary*0=a; boundary*3=d", "ab"},
      {"a; boundary*=''%41", "A"},
  };
  for (const auto& [value, expected] : kCases) {
    CHECK(ReadHeaderParameter("F: "s + value + "\r\n", "boundary", "F: ") == expected);
  }
  CHECK(ReadHeaderValue("F: text/html \t; charset=x\r\n", "F: ") == "text/html");
}

TEST_CASE("a list of addresses is split where a comma stands alone") {
  // Commas within quotes, angle brackets or parentheses do not split, and the empty entries left
  // by the two commas at the end are dropped.
  CHECK(SplitAddressList(" a@x,b@x , \"Doe, J.\" <d@x>, <e,f@x>, g@x (G, H),, ") ==
        std::vector<std::string_view>{"a@x", "b@x", "\"Doe, J.\" <d@x>", "<e,f@x>", "g@x (G, H)"});
  // Angle brackets count only outside quotes and comments, so "a <b>" here and (see <h@x>) below
  // give no address. Likewise a parenthesis within quotes opens no comment, and an escaped one
  // closes none.
  CHECK(AddressOf("\"a <b>\" <c@x>") == "c@x");
  CHECK(AddressOf(" g@x (G (H)) ") == "g@x");
  CHECK(AddressOf("g@x (see <h@x>)") == "g@x");
  CHECK(AddressOf("\"a (b\" <c@x> (\\) d)") == "c@x");
  // The names of groups stay in the list that a header shows.
  CHECK(SplitAddressList("G: a@x, b@x;") == std::vector<std::string_view>{"G: a@x", "b@x;"});
}

TEST_CASE("a header line is folded at blanks, and only as a last resort elsewhere") {
  // 40 times 5 plus 3 makes 203 characters, enough for several lines with blanks to fold at. The
  // token of 1200 has no blank and is longer than any line may be.
  const std::string words = Repeated("word ", 40) + "end";
  const std::string token = std::string(1200, 'x');
  for (const std::string& value : {words, "a " + token + " b", std::string(" \t ") + words}) {
    const std::string folded = FoldHeaderLine("Subject: " + value);
    std::string unfolded;
    size_t longest = 0;
    for (const std::string_view line : SplitAtAny(folded, "\n")) {
      // A fold puts CR LF before a blank that is already there, so joining the lines without their
      // CR LF gives back the value.
      const std::string_view text = line.substr(0, line.find('\r'));
      longest = std::max(longest, text.size());
      // A line of blanks alone could be taken for the end of the headers. The value with blanks in
      // front tempts the folding to leave one right after the name.
      CHECK(text.find_first_not_of(" \t") != std::string_view::npos);
      unfolded += text;
    }
    // 78 and 998 are the line lengths that the mail standard recommends and demands, without the
    // CR LF. The plain words must keep to the first, and the two harder values only to the second.
    CHECK(longest <= (value == words ? 78 : 998));
    if (value != words) continue;
    CHECK(unfolded == "Subject: " + value);
    // The first line is filled, not broken right after the field name.
    CHECK(folded.starts_with("Subject: word word"));
  }
  CHECK(FoldHeaderLine("To: short") == "To: short");
}

TEST_CASE("parts from other mailers keep every byte up to the delimiter's own CR LF") {
  // The s at the end of the literal makes it a std::string with its length; as a plain C string
  // the message would end at the first NUL.
  const auto mail = Parsed(
      "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
      "--b\r\nContent-Type: text/plain\r\n\r\nnul\0here\r\n--bx\r\n\r\n"
      "--b \t\r\nContent-Type: text/html ; charset=utf-8\r\n\r\n"
      "--b\r\nContent-Type: image/png; name=i.png\r\nContent-ID: <a<b>\r\n\r\nxy\r\n\r\n"
      "--b\r\nContent-Disposition: attachment ; filename=f\r\n"
      "Content-Transfer-Encoding: BASE64\r\n\r\nQUJD\r\n"
      "--b\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\na=00b\r\n"
      "--b\r\nContent-Type: text/plain; name=\"=?utf-8?Q?caf=C3=A9?= =?utf-8?B?4oKs?=\"\r\n"
      "Content-Transfer-Encoding: 7bit\r\n\r\nline1\r\nline2\r\n\r\n"
      "--b\r\nContent-Disposition: attachment; filename*=utf-8''r%C3%A9sum%C3%A9.pdf\r\n"
      "Content-Transfer-Encoding: binary\r\n\r\n\0\x01\x02\xFF\r\n"
      "--b\r\n\r\nno headers\r\n\r\nat all\r\n--b--"s);
  const MimeStructure& parts = mail->structure();
  // "--bx" only begins like the delimiter and stays in the text, while "--b" followed by blanks
  // does end the part. Of the two CR LF pairs before it, one belongs to the delimiter and one to
  // the text.
  CHECK(Decoded(*mail, parts.text) == "nul\0here\r\n--bx\r\n"s);
  CHECK(parts.html);
  // The blank line after the headers is followed at once by the delimiter, so one CR LF serves
  // both and the body is empty.
  CHECK(Decoded(*mail, parts.html) == "");
  // The image and the named text/plain part are both items: neither has a Content-Disposition, and
  // the place of the text is taken already.
  REQUIRE(parts.html_items.size() == 2);
  CHECK(parts.html_items[0].itemName() == "i.png");
  // Only the outer brackets go: <a<b> gives a<b.
  CHECK(parts.html_items[0].contentId() == "a<b");
  CHECK(Decoded(*mail, parts.html_items[0]) == "xy\r\n");
  // The blank between two neighbouring encoded words is dropped. The euro sign, three bytes in
  // UTF-8, becomes the single byte \x80 of windows-1252.
  CHECK(parts.html_items[1].name == "caf\xE9\x80");
  CHECK(Decoded(*mail, parts.html_items[1]) == "line1\r\nline2\r\n");
  REQUIRE(parts.attachments.size() == 4);
  CHECK(parts.attachments[0].name == "f");
  CHECK(Decoded(*mail, parts.attachments[0]) == "ABC");
  // An attachment without a name is given its place in the list, counted from 1, and without a
  // type it counts as application/octet-stream.
  CHECK(parts.attachments[1].name == "attachment 2");
  CHECK(parts.attachments[1].content_type == "application/octet-stream");
  CHECK(Decoded(*mail, parts.attachments[1]) == "a\0b"s);
  CHECK(parts.attachments[2].name == "r\xE9sum\xE9.pdf");
  CHECK(Decoded(*mail, parts.attachments[2]) == "\0\x01\x02\xFF"s);
  // A part may begin with the blank line and so have no headers. The next blank line is then part
  // of its body.
  CHECK(Decoded(*mail, parts.attachments[3]) == "no headers\r\n\r\nat all");
}

TEST_CASE("what is malformed or nested too deeply is left out, and an unclosed part kept") {
  // nested(2) opens boundary 0, then 1, holds one leaf, and closes 1 before 0. From 11 levels on,
  // "--1" is also the beginning of "--10", so a delimiter has to match as a whole.
  const auto nested = [](int depth) {
    std::string opening, closing;
    for (int i = 0; i < depth; ++i) {
      opening += Format("Content-Type: multipart/mixed; boundary=%d\r\n\r\n--%d\r\n", i, i);
    }
    for (int i = depth; i-- > 0;) closing += Format("\r\n--%d--", i);
    return opening + "A: b\r\n\r\nleaf" + closing;
  };
  // Each number is the count of attachments alone. A part without a type is one, a text is not,
  // and a message without the end of its headers or a multipart without a boundary yields none.
  // The leaf is still found at 20 levels, and no longer at 20000.
  const std::pair<std::string, size_t> kCases[] = {
      {"A: b\r\n\r\nno content type", 1},
      {"A: no header end\r\n", 0},
      {"Content-Type: multipart/mixed\r\n\r\n--b\r\n\r\nx\r\n--b--\r\n", 0},
      // A multipart type without its subtype is split all the same, into a text here.
      {"Content-Type: Multipart; boundary=b\r\n\r\n--b\r\nContent-Type: "
       "text/plain\r\n\r\nx\r\n--b--",
       0},
      {"Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\nx\r\n--b\r\n\r\nunclosed", 2},
      {nested(20), 1},
      {nested(20000), 0},
  };
  for (const auto& [raw, count] : kCases)
    CHECK(ParseMimeStructure(raw).attachments.size() == count);
}

// As the earlier versions wrote it: two CR LF pairs after every body, and CR LF CR LF for none.
const std::string kEarlierVersion =
    "From:  \r\nTo: t@x\r\nSubject: =?iso-8859-1?B?SGk=?=\r\n"
    "MIME-Version: 1.0\r\nX-Mailer: Tolvex.Nuvel\r\nX-Priority: 2\r\n"
    "Content-Type: multipart/mixed;\r\n\tboundary=\"B1\"\r\n\r\n"
    "This is a multi-part message in MIME format.\r\n\r\n--B1\r\n"
    "Content-Type: multipart/related;\r\n\tboundary=\"B2\";\r\n"
    "\ttype=\"multipart/alternative\"\r\n\r\n--B2\r\n"
    "Content-Type: multipart/alternative;\r\n\tboundary=\"B3\"\r\n\r\n--B3\r\n"
    "Content-Type: text/plain; charset=\"iso-8859-1\"\r\n"
    "Content-Transfer-Encoding: binary\r\n\r\n\r\n\r\n--B3\r\n"
    "Content-Type: text/html; charset=\"iso-8859-1\"\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n\r\n<p>\r\n\r\n--B3--\r\n\r\n--B2\r\n"
    "Content-Type: image/gif; name=\"i.gif\"\r\nContent-Transfer-Encoding: base64\r\n"
    "Content-ID: <id\\1>\r\n\r\nR0lG\r\n\r\n--B2--\r\n\r\n--B1\r\n"
    "Content-Type: application/x; name=\"a.bin\"\r\nContent-Transfer-Encoding: base64\r\n"
    "Content-Disposition: attachment; filename=\"a.bin\"\r\n\r\nAP8=\r\n\r\n--B1--\r\n\r\n";

TEST_CASE("messages of the earlier versions read as they were meant") {
  const auto mail = Parsed(kEarlierVersion);
  const MimeStructure& parts = mail->structure();
  // Between the headers and the delimiter stands CR LF CR LF. One pair belongs to the delimiter,
  // and the one left over must not turn the missing text into an empty line.
  CHECK(parts.text->empty());
  CHECK(Decoded(*mail, parts.html) == "<p>\r\n");
  CHECK(Decoded(*mail, parts.html_items.at(0)) == "GIF");
  CHECK(Decoded(*mail, parts.attachments.at(0)) == "\0\xFF"s);

  const std::string single =
      "X-Mailer: Tolvex.Nuvel\r\nContent-Type: text/plain; charset=\"iso-8859-1\"\r\n"
      "Content-Transfer-Encoding: quoted-printable\r\n\r\nline=\r\n\r\n";
  // Another X-Mailer in front is enough to end the special reading. The final CR LF after the soft
  // break "=" is then text, where in a message of the earlier version it is dropped.
  const auto earlier = Parsed(single), other = Parsed("X-Mailer: other\r\n" + single);
  CHECK(Decoded(*earlier, earlier->structure().text) == "line");
  CHECK(Decoded(*other, other->structure().text) == "line\r\n");

  // Written anew, the message reads the same, here and in its own version's rules.
  mail->changeHeaders().subject = "again";
  const auto again = Parsed(mail->asText().value());
  CHECK(Decoded(*again, again->structure().html) == "<p>\r\n");
  CHECK(Decoded(*again, again->structure().attachments.at(0)) == "\0\xFF"s);
}

TEST_CASE("a message with every kind of part is written in full") {
  const FileOnDisk item("i.gif", "GIF"), attachment("a.bin", "\0\xFF"s);
  const auto mail = MailMessage::Create();
  // The fields not named here keep their defaults; the empty From is still written, as a line with
  // blanks.
  mail->changeHeaders() = {.to = "t@x", .subject = "Hi", .bcc = "b@x", .priority = 2};
  mail->addAttachment(attachment.path, "application/x");
  mail->addHtmlItem(item.path, "image/gif", "id\\1");
  mail->setText(&MimeStructure::html, "<p>\r\n");
  mail->setText(&MimeStructure::text, "a=b");
  // Taken before asText has written the message, so this is an estimate; after the writing size()
  // must be exact.
  const size_t size_while_changed = mail->size();
  const std::string raw = mail->asText().value();
  // The parts were added from the attachment to the text but are written the other way round:
  // mixed holds related, which holds alternative. "a=b" becomes "a=3Db=": the last "=" is a soft
  // break, which keeps the line end after it out of the text.
  CHECK(WithPlainBoundaries(raw) ==
        "From:  \r\nTo: t@x\r\nBCC: b@x\r\nSubject: =?windows-1252?B?SGk=?=\r\n"
        "MIME-Version: 1.0\r\nX-Mailer: Tolvex.Nuvel\r\nX-Nuvel-Bodies: exact\r\n"
        "X-Priority: 2\r\n"
        "Content-Type: multipart/mixed;\r\n\tboundary=\"B1\"\r\n\r\n"
        "This is a multi-part message in MIME format.\r\n--B1\r\n"
        "Content-Type: multipart/related;\r\n\tboundary=\"B2\";\r\n"
        "\ttype=\"multipart/alternative\"\r\n\r\n--B2\r\n"
        "Content-Type: multipart/alternative;\r\n\tboundary=\"B3\"\r\n\r\n--B3\r\n"
        "Content-Type: text/plain; charset=\"windows-1252\"\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\na=3Db=\r\n\r\n--B3\r\n"
        "Content-Type: text/html; charset=\"windows-1252\"\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\n<p>\r\n\r\n--B3--\r\n--B2\r\n"
        "Content-Type: image/gif; name=\"i.gif\"\r\nContent-Transfer-Encoding: base64\r\n"
        "Content-ID: <id\\1>\r\n\r\nR0lG\r\n\r\n--B2--\r\n--B1\r\n"
        "Content-Type: application/x; name=\"a.bin\"\r\nContent-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment; filename=\"a.bin\"\r\n\r\nAP8=\r\n\r\n--B1--\r\n");
  CHECK(size_while_changed == doctest::Approx(raw.size()).epsilon(0.02));  // boundaries may differ
  CHECK(mail->size() == raw.size());
  // A message that was only read gives back its very bytes.
  CHECK(Parsed(raw)->asText() == raw);
}

TEST_CASE("a part that was read is written back with its own headers and bytes, however often") {
  // The five parts differ in encoding and charset, and none is labelled the way a new part would
  // be. They become the text, the HTML and three attachments, in this order.
  const std::string kParts[] = {
      "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
      "Gr\xC3\xBC\xC3\x9F"
      "e\r\n",
      "Content-Type: text/html ; charset=\"utf-8\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
      "PHA+\r\n",
      "Content-Type: text/calendar; method=REQUEST; charset=UTF-8\r\n"
      "Content-Transfer-Encoding: quoted-printable\r\n\r\nBEGIN:VCALENDAR=\r\n",
      "Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: binary\r\n"
      "Content-Disposition: attachment;\r\n filename=\"x.bin\"\r\n\r\n\0\x01\x02\xFF"s,
      "Content-Type: text/csv\r\nContent-Transfer-Encoding: 7bit\r\n"
      "Content-Disposition: inline; filename=\"t.csv\"\r\n\r\na,b\r\n1,2\r\n",
  };
  std::string raw = "From: a@x\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\npreamble";
  // The CR LF before "--b" belongs to the delimiter, so a part that ends in its own CR LF must
  // keep it.
  for (const std::string& part : kParts) raw += "\r\n--b\r\n" + part;
  raw += "\r\n--b--\r\n";
  const auto mail = Parsed(raw);
  const auto bodies = [](const MailMessage& message) {
    const MimeStructure& parts = message.structure();
    std::vector<std::string> all = {Decoded(message, parts.text), Decoded(message, parts.html)};
    for (const MimePart& part : parts.attachments) all.push_back(Decoded(message, part));
    return all;
  };
  const auto expected = bodies(*mail);
  // Decoding undoes the transfer encoding but not the charset: the text keeps its UTF-8 bytes. The
  // line end after the base64 and the soft break after VCALENDAR are not part of the content.
  CHECK(expected == std::vector<std::string>{"Gr\xC3\xBC\xC3\x9F"
                                             "e\r\n",
                                             "<p>", "BEGIN:VCALENDAR", "\0\x01\x02\xFF"s,
                                             "a,b\r\n1,2\r\n"});
  // The same message is changed and written three times, so a byte gained or lost in one round
  // would show in the next.
  for (int cycle = 0; cycle < 3; ++cycle) {
    mail->changeHeaders().subject = Format("cycle %d", cycle);
    const std::string written = mail->asText().value();
    // Only an attachment that its own headers do not mark as one is marked anew.
    for (const std::string& part : kParts) {
      // The 2 keeps the CR LF of the last header and leaves out the blank line.
      const std::string headers = part.substr(0, part.find("\r\n\r\n") + 2);
      const std::string kept = WithoutHeaderField(headers, "Content-Disposition:");
      CHECK(written.find("\r\n" + kept) != std::string::npos);
    }
    // x.bin is marked as an attachment already and keeps even the fold in its header. t.csv was
    // inline, so its disposition is replaced while its name stays.
    CHECK(written.find("attachment;\r\n filename=\"x.bin\"") != std::string::npos);
    CHECK(written.find("Content-Disposition: attachment; filename=\"t.csv\"") != std::string::npos);
    CHECK(bodies(*Parsed(written)) == expected);
    // Written again by this version, a message of ours says once that its bodies are exact.
    const std::string again = Parsed(written)->asText().value();
    CHECK(again.find("\r\nX-Nuvel-Bodies: exact\r\n") != std::string::npos);
    CHECK(again.find("X-Nuvel-Bodies") == again.rfind("X-Nuvel-Bodies"));
  }

  // A single part keeps its own label too, and is the whole of the body.
  const auto single = Parsed("To: a@x\r\n" + kParts[0]);
  single->changeHeaders().to = "b@x";
  const std::string written = single->asText().value();
  // The CR LF at the end is the text's own; nothing may be added after it.
  CHECK(written.ends_with("\r\n" + kParts[0]));
  CHECK(written.find("charset=\"windows-1252\"") == std::string::npos);
}

TEST_CASE("a boundary never stands in a part, even one of ours written in the same tick") {
  // What this process would write as its boundaries for a second from now.
  std::string carried = "Content-Type: multipart/mixed; boundary=\"x\"\r\n\r\n";
  const unsigned now = Milliseconds();
  // A boundary is built from the process number, the tick and a serial number, so 1000 ticks with
  // three serials give 3000 delimiter lines to collide with.
  for (unsigned tick = now; tick < now + 1000; ++tick) {
    for (unsigned serial = 1; serial <= 3; ++serial) {
      carried += Format("--====_TOLVEX_MAIL_PART_%X.%X.%X_====\r\n", ProcessNumber(), tick, serial);
    }
  }
  const std::string raw =
      "From: a@x\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\n"
      "Content-Type: text/plain\r\n\r\nhello\r\n--b\r\nContent-Type: message/rfc822\r\n"
      "Content-Transfer-Encoding: 7bit\r\nContent-Disposition: attachment\r\n\r\n" +
      carried + "\r\n--b--\r\n";
  const auto mail = Parsed(raw);
  mail->changeHeaders().subject = "again";
  const auto again = Parsed(mail->asText().value());
  CHECK(Decoded(*again, again->structure().text) == "hello");
  REQUIRE(again->structure().attachments.size() == 1);
  // Had the writer used one of the carried boundaries, the attachment would be cut off at that
  // line.
  CHECK(Decoded(*again, again->structure().attachments[0]) == carried);
}

TEST_CASE("a second HTML part, which is the text, stays the text when written back") {
  const auto mail = Parsed(
      "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nContent-Type: text/html\r\n\r\none"
      "\r\n--b\r\nContent-Type: text/html\r\n\r\ntwo\r\n--b--\r\n");
  // The change comes at the end of a round, so the first one reads the message as it was given and
  // the second one reads it written anew.
  for (int cycle = 0; cycle < 2; ++cycle) {
    const auto again = Parsed(mail->asText().value());
    CHECK(Decoded(*again, again->structure().html) == "one");
    CHECK(Decoded(*again, again->structure().text) == "two");
    mail->changeHeaders().subject = "changed";
  }
}

TEST_CASE("headers are folded, and names that are not ASCII are written as encoded words") {
  std::string recipients;
  for (int i = 0; i < 40; ++i) recipients += Format("%sperson%d@example.test", i ? ", " : "", i);
  // The literal is split because \xDF would otherwise take the "e" after it as another hex digit.
  // At 7 characters a time the subject is 1050 long.
  const std::string subject = Repeated(
      "Gr\xFC\xDF"
      "e, ",
      150);
  const auto mail = MailMessage::Create();
  mail->changeHeaders() = {.from = "J\xFCrgen <j@x>",
                           .reply_to = "\"M\xFCller, H.\" <h@x>, plain <p@x>",
                           .to = recipients,
                           .subject = subject,
                           .cc = "\xE9t\xE9@x",
                           .date = std::string(1200, 'd')};
  // The file does not exist, yet the part is written, under the name that follows the last
  // backslash.
  mail->addAttachment("no such folder\\r\xE9sum\xE9.pdf", "application/pdf");
  const std::string raw = mail->asText().value();
  for (const std::string_view line : SplitAtAny(raw, "\n")) {
    const bool is_date = line.find("dddd") != std::string_view::npos;
    // The lines still hold their CR, so the limits are 78 and 998 plus one. The date has no blank
    // to fold at and gets the larger one.
    CHECK_MESSAGE(line.size() <= (is_date ? 999 : 79), line);
  }
  // Only the name is encoded; the address stays readable to the servers.
  CHECK(raw.find("From: =?windows-1252?B?SvxyZ2Vu?= <j@x>\r\n") != std::string::npos);
  CHECK(raw.find("name=\"=?windows-1252?B?culzdW3pLnBkZg==?=\"") != std::string::npos);
  const auto loaded = Parsed(raw);
  CHECK(loaded->headers().from == "J\xFCrgen <j@x>");
  CHECK(loaded->headers().reply_to == "\"M\xFCller, H.\" <h@x>, plain <p@x>");
  CHECK(loaded->headers().to == recipients);
  CHECK(loaded->headers().subject == subject);
  CHECK(loaded->headers().cc == "\xE9t\xE9@x");
  CHECK(loaded->structure().attachments.at(0).name == "r\xE9sum\xE9.pdf");
}

TEST_CASE("the layout follows the parts as they come and go") {
  const auto mail = MailMessage::Create();
  mail->setText(&MimeStructure::text, "kept");
  CHECK(Outline(*mail) == "plain ");
  mail->addAttachment("no such file", "x/file");
  // A file that cannot be read still has its place in the layout, as an empty part.
  CHECK(Outline(*mail) == "mixed B1 plain B1 file B1-- ");
  CHECK(mail->structure().attachments.at(0).empty());
  mail->removePart(&MimeStructure::attachments, 0);
  CHECK(Outline(*mail) == "plain ");
  mail->addHtmlItem("no such file", "x/item", "id");
  // An item brings in the HTML part that would show it, even though no HTML was set.
  CHECK(Outline(*mail) == "related B1 alternative B2 plain B2 html B2-- B1 item B1-- ");
  CHECK(Parsed(mail->asText().value())->structure().html_items.size() == 1);
  mail->setText(&MimeStructure::html, "<p>");
  mail->removePart(&MimeStructure::html_items, 0);
  // HTML without items keeps both outer levels, and with no attachments the outermost is related
  // instead of mixed.
  CHECK(Outline(*mail) == "related B1 related B2 alternative B3 plain B3 html B3-- B2-- B1-- ");
  mail->setText(&MimeStructure::html, "");
  // Setting an empty HTML removes it, and the single text needs no multipart any more.
  CHECK(Outline(*mail) == "plain ");
  CHECK(Decoded(*mail, mail->structure().text) == "kept");
}

TEST_CASE("a text reads back exactly as it was set") {
  // The endings matter here: none, CR LF, a bare LF, and blank lines alone must each survive as
  // they are.
  for (const std::string expected : {"plain", "line\r\n", "lf\n", "a\n.\nb", "\r\n\r\n"}) {
    const std::string text = expected;
    const auto mail = MailMessage::Create();
    mail->setText(&MimeStructure::text, text);
    CHECK(Decoded(*mail, mail->structure().text) == expected);
    // In SMTP a line with a lone dot ends the message, so the encoding must not leave a dot at the
    // start of a line.
    CHECK(mail->asText()->find("\n.") == std::string::npos);

    // The HTML turns the single part into a multipart, where a delimiter follows the text and must
    // not change its ending.
    mail->setText(&MimeStructure::html, "<p>");
    const auto loaded = Parsed(mail->asText().value());
    CHECK(Decoded(*loaded, loaded->structure().text) == expected);
  }
}

TEST_CASE("no value can add a header") {
  // Holds all three line ends: CR LF, LF alone and CR alone.
  const std::string evil = "x\r\nEvil: 1\nEvil: 2\rEvil: 3";
  const auto mail = MailMessage::Create();
  mail->changeHeaders() = {evil, evil, evil, evil, evil, evil, evil};
  mail->addAttachment(evil, evil);
  mail->addHtmlItem(evil, evil, evil);
  const std::string raw = mail->asText().value();
  CHECK(raw.find("\nEvil") == std::string::npos);
  CHECK(raw.find("\rEvil") == std::string::npos);
  // Each CR and each LF becomes one blank, so the CR LF after "x" leaves two.
  CHECK(Parsed(raw)->headers().to == "x  Evil: 1 Evil: 2 Evil: 3");
}

}  // namespace
}  // namespace tolvex
