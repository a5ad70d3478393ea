"""Includes point down the layers: the application on top, then the script classes, then the engine
and the framework, then base. Each folder of the product names the folders whose headers it may
include; an include of any other fails, and so does an exception that nothing needs any more.

usage: include_layers_test.py [unittest options]
"""

import re
import subprocess
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# Beside itself, each folder may include these. A path belongs to the longest of the names that it
# begins with.
MAY_INCLUDE = {
    "base": set(),
    "engine": {"base"},
    "framework": {"base"},
    "objects/host": {"engine", "framework", "base"},
    "imaging": {"objects/host", "engine", "framework", "base"},
    "objects/app": {"imaging", "net", "objects/host", "engine", "framework", "base"},
    "objects/system": {"objects/app", "imaging", "net", "objects/host", "engine", "framework",
                       "base"},
    "net": {"engine", "framework", "base"},
    "net/classes": {"net", "objects/system", "objects/host", "engine", "framework", "base"},
    "projector": {"imaging", "objects/host", "engine", "framework", "base"},
}

# (includer, included): why it is still there.
EXCEPTIONS = {}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    """The layer that a path of the tree belongs to, or None outside the product's folders."""
    for folder in sorted(MAY_INCLUDE, key=len, reverse=True):
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


def includes_across_folders():
    """(includer's folder, included folder) -> [(file, included header)]."""
    sources = subprocess.run(["git", "-C", ROOT, "ls-files", "*.cpp", "*.h"], check=True,
                             capture_output=True, text=True).stdout.split()
    found = {}
    for source in sources:
        own = folder_of(source)
        if own is None:
            continue
        for header in INCLUDE.findall((ROOT / source).read_text("utf-8", errors="replace")):
            other = folder_of(header)
            if other is not None and other != own:
                found.setdefault((own, other), []).append((source, header))
    return found


class IncludeLayersTest(unittest.TestCase):
    def test_every_folder_includes_only_what_stands_below_it(self):
        wrong = [f"{source} includes {header}"
                 for (own, other), places in includes_across_folders().items()
                 if other not in MAY_INCLUDE[own] and (own, other) not in EXCEPTIONS
                 for source, header in places]
        self.assertEqual([], wrong)

    def test_an_exception_is_listed_only_while_it_is_needed(self):
        self.assertEqual([], sorted(set(EXCEPTIONS) - set(includes_across_folders())))

    def test_the_layers_have_no_cycle(self):
        def below(folder, seen=()):
            self.assertNotIn(folder, seen, f"{folder} stands above itself")
            return set().union(*(below(lower, seen + (folder,)) | {lower}
                                 for lower in MAY_INCLUDE[folder]))
        for folder in MAY_INCLUDE:
            below(folder)


if __name__ == "__main__":
    unittest.main()
