"""Mail against messages that other programs made, compared part by part with Python's reader.

Both ways: what Mail reads of a message must be what Python's email package (email.policy.default)
reads of the same bytes, and after Mail has loaded a message, changed its headers and saved it,
Python must read every part of the saved file exactly as it read the original. A single byte that
differs fails, outside the cases listed in KNOWN_DIFFERENCES.

The messages come from Python's email package, made here with every part type, charset and transfer
encoding, and from the test data of an independent MIME library that Debian ships.
"""
import base64
import email
import email.policy
import email.utils
import io
import random
import re
import unittest
import urllib.parse
from email.generator import BytesGenerator
from email.message import EmailMessage
from pathlib import Path

from tests.net import servers
from tests.net.script_case import ScriptCase
from tests.support import projector, win32

LIBRARY_MESSAGES = Path("/usr/share/gocode/src/github.com/jhillyerd/enmime/testdata")
PYTHON_MESSAGES = Path("/usr/lib/python3.11/test/test_email/data")

# What a script sets, with the characters that code page 1252 has and ISO 8859-1 lacks.
WINDOWS_TEXT = "Grüße, café € – “quoted” Š ™"
# Groups (RFC 5322, 3.4), one of them empty, and a comment, all with such characters.
GROUPED = "Équipe: a@x.test, Jürgen <j@x.test>;, c@x.test (Jürgen), Leer “vide”:;"

# file name: why Mail and Python's reader part there, as the rules of Mail require. Python's reading
# of such a message is not compared, but what Python reads of Mail's copy still is.
KNOWN_DIFFERENCES = {
    "mail/erroneous.raw": "it has no blank line after its headers, so to Mail it has no body",
    "mail/qp-utf8-header-no-break.raw":
        "no blank line ends its headers: Mail reads them up to the first blank line, in a part",
    "low-quality/bad-header-wrap.raw":
        "a header line lacks its colon: Python ends the headers there, Mail reads on",
    "mail/mime-unquoted-tspecials-param.raw":
        "an unquoted name holds a '(': Python ends it there, Mail runs it to the ';'",
    "mail/mime-bad-content-transfer-encoding.raw":
        "a base64 body that is plain text: Mail's decoder skips what is outside the alphabet, "
        "Python's gives the text back",
    "mail/header-only.raw":
        "a multipart message that has no body holds no part for Mail, and one empty part for Python",
    "mail/mime-bad-8bit-filename.raw":
        "its file name stands in raw UTF-8 in the header, whose bytes Mail takes as ANSI text, as "
        "it does in every header",
}

# Python's own test messages that are malformed on purpose, where Mail keeps to its own rules.
KNOWN_DIFFERENCES.update({
    "msg_15.txt": "a multipart nested in one with the same boundary: Python keeps the inner one whole",
    "msg_17.txt": "a multipart with no delimiter: Mail leaves out what it cannot delimit",
    "msg_19.txt": "its first line is no header: Python takes the message as a body, Mail reads a "
                  "header block up to the first blank line",
    "msg_25.txt": "a multipart whose closing delimiter comes first: Python keeps it whole",
    "msg_27.txt": "a folded subject: Mail reads the TAB of its fold as a blank, Python keeps it",
    "msg_31.txt": "its boundary parameter differs from its delimiters: Mail finds no part",
    "msg_35.txt": "no blank line ends its headers, so to Mail it has no body",
    "msg_38.txt": "parts whose first line is no header, as in msg_19.txt",
    "msg_39.txt": "multiparts nested in one with the same boundary, as in msg_15.txt",
    "msg_41.txt": "a multipart without a boundary: Mail leaves out what it cannot delimit",
    "msg_42.txt": "the message in it is a multipart without parts, which Python writes back without "
                  "its closing delimiter when the test asks it for the message as it stands",
})

# Messages whose copy Python reads otherwise than the original, and why.
REWRITE_DIFFERENCES = {
    "mail/erroneous.raw": "Mail found no body in it, and so writes none",
    "mail/qp-utf8-header-no-break.raw": "Mail found no body in it, and so writes none",
    "mail/header-only.raw": "Mail found no part in it, and so writes none",
    "msg_15.txt": "Mail reads its parts otherwise, as above, and writes what it read",
    "msg_17.txt": "Mail found no part in it, and so writes none",
    "msg_19.txt": "Mail reads its parts otherwise, as above, and writes what it read",
    "msg_25.txt": "Mail found no part in it, and so writes none",
    "msg_31.txt": "Mail found no part in it, and so writes none",
    "msg_35.txt": "Mail found no body in it, and so writes none",
    "msg_38.txt": "Mail reads its parts otherwise, as above, and writes what it read",
    "msg_39.txt": "Mail reads its parts otherwise, as above, and writes what it read",
    "msg_41.txt": "Mail found no part in it, and so writes none",
}


# Each charset that Mail reads, with a text whose characters it shares with code page 1252, and
# the name of Python's codec for it.
CHARSET_TEXTS = {
    "us-ascii": ("plain text", "ascii"), "iso-8859-1": ("Grüße, café", "latin-1"),
    "iso-8859-2": ("Šárka Müller", "iso-8859-2"), "iso-8859-3": ("Ümit café", "iso-8859-3"),
    "iso-8859-4": ("Müller Š", "iso-8859-4"), "iso-8859-5": ("§ 5", "iso-8859-5"),
    "iso-8859-7": ("£ ©", "iso-8859-7"), "iso-8859-8-i": ("× ÷ £", "iso-8859-8"),
    "iso-8859-9": ("Müller café", "iso-8859-9"),
    "iso-8859-13": ("Müller ö Š", "iso-8859-13"), "iso-8859-15": ("€ Šš Žž Œœ Ÿ", "iso-8859-15"),
    "windows-874": ("€ …", "cp874"), "windows-1250": ("€ „Šárka“ ‰", "cp1250"),
    "windows-1251": ("€ „‰“ ™", "cp1251"), "windows-1252": (WINDOWS_TEXT, "cp1252"),
    "windows-1253": ("€ ‰ £", "cp1253"), "windows-1254": ("Müller € ‰", "cp1254"),
    "windows-1255": ("€ ‰ ×", "cp1255"), "windows-1256": ("€ é à", "cp1256"),
    "windows-1257": ("€ Müller ö", "cp1257"), "windows-1258": ("€ café", "cp1258"),
    "koi8-r": ("© °", "koi8-r"), "koi8-u": ("© °", "koi8-u"),
    "shift_jis": ("§×°± 12", "shift_jis"), "windows-31j": ("§×°± 12", "cp932"),
    "euc-jp": ("§×°± 12", "euc-jp"),
    "iso-2022-jp": ("§×°± 12", "iso-2022-jp"), "gb2312": ("§×°± 12", "gb2312"),
    "gbk": ("§×°± 12", "gbk"), "gb18030": ("é §×°±", "gb18030"), "big5": ("§×°± 12", "big5"),
    "ks_c_5601-1987": ("§×°± 12", "cp949"), "euc-kr": ("§×°± 12", "euc-kr"),
    "utf-8": (WINDOWS_TEXT, "utf-8"),
}


def ansi_bytes(text):
    """A script's text as the bytes of code page 1252, in which Wine maps its five gaps to C1."""
    return bytes(ord(c) if c in "\x81\x8d\x8f\x90\x9d" else c.encode("cp1252")[0] for c in text)


def unescape(text):
    """Undoes the script's escape(), which also writes %uXXXX."""
    return re.sub(r"%u([0-9A-F]{4})|%([0-9A-F]{2})",
                  lambda m: chr(int(m.group(1) or m.group(2), 16)), text)


def leaves(part):
    """The parts that Mail can hold, in order: message/rfc822 counts as one, as it does in Mail."""
    if part.get_content_maintype() == "multipart" and isinstance(part.get_payload(), list):
        for child in part.get_payload():
            yield from leaves(child)
    else:
        yield part


def parameter(part, header, name):
    field = part[header]
    value = field.params.get(name) if field is not None and hasattr(field, "params") else None
    return None if value is None else str(value)


def media_type(part):
    """The part's media type as it stands, which Python would replace when it is not valid."""
    raw = dict((name.lower(), value) for name, value in part.raw_items()).get("content-type")
    raw = re.sub(r"\r?\n", "", raw or "").replace("\t", " ").strip()
    return raw.split(";")[0].strip().lower() if raw else None


def body(part):
    """A part's body decoded; a message in a part as it stands, which Python takes apart."""
    if part.get_content_maintype() != "message":
        return part.get_payload(decode=True) or b""
    as_read = email.policy.default.clone(linesep="\r\n", refold_source="none",
                                         max_line_length=None)
    out = io.BytesIO()
    generator = BytesGenerator(out, mangle_from_=False, policy=as_read)
    report = part.get_content_type() == "message/delivery-status"
    for index, inner in enumerate(part.get_payload()):
        if index and not report:
            out.write(b"\r\n")
        generator.flatten(inner)
    # The fields of a report's last block end with a blank line, whose CR LF is the delimiter's.
    return out.getvalue()[:-2] if report else out.getvalue()


def outline(message):
    """What Mail should find, by its own rules of where a part goes, in Python's reading."""
    found = {"text": None, "html": None, "items": [], "attachments": []}
    for part in leaves(message):
        kind = media_type(part)
        is_inline = part.get_content_disposition() != "attachment"
        name = parameter(part, "Content-Type", "name")
        facts = {"type": kind if kind is not None else "application/octet-stream",
                 "charset": part.get_content_charset(),
                 "encoding": str(part.get("Content-Transfer-Encoding", "")).lower(),
                 "body": body(part)}
        if is_inline and found["html"] is None and kind == "text/html":
            found["html"] = facts
        elif is_inline and found["html"] is not None and name is not None:
            content_id = str(part.get("Content-ID", ""))
            content_id = content_id[content_id.find("<") + 1:]
            content_id = content_id[:content_id.rfind(">")] if ">" in content_id else content_id
            found["items"].append({**facts, "name": name, "id": content_id})
        elif is_inline and found["text"] is None and (kind or "").startswith("text/"):
            found["text"] = facts
        else:
            if name is None:
                name = parameter(part, "Content-Disposition", "filename")
            if name is None:
                name = "attachment %d" % (len(found["attachments"]) + 1)
            found["attachments"].append({**facts, "name": name})
    return found


def addresses(field, text):
    """The addresses of a header's text, as Python's reader parses them."""
    parsed = email.policy.default.header_factory(field, text)
    return [(a.display_name, a.addr_spec.lower()) for a in parsed.addresses]


def python_headers(message):
    """Python's reading of the headers that Mail decodes, where code page 1252 can hold them."""
    headers = {}
    for field, key in (("From", "from"), ("To", "to"), ("CC", "cc"), ("Reply-To", "replyTo"),
                       ("Subject", "subject"), ("Date", "date")):
        try:
            value = message[field]
        except ValueError:
            continue  # Python's reader fails on the header itself
        if value is None:
            headers[key] = None
            continue
        try:
            ansi_bytes(str(value))
        except (UnicodeEncodeError, IndexError):
            continue  # the script's headers are in the ANSI code page, which lacks its characters
        if hasattr(value, "addresses"):
            headers[key] = (field, [(a.display_name, a.addr_spec.lower()) for a in value.addresses])
        elif field == "Date" and value.datetime is not None:
            headers[key] = (field, value.datetime)
        else:
            headers[key] = str(value)
    return headers


def generated_messages():
    """Messages made by Python's email package, with every part type, charset and encoding."""
    rng = random.Random(16)
    texts = ["Section one\r\n", "no final line end", "line1\r\nline2\r\n", "",
             "dots\r\n.\r\n..two\r\ntrailing blanks   \r\n", "x" * 200 + "\r\n" + "y" * 90]
    binaries = [b"\x00\x01\x02\xff", bytes(range(256)), rng.randbytes(3000), b"line1\r\nline2\r\n"]
    charsets = {"us-ascii": "plain ASCII\r\n", "utf-8": "Grüße, café € ✓\r\n",
                "iso-8859-1": "Grüße, café\r\n", "windows-1252": WINDOWS_TEXT + "\r\n"}
    messages = {}

    def new(subject):
        message = EmailMessage(email.policy.SMTP)
        message["From"] = "Jürgen Groß <jurgen@x.test>"
        message["To"] = 'ann@x.test, "Doe, John" <john@x.test>'
        message["Subject"] = subject
        message["Date"] = "Tue, 29 Dec 2026 18:00:00 +0000"
        return message

    for number, text in enumerate(texts):
        for cte in ("7bit", "quoted-printable", "base64"):
            message = new(f"text {number} {cte}")
            message.set_content(text.encode(), "text", "plain", cte=cte)
            messages[f"single-{number}-{cte}"] = message
    for charset, text in charsets.items():
        for cte in ("8bit", "quoted-printable", "base64"):
            if charset == "us-ascii" and cte == "8bit":
                continue
            message = new("Ünïcödé subject that a mailer folds into several encoded words, "
                          "since it is long: " + text.strip() + " Größe" * 12)
            message.set_content(text.encode(charset), "text", "plain", cte=cte,
                                params={"charset": charset})
            message.add_alternative(f"<p>{text}</p>\r\n".encode(charset), "text", "html",
                                    cte=cte, params={"charset": charset})
            for index, data in enumerate(binaries):
                encoding = ("base64", "binary", "quoted-printable", "7bit")[index]
                maintype, subtype = (("application", "octet-stream"), ("application", "pdf"),
                                     ("image", "png"), ("text", "csv"))[index]
                message.add_attachment(data, maintype, subtype, cte=encoding,
                                       filename=("résumé.pdf", "plain.bin", "Größe €.png",
                                                 "table.csv")[index])
            messages[f"mixed-{charset}-{cte}"] = message
    related = new("related")
    related.set_content("see the picture\r\n")
    related.add_alternative("<img src='cid:logo'>\r\n", "html")
    related.get_payload(1).add_related(rng.randbytes(500), "image", "gif", cid="<logo@x>",
                                       disposition="inline", params={"name": "logo.gif"})
    calendar = "BEGIN:VCALENDAR\r\nMETHOD:REQUEST\r\nEND:VCALENDAR\r\n"
    related.add_attachment(calendar.encode(), "text", "calendar", params={"method": "REQUEST"},
                           cte="quoted-printable", disposition="inline")
    messages["related"] = related

    made = {name: message.as_bytes() for name, message in messages.items()}
    # A blank before the ';' of a media type and a disposition, as some mailers write.
    made["blank-before-semicolon"] = (
        made["mixed-utf-8-base64"]
        .replace(b"Content-Type: text/html; ", b"Content-Type: text/html ; ")
        .replace(b"Content-Disposition: attachment; ", b"Content-Disposition: attachment ; "))
    return made


def library_messages():
    """The test messages of an independent MIME library, with the CR LF line ends of the wire."""
    found = {}
    for path in sorted(LIBRARY_MESSAGES.glob("*/*.raw")):
        data = path.read_bytes().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
        found[str(path.relative_to(LIBRARY_MESSAGES))] = data
    if not found:
        raise unittest.SkipTest(f"{LIBRARY_MESSAGES} is missing: run tools/setup test")
    return found


def python_test_messages():
    """Python's own test messages, with the CR LF of the wire, and as Unix keeps them, LF alone."""
    found = {}
    for path in sorted(PYTHON_MESSAGES.glob("msg_*.txt")):
        data = path.read_bytes().replace(b"\r\n", b"\n")
        found[path.name] = data.replace(b"\n", b"\r\n")
        found[path.name + " with LF"] = data
    if not found:
        raise unittest.SkipTest(f"{PYTHON_MESSAGES} is missing: run tools/setup test")
    return found


DUMP = """
    function dump(mail, tag) {
      trace(tag + " from " + escape(mail.from));
      trace(tag + " to " + escape(mail.to));
      trace(tag + " cc " + escape(mail.cc));
      trace(tag + " replyTo " + escape(mail.replyTo));
      trace(tag + " subject " + escape(mail.subject));
      trace(tag + " date " + escape(mail.date));
      trace(tag + " text " + escape(mail.text));
      trace(tag + " html " + escape(mail.html));
      for (var i = 0; i < mail.htmlItemCount; i++) {
        trace(tag + " item " + escape(mail.getHtmlItemName(i)) + " " + escape(mail.getHtmlItemID(i)));
        mail.saveHtmlItem(i, folder + tag + ".item" + i);
      }
      for (var i = 0; i < mail.attachmentCount; i++) {
        trace(tag + " attachment " + escape(mail.getAttachmentName(i)) + " " +
              escape(mail.getAttachmentContentType(i)));
        mail.saveAttachment(i, folder + tag + ".attachment" + i);
      }
    }
"""


class MailInterchangeTest(ScriptCase):
    def readings(self, messages, change=""):
        """Mail's reading of each message, and the file that it saved after `change`."""
        names = {}
        for number, (name, data) in enumerate(messages.items()):
            names[f"m{number}"] = name
            self.write(f"m{number}.eml", data)
        folder = projector.quoted(win32.windows_path(self.folder) + "\\")
        trace = self.run_script(f"var folder = {folder};" + DUMP + f"""
            var tags = {list(names)};
            for (var n = 0; n < tags.length; n++) {{
              var mail = new Mail();
              mail.load(folder + tags[n] + ".eml");
              dump(mail, tags[n]);
              {change}
              mail.save(folder + tags[n] + ".saved");
            }}
            trace("done");
            """)
        self.assertEqual(trace[-1], "done")
        readings = {tag: {"items": [], "attachments": []} for tag in names}
        for line in trace[:-1]:
            tag, key, *values = line.split(" ")
            reading = readings[tag]
            if key in ("item", "attachment"):
                index = len(reading[key + "s"])
                saved = self.folder / f"{tag}.{key}{index}"
                reading[key + "s"].append({"name": unescape(values[0]), "extra": unescape(values[1]),
                                           "body": saved.read_bytes() if saved.exists() else b""})
            else:
                reading[key] = unescape(values[0])
        return {names[tag]: (reading, self.read(f"{tag}.saved")) for tag, reading in readings.items()}

    def check_reading(self, name, data, reading):
        message = email.message_from_bytes(data, policy=email.policy.default)
        expected = outline(message)
        for key, value in python_headers(message).items():
            got = reading[key]
            if isinstance(value, tuple) and value[0] == "Date":
                self.assertEqual(email.utils.parsedate_to_datetime(got), value[1], f"{name}: date")
            elif isinstance(value, tuple):
                self.assertEqual(addresses(value[0], got), value[1], f"{name}: {key}")
            else:
                self.assertEqual(got, value or "", f"{name}: {key}")
        for key in ("text", "html"):
            body = expected[key]["body"] if expected[key] else b""
            self.assertEqual(ansi_bytes(reading[key]), body, f"{name}: {key}")
        self.assertEqual([(i["name"], i["id"], i["body"]) for i in expected["items"]],
                         [(i["name"], i["extra"], i["body"]) for i in reading["items"]],
                         f"{name}: items")
        self.assertEqual([(a["name"], a["type"], a["body"]) for a in expected["attachments"]],
                         [(a["name"], a["extra"].lower(), a["body"])
                          for a in reading["attachments"]], f"{name}: attachments")

    def check_rewritten(self, name, before, saved):
        """Python reads each part of the saved message as it read it in the original."""
        after = outline(email.message_from_bytes(saved, policy=email.policy.default))
        drop_empty = lambda facts: facts if facts and facts["body"] else None  # noqa: E731
        for key in ("text", "html"):
            self.assertEqual(drop_empty(after[key]), drop_empty(before[key]), f"{name}: {key}")
        for key in ("items", "attachments"):
            self.assertEqual(after[key], before[key], f"{name}: {key}")

    def check_both_ways(self, messages):
        change = """
            mail.subject = "changed: " + mail.subject;
            mail.cc = "J\\xfcrgen Gro\\xdf <jurgen@x.test>";
        """
        for name, (reading, saved) in self.readings(messages, change).items():
            # A message with LF alone must read as its form on the wire does.
            wire_name = name.removesuffix(" with LF")
            wire = messages[wire_name]
            with self.subTest(name):
                if wire_name not in KNOWN_DIFFERENCES:
                    self.check_reading(name, wire, reading)
                if wire_name not in REWRITE_DIFFERENCES:
                    original = email.message_from_bytes(wire, policy=email.policy.default)
                    self.check_rewritten(name, outline(original), saved)
                rewritten = email.message_from_bytes(saved, policy=email.policy.default)
                self.assertEqual(str(rewritten["Subject"]), "changed: " + reading["subject"])
                self.assertEqual([(a.display_name, a.addr_spec) for a in rewritten["CC"].addresses],
                                 [("Jürgen Groß", "jurgen@x.test")])
                self.assertLessEqual(max(map(len, saved.split(b"\r\n\r\n")[0].split(b"\r\n"))), 78)

    def test_messages_that_python_made(self):
        self.check_both_ways(generated_messages())

    def test_messages_of_an_independent_library(self):
        self.check_both_ways(library_messages())

    def test_pythons_own_test_messages_with_either_line_end(self):
        self.check_both_ways(python_test_messages())

    def test_names_in_every_charset_split_anywhere_read_as_written(self):
        """Mailers split a character between two encoded words, or two pieces of an RFC 2231 name,
        so Mail joins their bytes before it reads them in their charset."""
        charsets = list(CHARSET_TEXTS)
        for number, charset in enumerate(charsets):
            text, codec = CHARSET_TEXTS[charset]
            data = text.encode(codec)
            halves = data[:len(data) // 2], data[len(data) // 2:]
            words = " ".join(f"=?{charset}?{kind}?{encode(half)}?="
                             for kind, encode, half in zip(
                                 "BQ", (lambda b: base64.b64encode(b).decode(),
                                        lambda b: "".join(f"={byte:02X}" for byte in b)), halves))
            pieces = [urllib.parse.quote_from_bytes(half) for half in halves]
            self.write(f"{number}.eml", (
                f"From: {words} <a@x.test>\r\nCC: b@x.test, {words}\r\n\t<c@x.test>\r\n"
                f"Subject: {words}\r\nContent-Type: application/octet-stream\r\n"
                f"Content-Disposition: attachment;\r\n filename*0*={charset}''{pieces[0]};\r\n"
                f" filename*1*={pieces[1]}\r\n\r\nbody\r\n").encode())
        folder = projector.quoted(win32.windows_path(self.folder) + "\\")
        lines = self.run_script(f"""
            for (var n = 0; n < {len(charsets)}; n++) {{
              var mail = new Mail();
              mail.load({folder} + n + ".eml");
              trace(escape([mail.from, mail.cc, mail.subject, mail.getAttachmentName(0)].join("|")));
            }}
            """)
        for charset, line in zip(charsets, lines):
            with self.subTest(charset):
                text = CHARSET_TEXTS[charset][0]
                quoted = f'"{text}"' if any(c in text for c in "(),.:;<>@[]") else text
                self.assertEqual(unescape(line), f"{quoted} <a@x.test>|b@x.test, {quoted} <c@x.test>|"
                                       f"{text}|{text}")
        self.assertEqual(len(lines), len(charsets))

    def test_what_a_script_sets_reaches_python_as_set(self):
        self.write("Größe €.bin", b"\x00\xff")
        picture = self.write("logo.gif", b"GIF89a")
        win32.write_registry(win32.HKEY_CLASSES_ROOT, ".gif", "Content Type", "image/gif")
        self.run_script(f"""
            var mail = new Mail();
            mail.from = {projector.quoted("Jürgen € <j@x.test>")};
            mail.to = {projector.quoted('"Müller, Hans" <h@x.test>, ann@x.test')};
            mail.replyTo = {projector.quoted("Šimon <s@x.test>")};
            mail.cc = {projector.quoted(GROUPED)};
            mail.subject = {projector.quoted(WINDOWS_TEXT * 8)};
            mail.text = {projector.quoted(WINDOWS_TEXT)};
            mail.html = {projector.quoted("<p>" + WINDOWS_TEXT + "</p>")};
            mail.addHtmlItem({picture}, "logo");
            mail.addAttachment({self.path("Größe €.bin")});
            mail.save({self.path("sent.eml")});
            """)
        saved = self.read("sent.eml")
        message = email.message_from_bytes(saved, policy=email.policy.default)
        self.assertEqual(message["From"].addresses[0].display_name, "Jürgen €")
        self.assertEqual([(a.display_name, a.addr_spec) for a in message["To"].addresses],
                         [("Müller, Hans", "h@x.test"), ("", "ann@x.test")])
        self.assertEqual(message["Reply-To"].addresses[0].display_name, "Šimon")
        self.assertEqual([(group.display_name, [(a.display_name, a.addr_spec) for a in group.addresses])
                          for group in message["CC"].groups],
                         [("Équipe", [("", "a@x.test"), ("Jürgen", "j@x.test")]),
                          (None, [("", "c@x.test")]), ("Leer “vide”", [])])
        self.assertTrue(saved.split(b"\r\n\r\n")[0].isascii())
        self.assertIn(b"c@x.test (=?windows-1252?", saved)
        self.assertEqual(str(message["Subject"]), WINDOWS_TEXT * 8)
        self.assertEqual([(part.get_content_type(), part.get_filename(), part.get_content())
                          for part in leaves(message)],
                         [("text/plain", None, WINDOWS_TEXT),
                          ("text/html", None, "<p>" + WINDOWS_TEXT + "</p>"),
                          ("image/gif", "logo.gif", b"GIF89a"),
                          ("application/octet-stream", "Größe €.bin", b"\x00\xff")])
        self.assertLessEqual(max(map(len, saved.split(b"\r\n"))), 78)

    def test_our_own_and_earlier_versions_messages_are_written_back_as_read(self):
        self.write("item.gif", b"GIF89a")
        text = projector.quoted(WINDOWS_TEXT + "\r\n")
        self.run_script(f"""
            var mail = new Mail();
            mail.from = "ann@x.test";
            mail.text = {text};
            mail.html = "<p>\\n";
            mail.addHtmlItem({self.path("item.gif")}, "item");
            mail.addAttachment({self.path("item.gif")});
            mail.save({self.path("ours.eml")});
            """)
        messages = {"ours": self.read("ours.eml")}
        # As the earlier versions wrote them, with two CR LF pairs after every body.
        messages["earlier"] = (
            b"From: ann@x.test\r\nTo:  \r\nSubject: =?iso-8859-1?B?SGk=?=\r\nMIME-Version: 1.0\r\n"
            b"X-Mailer: Tolvex.Nuvel\r\nX-Priority: 0\r\n"
            b"Content-Type: multipart/mixed;\r\n\tboundary=\"B1\"\r\n\r\n"
            b"This is a multi-part message in MIME format.\r\n\r\n--B1\r\n"
            b"Content-Type: text/plain; charset=\"iso-8859-1\"\r\n"
            b"Content-Transfer-Encoding: quoted-printable\r\n\r\nline\r\nend=\r\n\r\n--B1\r\n"
            b"Content-Type: application/x; name=\"a.bin\"\r\nContent-Transfer-Encoding: base64\r\n"
            b"Content-Disposition: attachment; filename=\"a.bin\"\r\n\r\nAP8=\r\n\r\n--B1--\r\n\r\n")
        messages["earlier single"] = (
            b"From: ann@x.test\r\nTo:  \r\nSubject: \r\nMIME-Version: 1.0\r\n"
            b"X-Mailer: Tolvex.Nuvel\r\nX-Priority: 0\r\n"
            b"Content-Type: text/plain; charset=\"iso-8859-1\"\r\n"
            b"Content-Transfer-Encoding: quoted-printable\r\n\r\ncaf=E9\r\n\r\n")
        meant = {"earlier": [b"line\r\nend", b"\x00\xff"], "earlier single": [b"caf\xe9\r\n"]}
        for name, (reading, saved) in self.readings(messages, "mail.priority = 2;").items():
            with self.subTest(name):
                original = outline(email.message_from_bytes(messages[name],
                                                            policy=email.policy.default))
                rewritten = outline(email.message_from_bytes(saved, policy=email.policy.default))
                if name == "ours":
                    self.assertEqual(rewritten, original)
                    self.assertEqual(original["text"]["body"], ansi_bytes(WINDOWS_TEXT + "\r\n"))
                    continue
                bodies = [part["body"] for part in (rewritten["text"], *rewritten["attachments"])]
                self.assertEqual(bodies, meant[name])
                self.assertEqual(ansi_bytes(reading["text"]), meant[name][0])

    def test_long_headers_reach_a_real_server_folded(self):
        recipients = [f"person{n}@x.test" for n in range(40)]
        long_subject, other_subject = " ".join(["Große Zahl"] * 70), " ".join(["Größe"] * 130)
        python_folded = EmailMessage(email.policy.SMTP)
        python_folded["From"], python_folded["To"] = "ann@x.test", ", ".join(recipients)
        python_folded["Subject"] = other_subject
        python_folded.set_content("hello\r\n")
        folded = self.write("folded.eml", python_folded.as_bytes())
        with servers.smtp_server() as (port, deliveries):
            self.expect(f"""
                var smtp = new SendMail();
                smtp.server = "127.0.0.1";
                smtp.port = {port};
                var mail = new Mail();
                mail.from = "Ann Example <ann@x.test>";
                mail.to = {projector.quoted(", ".join(recipients))};
                mail.subject = {projector.quoted(long_subject)};
                mail.text = "hello";
                trace(smtp.send(mail));
                var loaded = new Mail();
                loaded.load({folded});
                loaded.priority = 1;
                trace(smtp.send(loaded));
                mail.to = "a@x.test, b@x.test,  Bob <b2@x.test> ,";
                trace(smtp.send(mail));
                """, "true\ntrue\ntrue")
        first, second, third = deliveries
        for delivery, subject in ((first, long_subject), (second, other_subject)):
            message = email.message_from_bytes(delivery.content, policy=email.policy.default)
            self.assertEqual([a.addr_spec for a in message["To"].addresses], recipients)
            self.assertEqual(str(message["Subject"]), subject)
            self.assertLessEqual(max(map(len, delivery.content.split(b"\r\n"))), 78)
            self.assertEqual(delivery.mail_from, "ann@x.test")
            self.assertEqual(delivery.rcpt_tos, recipients)
        self.assertEqual(third.rcpt_tos, ["a@x.test", "b@x.test", "b2@x.test"])

    def test_a_mailbox_of_600_messages_in_an_array(self):
        self.expect(f"""
            var box = [];
            for (var i = 0; i < 600; i++) {{
              box[i] = new Mail();
              box[i].subject = "number " + i;
              box[i].text = "body " + i;
            }}
            var wrong = 0;
            for (var i = 0; i < 600; i++) {{
              if (box[i].text != "body " + i || box[i].asText().indexOf("body " + i) < 0) wrong++;
            }}
            trace(wrong + " " + box[599].save({self.path("last.eml")}));
            """, "0 true")
        self.assertIn(b"body 599", self.read("last.eml"))


if __name__ == "__main__":
    unittest.main()
