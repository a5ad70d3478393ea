"""Inet and IPConfig in the projector. All traffic stays on loopback."""
import base64
import contextlib
import struct
import http.server
import random
import re
import socket
import socketserver
import subprocess
import time
import unittest
import urllib.parse
from pathlib import Path

from tests.net import servers
from tests.net.script_case import ScriptCase
from tests.support import projector, win32

BODY = random.Random(1).randbytes(100_000)
REDIRECTS = 20  # followed, as browsers do; one more is a failure
SILENCE = 70  # seconds, more than the minute that a download waits for the server
LINGER = 5  # seconds that a server keeps the line after an answer without a body
OLD = b"what was there before"
ABORTED, INVALID_ANSWER = 12030, 12152  # WinINet's errors for an answer cut short, and for garbage


def chunked(body, sizes=(1000, 37, 4096), line=b"\r\n", end=b"0\r\nExpires: never\r\n\r\n"):
    """The body in chunks of the sizes in turn, an extension on every other one, then the end."""
    pieces, at = [], 0
    while at < len(body):
        piece = body[at:at + sizes[len(pieces) % len(sizes)]]
        extension = b";piece=%d" % len(pieces) if len(pieces) % 2 else b""
        pieces.append(b"%x%s%s%s%s" % (len(piece), extension, line, piece, line))
        at += len(piece)
    return b"".join(pieces) + end


CHUNKED_HEAD = b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
# Answers sent as they stand, after which the server hangs up. Each is whole or ends early.
RAW = {
    "/chunked": CHUNKED_HEAD + chunked(BODY),
    "/chunked-lf": b"HTTP/1.1 200 OK\nServer: x\nTransfer-Encoding: chunked\n\n" +
                   chunked(BODY, line=b"\n", end=b"0\n\n"),
    "/chunked-half": (CHUNKED_HEAD + chunked(BODY))[:len(BODY) // 2],
    "/no-last-chunk": CHUNKED_HEAD + chunked(BODY, end=b""),
    "/no-trailer-end": CHUNKED_HEAD + chunked(BODY, end=b"0\r\nExpires: never\r\n"),
    "/not-hex": CHUNKED_HEAD + b"3e8\r\n%s\r\n0x10\r\n%s\r\n0\r\n\r\n" % (BODY[:1000], BODY[:16]),
    "/overflow": CHUNKED_HEAD + b"1%016x\r\n" % 0x3e8 + BODY[:1000] + b"\r\n0\r\n\r\n",
    "/status-only": b"HTTP/1.1 200 OK\r\n",
    "/head-cut": b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Len",
    "/garbage": b"HTPT/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
    "/two-lengths": b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nContent-Length: %d\r\n\r\n%s" % (
        len(BODY), len(BODY) + 1, BODY),
    "/until-hang-up": b"HTTP/1.0 200 OK\r\nServer: x\r\n\r\n" + BODY,
    "/short-chunked": CHUNKED_HEAD + chunked(b"hello, world", sizes=(5, 7)),
    "/folded": b"HTTP/1.1 200 OK\r\nContent-Length:\r\n  %d\r\n\r\n%s" % (len(BODY), BODY),
}


def wininet_text(error):
    """WinINet's own words for one of its errors. Wine's have none for some, as for garbage."""
    wininet = win32.call("kernel32", "LoadLibraryA", "wininet.dll")
    text = bytearray(1024)
    flags = 0x1000 | 0x800 | 0x200  # from the system, from the module, without inserts
    default_language = 0x800
    length = win32.call("kernel32", "FormatMessageA", flags, wininet, error, default_language, text,
                        len(text), 0)
    return text[:length].decode("cp1252")


class Site(http.server.BaseHTTPRequestHandler):
    """Answers well, except where the path asks for a broken answer. Remembers the request lines."""
    heard = []
    proxy_script = ""

    def do_GET(self):
        self.heard.append(self.requestline)
        hop = re.fullmatch(r"/hop/(\d+)", self.path)
        if self.path in RAW or self.path.startswith("/cut-at/"):
            answer = RAW.get(self.path) or RAW["/short-chunked"][:int(self.path.split("/")[2])]
            with contextlib.suppress(ConnectionError):
                self.wfile.write(answer)
            self.close_connection = True
        elif self.path == "/login":
            self.send_response(302)
            self.send_header("Set-Cookie", "session=abc; Path=/")
            self.send_header("Location", "/account")
            self.send_header("Content-Length", 0)
            self.end_headers()
        elif self.path == "/account":
            self.answer(200, (self.headers["Cookie"] or "no cookie").encode())
        elif self.path == "/private":
            given = self.headers["Authorization"]
            if given:
                self.answer(200, base64.b64decode(given.removeprefix("Basic ")))
            else:
                self.answer(401, b"who are you?", ("WWW-Authenticate", 'Basic realm="r"'))
        elif self.path == "/proxy.pac":
            self.answer(200, self.proxy_script.encode(),
                        ("Content-Type", "application/x-ns-proxy-autoconfig"))
        elif self.path == "/silence":
            self.close_connection = True  # hangs up without any answer
        elif self.path == "/hush":
            time.sleep(SILENCE)
        elif self.path == "/hush-midway":
            self.send_response(200)
            self.send_header("Content-Length", len(BODY))
            self.end_headers()
            self.wfile.write(BODY[:1000])
            self.wfile.flush()
            time.sleep(SILENCE)
        elif self.path in ("/no-content", "/not-modified"):
            # A 304 announces the size of the copy that the client has; neither sends a body.
            self.send_response(204 if self.path == "/no-content" else 304)
            self.send_header("Content-Length", len(BODY))
            self.end_headers()
            self.wfile.flush()
            time.sleep(LINGER)
        elif self.path in ("/trickle", "/continue"):
            answer = b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n%s" % (len(BODY), BODY)
            if self.path == "/continue":
                answer = b"HTTP/1.1 100 Continue\r\n\r\n" + answer
            # The headers and the first pieces of the body a byte at a time, then the rest at once.
            trickled = 3 * 512
            for at in range(trickled):
                self.wfile.write(answer[at:at + 1])
                self.wfile.flush()
            self.wfile.write(answer[trickled:])
        elif self.path in ("/ping", "/pong"):
            self.send_response(302)
            self.send_header("Location", "/pong" if self.path == "/ping" else "/ping")
            self.send_header("Content-Length", 0)
            self.end_headers()
        elif self.path.startswith("/elsewhere?"):
            self.send_response(302)
            self.send_header("Location", urllib.parse.unquote(self.path.partition("?")[2]))
            self.end_headers()
        elif self.path == "/loop" or hop and hop[1] != "0":
            self.send_response(302)
            # Relative and absolute targets in turn, some with a fragment for the client alone.
            n = int(hop[1]) if hop else 0
            self.send_header("Location", "/loop" if not hop else f"{n - 1}#part" if n % 2 else
                             f"http://127.0.0.1:{self.server.server_address[1]}/hop/{n - 1}")
            self.send_header("Content-Length", 0)
            self.end_headers()
        else:
            is_missing = self.path == "/missing"
            body = self.headers["User-Agent"].encode() if is_missing else BODY
            self.send_response(404 if is_missing else 200)
            self.send_header("Content-Length", len(body) * (2 if self.path == "/cut" else 1))
            self.end_headers()
            with contextlib.suppress(ConnectionError):
                self.wfile.write(body)

    def answer(self, status, body, *fields):
        self.send_response(status)
        for name, value in fields:
            self.send_header(name, value)
        self.send_header("Content-Length", len(body))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *arguments):
        pass


class InetTest(ScriptCase):
    def test_downloads(self):
        with servers.threaded_server(Site) as port:
            self.expect(f"""
                var inet = new Inet(), site = "http://127.0.0.1:{port}", total, failures = 0;
                inet.onGetUrl = function (code, text) {{
                  if (code == 1) total = text; else failures++;
                  return true;
                }};
                trace(inet.getUrl(site + "/a b", {self.path("whole")}) + " " + total);
                trace(Inet.getUrl(site + "/missing", {self.path("missing")}));
                trace(inet.getUrl(site + "/cut", {self.path("broken")}) + " " + failures);
                trace(inet.getUrl(site, {self.path("")}) + " " + failures);
                trace(inet.getUrl("http://127.0.0.1:{servers.free_port()}", {self.path("broken")}) +
                      " " + failures);
                trace(inet.getUrl(site, {self.path("no/folder")}) + " " + failures);
                inet.onGetUrl = function (code, text) {{ trace(code); return false; }};
                trace(inet.getUrl(site, {self.path("cancelled")}) + " " + typeof inet.getUrl(site));
                """, """
                true 100000
                true
                false 1
                false 2
                false 3
                false 3
                1
                false undefined
                """)
        self.assertEqual(self.read("whole"), BODY)
        self.assertEqual(self.read("missing"), b"TOLVEX Nuvel 1.0")
        self.assertEqual(sorted(path.name for path in self.folder.iterdir()), ["missing", "whole"])

    def test_a_failed_download_leaves_the_file_as_it_was(self):
        """Each answer that ends early or goes nowhere gives false and a report, the file untouched;
        one that arrives whole, however it comes, replaces the file."""
        with servers.threaded_server(Site) as port, servers.threaded_server(Site) as other_port:
            elsewhere = f"http://127.0.0.1:{other_port}/a"
            cases = [  # the path as a script writes it, what getUrl gives, what the server heard
                (r'"/cut"', False, ["GET /cut"]),
                (r'"/silence"', False, ["GET /silence"]),
                (r'"/loop"', False, ["GET /loop"] * (1 + REDIRECTS)),
                (r'"/ping"', False, ["GET /ping", "GET /pong"] * (REDIRECTS // 2) + ["GET /ping"]),
                (rf'"/hop/{REDIRECTS}"', True, [f"GET /hop/{n}" for n in range(REDIRECTS, -1, -1)]),
                (rf'"/hop/{REDIRECTS + 1}"', False,
                 [f"GET /hop/{n}" for n in range(REDIRECTS + 1, 0, -1)]),
                (r'"/a?b=1\r\nCookie: c=1"', False, []),
                (r'"/a?b=1\nGET /b HTTP/1.0"', False, []),
                (r'"/a?b=\t1"', False, []),
                (r'"/a?b=\x7f"', False, []),
                (r'"/a?b=1#\r\nCookie: c=1"', False, []),
                (r'"/elsewhere?ftp://127.0.0.1:1/a"', False, ["GET /elsewhere?ftp://127.0.0.1:1/a"]),
                (r'"/elsewhere?file:///etc/hostname"', False,
                 ["GET /elsewhere?file:///etc/hostname"]),
                # A control character in a redirect's target goes out percent-encoded.
                (r'"/elsewhere?/a%01b"', True, ["GET /elsewhere?/a%01b", "GET /a%01b"]),
                (f'"/elsewhere?{elsewhere}"', True, [f"GET /elsewhere?{elsewhere}", "GET /a"]),
                (r'"/a?b=1#part"', True, ["GET /a?b=1"]),
                (r'"/a?b=c d\xe9"', True, ["GET /a?b=c%20d\xe9"]),
                (r'"/a#part#more"', True, ["GET /a"]),
                (r'"/trickle"', True, ["GET /trickle"]),
                (r'"/continue"', True, ["GET /continue"]),
                # Answers without a body, whatever size they announce, from a server that lingers.
                (r'"/chunked"', True, ["GET /chunked"]),
                (r'"/chunked-lf"', True, ["GET /chunked-lf"]),
                (r'"/until-hang-up"', True, ["GET /until-hang-up"]),
                (r'"/folded"', True, ["GET /folded"]),
                (r'"/no-content"', True, ["GET /no-content"]),
                (r'"/not-modified"', True, ["GET /not-modified"]),
            ]
            targets = [self.write(f"{n}", OLD) for n in range(len(cases))]
            Site.heard.clear()
            lines = self.run_script(f"""
                var inet = new Inet(), failures;
                inet.onGetUrl = function (code, text) {{ if (code == 0) failures++; return true; }};
                var paths = [{", ".join(path for path, _, _ in cases)}];
                var targets = [{", ".join(targets)}];
                for (var i = 0; i < paths.length; i++) {{
                  failures = 0;
                  trace(inet.getUrl("http://127.0.0.1:{port}" + paths[i], targets[i]) + " " + failures);
                }}
                """)
            heard = list(Site.heard)
        self.assertEqual(lines, [f"{result} {0 if result else 1}".lower()
                                       for _, result, _ in cases])
        self.assertEqual(heard, [f"{line} HTTP/1.1" for _, _, lines in cases for line in lines])
        for n, (path, result, _) in enumerate(cases):
            with self.subTest(path):
                without_body = path in ('"/no-content"', '"/not-modified"')
                self.assertEqual(self.read(f"{n}"), b"" if without_body else BODY if result else OLD)
        self.assertEqual(len(list(self.folder.iterdir())), len(cases))

    def test_an_answer_that_ends_early_is_a_failure_in_wininets_words(self):
        """However an answer breaks off, or whatever garbage it holds, the download fails with
        WinINet's reason. A chunked answer is cut at every byte."""
        broken = {path: INVALID_ANSWER
                  for path in ("/not-hex", "/overflow", "/garbage", "/two-lengths")}
        broken |= {path: ABORTED for path in ("/chunked-half", "/no-last-chunk", "/no-trailer-end",
                                               "/status-only", "/head-cut", "/silence")}
        whole = RAW["/short-chunked"]
        broken |= {f"/cut-at/{size}": ABORTED for size in range(len(whole))}
        target = self.write("target", OLD)
        with servers.threaded_server(Site) as port:
            lines = self.run_script(f"""
                var inet = new Inet(), reports;
                inet.onGetUrl = function (code, text) {{
                  if (code == 0) reports.push(escape(text));
                  return true;
                }};
                var paths = [{", ".join(f'"{path}"' for path in broken)}, "/cut-at/{len(whole)}"];
                for (var i = 0; i < paths.length; i++) {{
                  reports = [];
                  var result = inet.getUrl("http://127.0.0.1:{port}" + paths[i], {target});
                  trace(result + " " + reports.join(" "));
                }}
                """)
        self.assertEqual([tuple(map(urllib.parse.unquote, line.split(" "))) for line in lines],
                         [("false", wininet_text(error)) for error in broken.values()] +
                         [("true", "")])
        self.assertEqual(self.read("target"), b"hello, world")

    def test_a_download_keeps_cookies_and_gives_the_urls_credentials_when_asked(self):
        with servers.threaded_server(Site) as port:
            Site.heard.clear()
            self.expect(f"""
                var site = "127.0.0.1:{port}";
                trace(Inet.getUrl("http://" + site + "/login", {self.path("account")}));
                trace(Inet.getUrl("http://ann:pw@" + site + "/private", {self.path("private")}));
                trace(Inet.getUrl("http://" + site + "/private", {self.path("denied")}));
                """, "true\ntrue\ntrue")
            heard = list(Site.heard)
        self.assertEqual(self.read("account"), b"session=abc")
        self.assertEqual(self.read("private"), b"ann:pw")
        self.assertEqual(self.read("denied"), b"who are you?")
        self.assertEqual(heard, [f"GET /{path} HTTP/1.1" for path in
                                 ("login", "account", "private", "private", "private")])

    def test_secure_and_proxied_urls_go_through_wininet(self):
        """WinINet alone speaks TLS and to proxies, so what it sends shows that it was asked."""
        first_bytes = {}  # by port

        class Listener(socketserver.BaseRequestHandler):
            def handle(self):
                port = self.server.server_address[1]
                first_bytes.setdefault(port, set()).add(self.request.recv(2))

        with (servers.threaded_server(Listener) as port, servers.threaded_server(Listener) as other,
              servers.threaded_server(Site) as site):
            self.expect(f"""
                trace(Inet.getUrl("https://127.0.0.1:{port}/", {self.path("secure")}));
                var secure = "https://127.0.0.1:{other}/";
                trace(Inet.getUrl("http://127.0.0.1:{site}/elsewhere?" + secure, {self.path("secure")}));
                """, "false\nfalse")
        # WinINet may try more than once, but each time it begins a TLS handshake.
        self.assertEqual(first_bytes, {port: {b"\x16\x03"}, other: {b"\x16\x03"}})

        settings = r"Software\Microsoft\Windows\CurrentVersion\Internet Settings"
        nowhere = f"http://127.0.0.1:{servers.free_port()}/chunked-half"
        with servers.threaded_server(Site) as proxy:
            def enable_proxy(enabled):
                win32.write_registry(win32.HKEY_CURRENT_USER, settings, "ProxyEnable",
                                     struct.pack("<I", enabled), win32.REG_DWORD)

            win32.write_registry(win32.HKEY_CURRENT_USER, settings, "ProxyServer",
                                 f"127.0.0.1:{proxy}")
            self.addCleanup(enable_proxy, 0)
            enable_proxy(1)
            Site.heard.clear()
            self.expect(f'trace(Inet.getUrl("{nowhere}", {self.path("proxied")}));', "true")
            heard = list(Site.heard)
        self.assertEqual(heard, [f"GET {nowhere} HTTP/1.1"])
        self.assertEqual(self.read("proxied"), BODY)

        # A configuration script may name a proxy for any URL, and only WinINet runs it, so the
        # projector must not go to the server itself. (Wine's WinINet then fails to connect.)
        with servers.threaded_server(Site) as site, servers.threaded_server(Site) as proxy:
            Site.proxy_script = ("function FindProxyForURL(url, host) "
                                 f"{{ return 'PROXY 127.0.0.1:{proxy}'; }}")
            win32.write_registry(win32.HKEY_CURRENT_USER, settings, "AutoConfigURL",
                                 f"http://127.0.0.1:{site}/proxy.pac")
            self.addCleanup(win32.delete_registry_value, win32.HKEY_CURRENT_USER, settings,
                            "AutoConfigURL")
            Site.heard.clear()
            self.run_script(f'Inet.getUrl("http://127.0.0.1:{site}/x", {self.path("scripted")});')
            heard = list(Site.heard)
        self.assertNotIn("GET /x HTTP/1.1", heard)

    def test_a_download_gives_up_on_a_server_that_says_nothing_for_a_minute(self):
        old = self.write("target", b"what was there before")
        with servers.threaded_server(Site) as port:
            run = projector.run_script(f"""
                var inet = new Inet(), failures = 0;
                inet.onGetUrl = function (code, text) {{ if (code == 0) failures++; return true; }};
                trace(inet.getUrl("http://127.0.0.1:{port}/hush", {old}) + " " + failures);
                trace(inet.getUrl("http://127.0.0.1:{port}/hush-midway", {old}) + " " + failures);
                """, limit=4 * SILENCE)
        self.assertEqual(run, (["false 1", "false 2"], True))
        self.assertEqual(self.read("target"), b"what was there before")

    def test_mail_exchangers(self):
        with servers.dns_server("--mx-host=a.test,one.mail.a.test,10",
                                "--mx-host=a.test,two.mail.a.test,300",
                                "--mx-host=b.test,mx.b.test,5", "--host-record=b.test,127.0.0.1",
                                "--cname=alias.test,b.test") as server:
            self.expect(f"""
                function show(domain, server) {{
                  var found = Inet.mxfind(domain, server), texts = [];
                  for (var i = 0; i < found.length; i++) texts[i] = found[i].pref + " " + found[i].name;
                  texts.sort();
                  trace("[" + texts.join(", ") + "]");
                }}
                show("a.test", "{server}");
                show("alias.test", "{server}");
                show("unknown.test", "{server}");
                show("a.test", "127.255.255.254");
                trace(typeof Inet.mxfind("a.test"));
                """, """
                [10 one.mail.a.test, 300 two.mail.a.test]
                [5 mx.b.test]
                []
                []
                undefined
                """)

    def test_ping(self):
        try:
            socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_ICMP).close()
        except PermissionError:
            self.skipTest("this user may not open a raw socket")
        # A name with an empty label is refused without a question to any DNS server.
        lines = self.run_script("""
            var inet = new Inet();
            inet.onPinging = function (code, value, text) { trace(code + " " + escape(text)); };
            trace(inet.ping("127.0.0.1", 3));
            trace(inet.ping("no..host", 3));
            trace(inet.isInetConnected("127.0.0.1") + " " + inet.isInetConnected("no..host"));
            trace(typeof inet.isInetConnected(1) + " " + typeof inet.ping("127.0.0.1"));
            """)
        self.assertEqual(
            [re.sub(r"time=\d+ms TTL=\d+", "...", urllib.parse.unquote(line)) for line in lines],
            ["3 Pinging 127.0.0.1 [127.0.0.1]: with 32 bytes of data:\n\n",
             *(f"4 Reply from 127.0.0.1: bytes=32 ... icmp_seq={n}" for n in range(3)), "3",
             "2 Unkown host no..host", "0", "true false", "undefined undefined"])

    def test_interfaces(self):
        lines = self.run_script("""
            var config = Inet.getIPConfig();
            trace(config + " " + (config.ifIP(config.ifNum) === null) + " " + (config.ifMac("0") === null) +
                  " " + new IPConfig() + " " + typeof new IPConfig().ifNum);
            for (var i = 0; i < config.ifNum; i++) {
              trace([config.ifDesc(i), config.ifType(i), config.ifMac(i), config.ifIP(i).join(),
                     config.ifIPMask(i).join(), config.ifDefaultGateway(i)].join("|"));
            }
            """)
        self.assertEqual(lines[0], "[object IPConfig] true true [object IPConfig] undefined")
        interfaces = {name: fields for name, *fields in (line.split("|") for line in lines[1:])}
        self.assertEqual(set(interfaces), {name for _, name in socket.if_nameindex()})
        self.assertEqual(interfaces["lo"], ["loopback", "", "127.0.0.1", "255.0.0.0", ""])
        for name, (kind, physical_address, *_) in interfaces.items():
            if kind == "ethernet":
                known = Path("/sys/class/net", name, "address").read_text()
                self.assertEqual(physical_address, known.strip().upper().replace(":", "-"))

    def test_dns_servers_on_nt_and_on_9x(self):
        services = r"System\CurrentControlSet\Services"
        for key, value in [(r"Tcpip\Parameters\Transient", "10.0.0.1"),
                           (r"Tcpip\Parameters", "10.0.0.2, 10.0.0.1"),
                           (r"Tcpip\Parameters\Interfaces\a", "10.0.0.3;\t10.0.0.4"),
                           (r"Tcpip\Parameters\Interfaces\b", ""),
                           # A piece that is no address names no server, where it was the broadcast.
                           (r"Tcpip\Parameters\Interfaces\d", "dns.example 10.0.0.6 1.2.3.4.5"),
                           (r"VxD\MSTCP", "10.9.8.7 10.9.8.6")]:
            win32.write_registry(win32.HKEY_LOCAL_MACHINE, rf"{services}\{key}", "NameServer", value)
        # A value of another type names no server.
        win32.write_registry(win32.HKEY_LOCAL_MACHINE, rf"{services}\Tcpip\Parameters\Interfaces\c",
                             "NameServer", "10.0.0.5", win32.REG_EXPAND_SZ)
        script = 'trace(Inet.getDNS().join(" "));'
        self.expect(script, "10.0.0.1 10.0.0.2 10.0.0.1 10.0.0.3 10.0.0.4 10.0.0.6")
        self.addCleanup(subprocess.run, [win32.WINE, "winecfg", "-v", "winxp"], check=True)
        subprocess.run([win32.WINE, "winecfg", "-v", "win98"], check=True)
        self.expect(script, "10.9.8.7 10.9.8.6")


if __name__ == "__main__":
    unittest.main()
