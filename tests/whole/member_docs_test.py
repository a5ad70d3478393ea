"""The class pages document every member that the classes have, and none that they lack."""

import tempfile
import unittest
from pathlib import Path

from tests.support.win32 import ROOT
from tools.lib import member_index

PAGES = ROOT / "docs/classes"


class MemberDocs(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.listing = member_index.read_listing()
        cls.sections = member_index.read_sections(PAGES, set(cls.listing))

    def test_every_member_is_documented_and_nothing_else(self):
        self.assertEqual([], member_index.problems(self.listing, self.sections))

    def test_the_index_of_members_is_current(self):
        expected = member_index.index_page(self.listing, self.sections)
        self.assertEqual(expected, (PAGES / member_index.INDEX_PAGE).read_text("utf-8"),
                         "tools/member-index writes it anew")

    def test_a_missing_member_and_a_documented_one_that_is_gone_are_both_found(self):
        listing = member_index.parse_listing("Ini getInt() kept getString()\nhelp\n")
        page = ("## Ini\n\n| member | |\n|---|---|\n| `getInt(a)`, `gone()` | |\n\n`kept` too.\n\n"
                "## Global functions\n\n| function | |\n|---|---|\n| `help()` | |\n")
        with tempfile.TemporaryDirectory() as folder:
            Path(folder, "system.md").write_text(page)
            sections = member_index.read_sections(folder, set(listing))
        self.assertEqual(["Ini.getString is not documented",
                          "system.md (Ini) documents gone, which is no member"],
                         member_index.problems(listing, sections))
        self.assertIn("| `help` | *global* | [Global functions](system.md#global-functions) |",
                      member_index.index_page(listing, sections))


if __name__ == "__main__":
    unittest.main()
