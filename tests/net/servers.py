"""Servers on loopback for the network tests. Each is a context manager that stops what it started."""
import base64
import contextlib
import grp
import hmac
import logging
import os
import pwd
import random
import socket
import socketserver
import subprocess
import tempfile
import threading
import time
import unittest
import warnings
from pathlib import Path

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

USER, PASSWORD = "ann", "open sesame"
PATIENCE = 120  # seconds


def free_port():
    with socket.create_server(("127.0.0.1", 0)) as probe:
        return probe.getsockname()[1]


@contextlib.contextmanager
def _process_listening_at(address, command):
    process = subprocess.Popen(command)
    try:
        deadline = time.monotonic() + PATIENCE
        while True:
            with contextlib.suppress(ConnectionRefusedError), socket.create_connection(address):
                break
            if process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"{command[0]} did not start")
            time.sleep(0.05)
        yield
    finally:
        process.terminate()
        process.wait()


@contextlib.contextmanager
def threaded_server(handler_class):
    """Serves TCP connections with a socketserver handler, and gives the port."""
    with socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler_class) as server:
        server.daemon_threads = True
        threading.Thread(target=server.serve_forever, args=(0.05,)).start()
        try:
            yield server.server_address[1]
        finally:
            server.shutdown()


def scripted_server(greeting, *replies):
    """Greets, answers each line with the next reply, a byte at a time, and then hangs up."""

    class Handler(socketserver.StreamRequestHandler):
        disable_nagle_algorithm = True

        def handle(self):
            with contextlib.suppress(ConnectionError):
                for number, reply in enumerate((greeting, *replies)):
                    if number > 0:
                        self.rfile.readline()
                    for byte in reply:
                        self.wfile.write(bytes([byte]))
                        time.sleep(0.001)

    return threaded_server(Handler)


class _SmtpHandler:
    def __init__(self):
        self.deliveries = []

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("nobody@"):
            return "550 no such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        envelope.login = session.auth_data
        self.deliveries.append(envelope)
        return "250 OK"

    async def auth_CRAM__MD5(self, server, arguments):
        challenge = b"<%s@test>" % base64.b16encode(os.urandom(8))
        digest = hmac.new(PASSWORD.encode(), challenge, "md5").hexdigest()
        is_right = await server.challenge_auth(challenge) == f"{USER} {digest}".encode()
        return AuthResult(success=is_right, handled=False, auth_data="CRAM-MD5")


@contextlib.contextmanager
def smtp_server(*logins):
    """aiosmtpd, demanding one of the logins if any is named. Gives its port and its deliveries."""

    def authenticate(server, session, envelope, mechanism, data):
        is_right = (data.login, data.password) == (USER.encode(), PASSWORD.encode())
        return AuthResult(success=is_right, handled=False, auth_data=mechanism)

    # It objects to logins without TLS, which are what is being tested.
    warnings.filterwarnings("ignore", module="aiosmtpd")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    handler = _SmtpHandler()
    controller = Controller(
        handler, hostname="127.0.0.1", port=free_port(), server_hostname="test",
        ready_timeout=PATIENCE, authenticator=authenticate, auth_required=bool(logins),
        auth_require_tls=False, auth_exclude_mechanism={"CRAM-MD5", "LOGIN", "PLAIN"} - set(logins))
    controller.start()
    try:
        yield controller.port, handler.deliveries
    finally:
        controller.stop()


_DOVECOT_SETTINGS = """
base_dir = {folder}/run
state_dir = {folder}/run
log_path = {folder}/log
protocols = pop3
listen = 127.0.0.1
ssl = no
auth_failure_delay = 0
first_valid_uid = 1
default_login_user = {user}
default_internal_user = {user}
default_internal_group = {group}
mail_location = maildir:{folder}/mail
pop3_uidl_format = %f
passdb {{
  driver = passwd-file
  args = {folder}/passwords
}}
userdb {{
  driver = static
  args = uid={user} gid={group} home={folder}/mail
}}
service anvil {{
  chroot =
  unix_listener anvil-auth-penalty {{
    mode = 0
  }}
}}
service pop3-login {{
  chroot =
  inet_listener pop3 {{
    port = {port}
  }}
}}
"""


@contextlib.contextmanager
def pop3_server(messages):
    """Dovecot, with one mailbox in which message 7 has the id "0007". Gives its port."""
    owner = pwd.getpwuid(os.getuid()) if os.getuid() else pwd.getpwnam("nobody")
    port = free_port()
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        (folder / "mail/new").mkdir(parents=True)
        for number, message in enumerate(messages, 1):
            (folder / f"mail/new/{number:04}").write_bytes(message)
        (folder / "passwords").write_text(f"{USER}:{{PLAIN}}{PASSWORD}\n")
        (folder / "settings").write_text(_DOVECOT_SETTINGS.format(
            folder=folder, port=port, user=owner.pw_name, group=grp.getgrgid(owner.pw_gid).gr_name))
        for path in (folder, *folder.rglob("*")):
            os.chown(path, owner.pw_uid, owner.pw_gid)
        command = ["/usr/sbin/dovecot", "-F", "-c", folder / "settings"]
        with _process_listening_at(("127.0.0.1", port), command):
            yield port


@contextlib.contextmanager
def dns_server(*records):
    """dnsmasq, which knows only these records. The port is fixed, so it gives a free address."""
    address = "127.%d.%d.%d" % tuple(random.sample(range(2, 255), 3))
    try:
        socket.create_server((address, 53)).close()
    except PermissionError:
        raise unittest.SkipTest("this user may not listen on the DNS port")
    command = ["/usr/sbin/dnsmasq", "--keep-in-foreground", "--conf-file=/dev/null", "--pid-file=",
               "--no-resolv", "--no-hosts", "--bind-interfaces", f"--listen-address={address}",
               "--log-facility=/dev/null", *records]
    with _process_listening_at((address, 53), command):
        yield address
