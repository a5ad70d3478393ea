"""The projector has every class, in the order that fixes its atoms, and each is documented."""

import re
import unittest

from tests.support.win32 import ROOT
from tests.whole.classes import members_by_class

# The first name that each registration defines.
ORDER = """
    parseInt Date Folder Drive FileStream StringStream Math RegExp Array Boolean Function Number
    String Object ActiveXObject Enumerator RegKey RegValue Ini Dialogs FontObject Shell Shortcut
    URLShortcut MCI createControl FlashPlayer MovieClip getMainWnd Window Mail SendMail RecvMail
    Inet IPConfig SysInfo Socket Menu Application SplashWnd Image Printer DirectX DllParam Sound
    Encryption DiskInfo DesktopToy DataFile
""".split()


class RegistrationTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.classes = members_by_class()

    def test_the_classes_are_registered_in_their_order(self):
        self.assertEqual([name for name in self.classes if name in ORDER], ORDER)

    def test_the_reference_names_every_member(self):
        reference = "".join(page.read_text("utf-8") for page in (ROOT / "docs/classes").glob("*.md"))
        quoted = set(re.findall(r"[\w$]+", " ".join(re.findall(r"`([^`\n]+)`", reference))))
        missing = [f"{name}.{member}" for name, members in self.classes.items() for member in members
                   if member.removesuffix("()") not in quoted]
        self.assertEqual(missing, [])


if __name__ == "__main__":
    unittest.main()
