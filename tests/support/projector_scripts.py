"""The suite of add_projector_script_suite.

usage: projector_scripts.py FOLDER [PATTERN]

PATTERN chooses the scripts to run, such as "sys_info.nvs"; the default is all of them.
"""

import sys
import unittest
from pathlib import Path

from tests.support import expectations
from tests.support.projector import run_script


class ScriptTest(unittest.TestCase):
    maxDiff = None

    def __init__(self, script, files):
        super().__init__()
        self.script = script
        self.files = files

    def __str__(self):
        return self.script.name

    def runTest(self):
        run = run_script(self.script.read_bytes(), files=self.files)
        self.assertEqual(expectations.expected_output(self.script), run.trace)
        # The projector tells nobody the text of an error, so only the failure itself can be seen.
        self.assertEqual(not expectations.expected_errors(self.script), run.finished,
                         "whether the script ran to its end")


def main(folder, pattern="*.nvs"):
    scripts = sorted(folder.glob(pattern))
    files = {path.relative_to(folder): path.read_bytes()
             for path in folder.rglob("*") if path.is_file() and path.suffix != ".nvs"}
    suite = unittest.TestSuite(ScriptTest(script, files) for script in scripts)
    return bool(scripts) and unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful()


if __name__ == "__main__":
    sys.exit(not main(Path(sys.argv[1]), *sys.argv[2:]))
