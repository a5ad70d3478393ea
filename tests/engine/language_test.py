"""Runs every script in language/ on the engine alone, and compares it with its expectations."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from tests.support.expectations import expected_errors, expected_output, output_lines

FOLDER = Path(__file__).with_name("language")
BIN = Path(os.environ["TOLVEX_BIN"])
NATIVE = (BIN / "nuvel").exists()
NUVEL = [BIN / "nuvel"] if NATIVE else [FOLDER.parents[2] / "tools/wine", BIN / "nuvel.exe"]


def by_script(output):
    """Splits an output at the headings that nuvel writes."""
    sections, lines = {}, []
    for line in output_lines(output):
        if line.startswith("==> "):
            lines = sections[line[4:]] = []
        else:
            lines.append(line)
    return sections


class LanguageTest(unittest.TestCase):
    maxDiff = None

    def check_scripts(self, *options, pattern="*.nvs", environment=None):
        scripts = sorted(str(path.relative_to(FOLDER)) for path in FOLDER.rglob(pattern))
        run = subprocess.run([*NUVEL, "--headings", *options, *scripts], cwd=FOLDER,
                             capture_output=True, env=environment)
        outputs, errors = by_script(run.stdout), by_script(run.stderr)
        self.assertEqual(list(outputs), scripts, run.stderr.decode("latin-1")[-6000:])
        for script in scripts:
            with self.subTest(script):
                self.assertEqual(errors[script], expected_errors(FOLDER / script))
                self.assertEqual(outputs[script], expected_output(FOLDER / script))
        self.assertIn(run.returncode, (0, 1))

    def test_scripts_print_what_they_expect(self):
        self.check_scripts()

    def test_the_optimisation_passes_change_nothing(self):
        self.check_scripts("--unoptimized")

    def test_dates_hold_in_zones_east_and_west(self):
        for zone in ["UTC0", "JST-9", "IST-5:30", "HST10", "NST3:30"]:
            with self.subTest(zone):
                self.check_scripts(pattern="date.nvs", environment={**os.environ, "TZ": zone})

    def test_dates_take_the_offset_that_the_system_has_now(self):
        # Daylight saving is in force in one of the last two at any time of the year.
        for zone in ["IST-5:30", "EST5EDT,M3.2.0,M11.1.0", "AEST-10AEDT,M10.1.0,M4.1.0/3"]:
            with self.subTest(zone), tempfile.NamedTemporaryFile("w", suffix=".nvs") as script:
                print("trace(-new Date(0).getTimezoneOffset());", file=script, flush=True)
                environment = {**os.environ, "TZ": zone}
                offset = subprocess.check_output(["date", "+%z"], env=environment, text=True)
                minutes = int(offset[:3]) * 60 + int(offset[0] + offset[3:])
                output = subprocess.check_output([*NUVEL, script.name], env=environment)
                self.assertEqual(output_lines(output), [str(minutes)])

    if NATIVE:
        def test_collecting_at_every_chance_changes_nothing(self):
            self.check_scripts("--stress")


if __name__ == "__main__":
    unittest.main()
