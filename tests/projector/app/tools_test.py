"""The commands that people run: tools/run and tools/run-script."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from tests.support.win32 import ROOT


class Commands(unittest.TestCase):
    def test_run_shows_the_example_and_saves_a_screenshot(self):
        environment = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        picture = subprocess.check_output([ROOT / "tools/run"], env=environment, text=True).strip()
        middle = subprocess.check_output(
            ["convert-im6", picture, "-crop", "1x1+512+400", "-depth", "8", "rgb:-"])
        self.assertEqual("e04020", middle.hex())  # the stand-in control's figure

    def run_script(self, source, *options):
        with tempfile.TemporaryDirectory() as folder:
            Path(folder, "main.nvs").write_text(source)
            Path(folder, "other.nvs").write_text("trace('other');")
            return subprocess.run([ROOT / "tools/run-script", *options, "main.nvs"], cwd=folder,
                                  capture_output=True, text=True)

    def test_run_script_prints_the_trace_and_tells_whether_the_end_was_reached(self):
        endings = {"// no line end": True, "throw 'up'; trace('never');": False}
        for options in [], ["--native"]:
            for ending, succeeds in endings.items():
                with self.subTest(options=options, ending=ending):
                    run = self.run_script("evals('other.nvs'); trace(1, 2);" + ending, *options)
                    self.assertEqual(("other\n12\n", succeeds), (run.stdout, run.returncode == 0))

    def test_run_script_reports_a_compile_error(self):
        run = self.run_script("trace(1); if (true)")
        self.assertEqual(("", 1), (run.stdout, run.returncode))
        self.assertIn("error: line 0", run.stderr)


if __name__ == "__main__":
    unittest.main()
