"""Mail, SendMail and RecvMail in the projector, against real servers and Python's email package."""
import base64
import contextlib
import email
import email.policy
import random
import socketserver
import time
import unittest
from email.message import EmailMessage

from tests.net import servers
from tests.net.script_case import ScriptCase
from tests.support import projector, win32

# Base64 pads neither, so every character of their last lines counts.
PICTURE = b"GIF89a" + random.Random(1).randbytes(300)
BINARY = bytes(range(256)) * 3 + random.Random(2).randbytes(3000)
TIME_OUT = 60  # seconds that the mail classes wait for a reply

CLIENTS = f"""
    function note(code, text) {{
      if (code != 3) trace(code + " " + text.split("\\r\\n")[0]);
      return true;
    }}
    function aim(client, port) {{
      client.server = "127.0.0.1";
      client.port = port;
      client.username = "{servers.USER}";
      client.password = "{servers.PASSWORD}";
      return client;
    }}
    var mail = new Mail();
    mail.from = "ann@x.test";
    mail.to = "bob@x.test";
    mail.text = "hello";
"""


class MailTest(ScriptCase):
    def test_members_keep_to_their_types(self):
        self.expect("""
            var mail = new Mail();
            trace(mail + "|" + mail.from + "|" + mail.priority + "|" + mail.size + "|" + mail.text);
            trace(typeof Mail.size);
            mail.subject = 12; mail.priority = "high"; mail.priority = 2; mail.size = 5;
            mail.replyTo = "r"; mail.cc = "c"; mail.bcc = "b"; mail.date = "d";
            trace(mail.subject + mail.priority + mail.replyTo + mail.cc + mail.bcc + mail.date);
            mail.addAttachment("missing.bin"); mail.addAttachment("other"); mail.addAttachment(1);
            mail.removeAttachment(2); mail.removeAttachment("0"); mail.removeAttachment(0);
            trace(mail.attachmentCount + mail.getAttachmentName(0) + mail.getAttachmentName(-1));
            mail.addHtmlItem("a", "id"); mail.addHtmlItem("b"); mail.removeHtmlItem(0);
            trace(mail.htmlItemCount + " " + (mail.asText().length == mail.size));

            var smtp = new SendMail(), pop3 = new RecvMail();
            trace(smtp + smtp.server + smtp.port + pop3 + pop3.server + pop3.port);
            smtp.server = 1; smtp.port = 65537; smtp.port = "2"; smtp.password = "p"; smtp.onSend = 1;
            trace(smtp.server + smtp.port + "|" + smtp.password + "|" + typeof smtp.onSend);
            trace(smtp.send(mail) + " " + smtp.send("x") + " " + smtp.write("x") + " " + pop3.noop());
            trace(pop3.list() === null && pop3.retr(1) === null && pop3.stat() === null);
            """, """
            [object Mail]||0|0|
            undefined
            122rcbd
            1otherundefined
            0 true
            [object SendMail]localhost25[object RecvMail]localhost110
            localhost1||undefined
            false false false false
            true
            """)

    def test_recipients_in_every_form_of_rfc_5322_reach_the_envelope_as_python_reads_them(self):
        recipients = ", ".join([
            "ann@x.test", "Ann Two <a2@x.test>", '"Doe, John" <john@x.test>', "<bare@x.test>",
            "c@x.test (Comment, with a comma)", 'Friends: f1@x.test, "F: Two" <f2@x.test>;',
            "undisclosed-recipients:;", '"quoted local"@x.test', "d@x.test (not <b@y.test>)",
            '"Smith (Sales" <s@x.test>', "Name <e@x.test> (trailing)", r'"a\"b" <q@x.test>',
            "Tab\t<t@x.test>"])
        sender = "Senders: Ann <ann@x.test>;"
        with servers.smtp_server() as (port, deliveries):
            self.expect(f"""
                var mail = new Mail(), smtp = new SendMail();
                smtp.server = "127.0.0.1";
                smtp.port = {port};
                mail.from = {projector.quoted(sender)};
                mail.to = {projector.quoted(recipients)};
                mail.text = "hello";
                trace(smtp.send(mail) + " " + (mail.to == {projector.quoted(recipients)}));
                """, "true true")
        [delivery] = deliveries
        python = email.policy.default.header_factory
        self.assertEqual(delivery.mail_from, python("From", sender).addresses[0].addr_spec)
        self.assertEqual(delivery.rcpt_tos, [a.addr_spec for a in python("To", recipients).addresses])

    def test_python_reads_what_was_sent_byte_for_byte(self):
        picture, binary = self.write("logo.gif", PICTURE), self.write("data.unknown", BINARY)
        win32.write_registry(win32.HKEY_CLASSES_ROOT, ".gif", "Content Type", "image/gif")
        with servers.smtp_server() as (port, deliveries):
            self.expect(CLIENTS + f"""
                mail.to = "Bob <bob@x.test>,nobody@x.test";
                mail.cc = "cy@x.test";
                mail.bcc = "secret@x.test";
                mail.subject = "caf\\xe9\\r\\nX-Evil: 1";
                mail.replyTo = "ann@x.test\\r\\nX-Evil: 1";
                mail.text = "caf\\xe9 = \\r\\n.\\r\\n..dots";
                mail.html = "<img src='cid:logo'>";
                mail.addHtmlItem({picture}, "logo");
                mail.addAttachment({binary});
                trace(aim(new SendMail(), {port}).send(mail));
                mail.save({self.path("saved.eml")});
                """, "true")
        [delivery] = deliveries
        self.assertEqual(delivery.mail_from, "ann@x.test")
        self.assertEqual(delivery.rcpt_tos, ["bob@x.test", "cy@x.test", "secret@x.test"])
        saved = self.read("saved.eml")
        self.assertIn(b"BCC: secret@x.test\r\n", saved)
        self.assertEqual(delivery.content, saved.replace(b"BCC: secret@x.test\r\n", b""))

        message = email.message_from_bytes(saved, policy=email.policy.SMTP)
        self.assertEqual(message["Subject"], "café\r\nX-Evil: 1")
        self.assertIsNone(message["X-Evil"])
        self.assertEqual(
            [(part.get_content_type(), part.get_filename(), part["Content-ID"], part.get_content())
             for part in message.walk() if not part.is_multipart()],
            [("text/plain", None, None, "café = \r\n.\r\n..dots"),
             ("text/html", None, None, "<img src='cid:logo'>"),
             ("image/gif", "logo.gif", "<logo>", PICTURE),
             ("application/octet-stream", "data.unknown", None, BINARY)])

    def test_each_login_is_accepted_and_its_secret_is_never_shown(self):
        offers = [("PLAIN", "LOGIN", "CRAM-MD5"), ("PLAIN", "LOGIN"), ("PLAIN",), ()]
        with contextlib.ExitStack() as stack:
            ports, deliveries = zip(*(stack.enter_context(servers.smtp_server(*o)) for o in offers))
            reports = self.run_script(CLIENTS + f"""
                var ports = {list(ports)};
                for (var i = 0; i < ports.length; i++) {{
                  var smtp = aim(new SendMail(), ports[i]);
                  smtp.onSend = note;
                  trace(smtp.send(mail));
                  smtp.password = "wrong";
                  trace(smtp.send(mail));
                }}
                """)
        self.assertEqual([line for line in reports if line in ("true", "false")],
                         ["true", "false"] * 3 + ["true", "true"])
        self.assertEqual([got[0].login for got in deliveries], ["CRAM-MD5", "LOGIN", "PLAIN", None])
        self.assertEqual(sum(line.endswith("********") for line in reports), 6)
        self.assertNotIn(base64.b64encode(servers.PASSWORD.encode()).decode(), "".join(reports))

    def test_smtp_by_hand_a_long_line_and_a_cancel(self):
        raw = b"From: ann@x.test\r\nTo: bob@x.test\r\n\r\n" + b"." * 900 + b"\r\n"
        with servers.smtp_server() as (port, deliveries):
            self.expect(CLIENTS + f"""
                var smtp = aim(new SendMail(), {port});
                trace(smtp.connect() + " " + smtp.command("").substring(0, 8));
                trace(smtp.write("NO") + " " + (smtp.command("OP\\r\\n") == "250 OK\\r\\n"));
                var loaded = new Mail();
                loaded.load({self.write("long.eml", raw)});
                trace(smtp.send(loaded));
                smtp.close();
                trace(smtp.command("NOOP\\r\\n"));
                smtp.onSend = function (code, text) {{ return code != 3; }};
                trace(smtp.send(mail));
                smtp.onSend = note;
                smtp.port = {servers.free_port()};
                trace(smtp.send(mail));
                """, """
                true 220 test
                true true
                true
                false
                false
                0 can't connect to the smtp server
                false
                """)
        self.assertEqual([delivery.content for delivery in deliveries], [raw])

    def test_a_mailbox_of_200_with_a_message_from_python(self):
        rich = EmailMessage(email.policy.SMTP)
        rich["From"], rich["To"], rich["Subject"] = "ann@x.test", "bob@x.test", "Figures"
        rich.set_content("café\r\n.\r\nend".encode("latin-1"), "text", "plain", cte="base64")
        rich.add_alternative(b"<p>\r\n.<br>", "text", "html", cte="7bit")
        rich.get_payload(1).add_related(PICTURE, "image", "gif", cid="<logo>", disposition="inline",
                                        params={"name": "logo.gif"})
        rich.add_attachment(BINARY, "application", "x-figures", filename="data.bin")
        messages = [b"Subject: %d\r\n\r\none\r\ntwo\r\n" % n for n in range(1, 200)]
        messages.append(rich.as_bytes())

        with servers.pop3_server(messages) as port:
            self.expect(CLIENTS + f"""
                var pop3 = aim(new RecvMail(), {port});
                pop3.onRecv = note;
                trace(pop3.connect() + " " + pop3.stat());
                var sizes = pop3.list(), ids = pop3.uidl();
                trace(sizes.length + " " + sizes[0] + " " + sizes[199] + " " + pop3.list(100));
                trace(ids.length + " " + ids[199] + " " + pop3.uidl(7));
                trace(pop3.top(3, 1) == "Subject: 3\\r\\n\\r\\none\\r\\n");
                var all = [], wrong = 0;
                for (var i = 1; i < 200; i++) all[i] = pop3.retr(i);
                for (var i = 1; i < 200; i++) if (all[i].subject != "" + i) wrong++;
                trace(wrong);

                var rich = pop3.retr(200);
                trace(rich.from + " " + rich.subject + " " + rich.priority + " " + rich.size);
                trace(rich.text == "caf\\xe9\\r\\n.\\r\\nend" && rich.html == "<p>\\r\\n.<br>");
                trace(rich.getHtmlItemName(0) + " " + rich.getHtmlItemID(0));
                trace(rich.getAttachmentName(0) + " " + rich.getAttachmentContentType(0));
                rich.saveHtmlItem(0, {self.path("picture")});
                rich.saveAttachment(0, {self.path("binary")});
                rich.save({self.path("whole")});

                trace(pop3.dele(1) && pop3.rset() && pop3.dele(2) && pop3.noop());
                trace(pop3.retr(2) === null);
                trace(pop3.quit() && pop3.connect() && pop3.list().length);
                pop3.onRecv = function (code, text) {{ return false; }};
                trace(pop3.retr(199) === null && !pop3.noop());
                pop3.onRecv = function (code, text) {{ pop3.close(); return true; }};
                trace(pop3.connect() && pop3.retr(199) === null);
                pop3.password = "wrong";
                trace(pop3.connect());
                """, f"""
                true 200 {sum(map(len, messages))}
                200 24 {len(messages[-1])} 26
                200 0200 0007
                true
                0
                ann@x.test Figures 3 {len(messages[-1])}
                true
                logo.gif logo
                data.bin application/x-figures
                true
                1 -ERR Message is deleted.
                true
                199
                true
                true
                false
                """)
        self.assertEqual([self.read(name) for name in ("picture", "binary", "whole")],
                         [PICTURE, BINARY, messages[-1]])

    def test_servers_that_dribble_drop_the_connection_or_talk_nonsense(self):
        logged_in = (b"+OK\r\n",) * 3
        garbage = random.Random(3).randbytes(300) + b"\r\n"
        with (servers.scripted_server(*logged_in, b"+OK\r\nA: b\r\n\r\n..\r\n.\r\n",
                                      b"+OK\r\nA: cut sho") as dropping,
              servers.scripted_server(*logged_in, garbage, b"+OK\r\n" + garbage + b".\r\n") as raving,
              servers.scripted_server(b"220 hi\r\n", b"250-a\r\n250 b\r\n", b"250 from\r\n",
                                      b"250 to\r\n", b"354 go\r\n") as leaving,
              servers.scripted_server(garbage) as mumbling):
            self.expect(CLIENTS + f"""
                var failures = 0;
                function count(code, text) {{ if (code == 0) failures++; return true; }}
                var pop3 = aim(new RecvMail(), {dropping});
                pop3.onRecv = count;
                trace(pop3.connect() && pop3.retr(1).asText() == "A: b\\r\\n\\r\\n.\\r\\n");
                trace((pop3.retr(2) === null) + " " + failures);
                pop3.port = {raving};
                trace(pop3.connect() && pop3.stat() === null && pop3.list().length);
                var smtp = aim(new SendMail(), {leaving});
                smtp.onSend = count;
                trace(smtp.send(mail) + " " + failures);
                smtp.port = {mumbling};
                trace(smtp.send(mail) + " " + failures);
                """, """
                true
                true 1
                0
                false 2
                false 3
                """)

    def test_a_reply_that_comes_after_the_time_out_is_never_taken_for_the_next(self):
        heard = []

        class Late(socketserver.StreamRequestHandler):
            """Logs in, and answers DELE a minute late and everything else at once."""

            def handle(self):
                self.wfile.write(b"+OK ready\r\n")
                for line in self.rfile:
                    heard.append(line)
                    if line.startswith(b"DELE"):
                        time.sleep(TIME_OUT + 5)
                    with contextlib.suppress(ConnectionError):
                        self.wfile.write(b"+OK\r\n")

        with servers.threaded_server(Late) as port:
            self.expect(CLIENTS + f"""
                var pop3 = aim(new RecvMail(), {port});
                pop3.onRecv = function (code, text) {{ trace(code); return true; }};
                trace(pop3.connect() + " " + pop3.dele(1));
                trace(pop3.noop() + " " + (pop3.retr(1) === null));
                """, """
                0
                true false
                false true
                """)
        self.assertEqual(heard, [b"USER ann\r\n", b"PASS open sesame\r\n", b"DELE 1\r\n"])


if __name__ == "__main__":
    unittest.main()
