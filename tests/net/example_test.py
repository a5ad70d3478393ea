"""The projector of examples/mail, packed from its folder."""
import email
import email.policy
import unittest
from pathlib import Path

from tests.net import servers
from tests.support.projector import Projector
from tools.lib.description import read_description

ROOT = Path(__file__).parents[2]


class MailExampleTest(unittest.TestCase):
    def expect_status(self, arguments, status):
        contents = read_description(ROOT / "examples/mail")
        with Projector(initialize=None, arguments=arguments, **vars(contents)) as projector:
            projector.wait_for_call(f'SetVariable("status", "{status}")')
            projector.close()

    def test_it_delivers_to_the_server_on_its_command_line(self):
        with servers.smtp_server() as (port, deliveries):
            self.expect_status(["127.0.0.1", str(port), "bob@test"], "Sent to bob@test")
        delivery, = deliveries
        message = email.message_from_bytes(delivery.content, policy=email.policy.default)
        self.assertEqual(delivery.rcpt_tos, ["bob@test"])
        self.assertEqual(message["Subject"], "Greetings from Tolvex")
        self.assertIn("<b>projector</b>", message.get_body("html").get_content())

    def test_it_says_why_the_server_refused(self):
        with servers.smtp_server("PLAIN") as (port, _):
            self.expect_status(["localhost", str(port)],
                               "Not sent: 530 5.7.0 Authentication required")


if __name__ == "__main__":
    unittest.main()
