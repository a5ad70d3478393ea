"""COM for scripts, against the system's servers and against standins/automation."""

import os
import unittest
from pathlib import Path
from unittest import mock

from tests.support import win32
from tests.support.expectations import expected_output
from tests.support.projector import Projector, quoted

SERVER = quoted(win32.windows_path(Path(os.environ["TOLVEX_BIN"], "automation_standin.dll")))


class ComTest(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        # The scripts print the numbers of COM dates, which are times of the local clock.
        self.enterContext(mock.patch.dict(os.environ, {"TZ": "UTC0"}))
        self.projector = self.enterContext(Projector())
        self.evaluate = self.projector.evaluate
        self.assertEqual(self.evaluate(f"trace(ActiveXObject.register({SERVER}));"), ["true"])

    def test_scripts_print_what_they_expect_and_their_objects_end_with_the_engine(self):
        for script in sorted(Path(__file__).parent.glob("*.nvs")):
            with self.subTest(script.name):
                self.assertEqual(self.evaluate(script.read_text()), expected_output(script))
                self.projector.fscommand("Nuvel_Quit")
                self.assertEqual(self.evaluate("only = new ActiveXObject('StandIn.Mirror');"
                                               "trace(only.Live); delete only;"), ["1"])
        self.projector.close()

    def test_dates_are_local_times_in_zones_east_and_west(self):
        script = Path(__file__).parent / "local_dates.nvs"
        for zone in "JST-9", "HST10", "IST-5:30":
            with self.subTest(zone), mock.patch.dict(os.environ, {"TZ": zone}), Projector() as projector:
                self.assertEqual(projector.evaluate(script.read_text()), expected_output(script))

    def test_a_server_can_be_unregistered(self):
        self.assertEqual(self.evaluate(f"""
            trace(ActiveXObject.unregister({SERVER}));
            trace(new ActiveXObject('StandIn.Mirror') === null);
            trace(ActiveXObject.register('kernel32.dll'), ActiveXObject.register('missing.dll'));
        """), ["true", "true", "falsefalse"])

    def test_the_systems_browser_is_hosted_in_the_movies_window(self):
        self.assertEqual(self.evaluate("""
            browser = createControl('Shell.Explorer.2', 10, 20, 'wide', 90);
            function Visible(shown) { trace('event ', shown); }
            browser.activex.OnToolBar = Visible;
            browser.activex.ToolBar = 0;
            trace(browser.activex.ToolBar, ' ', browser.window.height);
        """), ["event false", "0 70"])
        left, top, _, _ = self.projector.control_window.rect()
        browser = self.projector.control_window.child(0xFFFF)
        self.assertEqual(tuple(browser.rect()), (left + 10, top + 20, left + 50, top + 90))

        self.evaluate("browser.destroy();")
        self.assertFalse(browser.exists())


if __name__ == "__main__":
    unittest.main()
