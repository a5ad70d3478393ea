"""Many FSCommands and many engines leave the projector no larger than they found it.

SOAK_ROUNDS=10000 is the long form. Run it in tools/sandbox, outside CTest and its time limit.
"""

import os
import unittest
from pathlib import Path

from tests.support import win32
from tests.support.projector import Projector, quoted

ROUNDS = int(os.environ.get("SOAK_ROUNDS", 300))
ROUNDS_PER_ENGINE = 50
GAUGES = ("GdiObjects", "UserObjects", "KernelHandles", "HeapBytes")
# Each measure reads the stand-in's log of calls as a BSTR, which the system would keep in its
# cache of freed strings, at a size that grows with the rounds. So the cache is off.
ENVIRONMENT = {"OANOCACHE": "1"}
HEAP_TOLERANCE = 4096


class SoakTest(unittest.TestCase):
    def setUp(self):
        source = Path(__file__).with_name("soak.nvs").read_text()
        self.projector = self.enterContext(
            Projector(scripts={"Round": source}, environment=ENVIRONMENT))

    def measure(self):
        """In a new engine, so that nothing of the rounds can still be in use."""
        self.projector.evaluate("FlashPlayer.getVariable('$calls');")  # empties the stand-in's log
        self.projector.fscommand("Nuvel_Quit")
        gauge = quoted(win32.windows_path(Path(os.environ["TOLVEX_BIN"], "resource_gauge.dll")))
        readings = self.projector.evaluate("".join(
            f"Dll.registerFunction({gauge}, '{name}', 'read', '', 'long'); trace(read());"
            for name in GAUGES))
        return dict(zip(GAUGES, map(int, readings), strict=True))

    def run_rounds(self, count):
        for _ in range(count // ROUNDS_PER_ENGINE):
            self.projector.fscommand("Nuvel_Quit")
            self.projector.evaluate("rounds = 0;")
            traced = len(self.projector.trace())
            for _ in range(ROUNDS_PER_ENGINE):
                self.projector.fscommand("Nuvel_Run", "Round")
            self.assertEqual(self.projector.evaluate("trace(rounds);"), [str(ROUNDS_PER_ENGINE)])
            self.assertEqual(len(self.projector.trace()), traced + 2, "a round has traced a warning")

    def test_memory_and_handles_stay_level(self):
        self.run_rounds(2 * ROUNDS_PER_ENGINE)  # libraries load, and the system fills its caches
        before = self.measure()
        self.run_rounds(ROUNDS)
        after = self.measure()
        print(f"{ROUNDS} rounds: {before} -> {after}")
        self.assertLess(after.pop("HeapBytes"), before.pop("HeapBytes") + HEAP_TOLERANCE)
        self.assertEqual(after, before)
        self.projector.close()

    def test_the_gauges_would_see_a_leak(self):
        before = self.measure()
        self.projector.evaluate("""
            function leak(library, name, a, b) {
              Dll.registerFunction(library, name, 'make', '', 'long', 'long', 'long', 'long', 'long');
              make(a, b, 0, 0);
            }
            leak('gdi32', 'CreateSolidBrush', 1, 0);
            leak('user32', 'CreateMenu', 0, 0);
            leak('kernel32', 'CreateEventA', 0, 0);
            leak('kernel32', 'LocalAlloc', 0, 100000);
        """)
        after = self.measure()
        for name in GAUGES:
            self.assertGreater(after[name], before[name], name)


if __name__ == "__main__":
    unittest.main()
