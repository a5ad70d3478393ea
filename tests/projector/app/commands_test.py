"""The movie's FSCommands, and that no running script loses its engine or its window."""

import unittest

from tests.support import flash_standin, win32
from tests.support.projector import Projector, uninstall_control, xdotool

DAMAGED = {("NUVEL", "DAMAGED"): b"QZ\2\0" + bytes(20)}

PUMP = """
function pumpUntilClosing() {
  trace("pumping");
  while (processMsg()) {}
  // Enough garbage for a collection, which would find a dead engine out.
  var text = "";
  for (var i = 0; i < 2000; i++) text += "0123456789";
  trace("survived " + text.length);
}
"""


class Commands(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.projector = cls.enterClassContext(Projector(
            options={"caption": "Commands"}, resources=DAMAGED,
            files={"file.nvs": "trace('file');"},
            scripts={"Greet": "FlashPlayer.setVariable('answer', 'forty-two'); trace('greeted');",
                     "A": "trace('a');", "B": "trace('b');"}))

    def traced_by(self, *commands):
        start = len(self.projector.trace())
        for command in commands:
            self.projector.fscommand(*command)
        self.projector.evaluate("")
        return self.projector.trace()[start:-1]

    def test_each_way_to_run_a_script(self):
        self.assertEqual(["greeted", "text", "file", "greeted"], self.traced_by(
            ("Nuvel_Run", "Greet"), ("NUVEL_EVAL", "trace('text');"), ("Nuvel_File", "file.nvs"),
            ("Nuvel_Run", "Missing"), ("Nuvel_Trace", "ignored"), ("unknown", "A"),
            ("nuvel_run", "GREET")))
        self.assertIn('SetVariable("answer", "forty-two")', self.projector.control.calls())

    def test_queued_scripts_run_later_and_in_order(self):
        start = len(self.projector.trace())
        queue = "".join(f"FlashPlayer.setVariable('$fscommand', 'Nuvel_AsynRun {name}');"
                        for name in "ABA")
        self.projector.fscommand("Nuvel_Eval", queue + "trace('queued');")
        self.projector.wait_until(lambda: len(self.projector.trace()) == start + 4)
        self.assertEqual(["queued", "a", "b", "a"], self.projector.trace()[start:])

    def test_a_new_engine_forgets_the_globals_and_reloads_cached_scripts(self):
        trace = self.traced_by(("Nuvel_Run", "A"), ("Nuvel_Eval", "kept = 1;"), ("Nuvel_Quit",),
                               ("Nuvel_Eval", "trace(typeof kept);"), ("Nuvel_Run", "B"),
                               ("Nuvel_Run", "A"))
        self.assertEqual(["undefined", "b", "a"], trace[-3:])

    def test_a_script_that_ends_its_own_engine_finishes_first(self):
        quit_inside = "kept = 1; FlashPlayer.setVariable('$fscommand', 'Nuvel_Quit'); trace(kept);"
        trace = self.traced_by(("Nuvel_Eval", quit_inside), ("Nuvel_Eval", "trace(typeof kept);"))
        self.assertEqual(("1", "undefined"), (trace[0], trace[-1]))

    def test_a_damaged_script_is_reported_each_time(self):
        for _ in range(2):
            self.projector.fscommand("Nuvel_Run", "Damaged")
            self.assertEqual(("Commands", "Bad compressed data header"),
                             self.projector.answer_message_box())

    def test_exec_starts_a_program(self):
        self.projector.fscommand("exec", "cmd /c mkdir made")
        self.projector.wait_until((self.projector.folder / "made").is_dir)


class Closing(unittest.TestCase):
    def check_survives(self, projector):
        projector.wait_for_exit()
        self.assertEqual("survived 20000", projector.trace()[-1])
        self.assertEqual([], list(projector.temp.iterdir()))

    def test_quit_waits_for_the_script_that_sent_it(self):
        with Projector(initialize=PUMP) as projector:
            projector.fscommand(
                "Nuvel_Eval", "FlashPlayer.setVariable('$fscommand', 'quit'); pumpUntilClosing();")
            self.check_survives(projector)

    def test_a_close_waits_for_a_script_however_it_was_entered(self):
        entries = {
            "timer": "function tick() { Application.clearInterval(id); pumpUntilClosing(); }"
                     "id = Application.setInterval(tick, 10);",
            "hook": "Application.onMovieLoaded = pumpUntilClosing;",
            "start-up": "pumpUntilClosing();",
        }
        for name, entry in entries.items():
            with self.subTest(name), Projector(initialize=PUMP + entry,
                                               wait_for_start=False) as projector:
                projector.wait_for_trace("pumping")
                projector.frame.post(win32.WM_CLOSE)
                self.check_survives(projector)

    def test_a_quit_message_taken_by_a_script_still_ends_the_program(self):
        wm_quit = 0x12
        with Projector(initialize=PUMP) as projector:
            projector.fscommand("Nuvel_Eval", "pumpUntilClosing();")
            projector.wait_for_trace("pumping")
            projector.frame.post(wm_quit)
            self.check_survives(projector)

    def test_a_script_outlives_the_window_and_the_control_that_called_it(self):
        wm_endsession = 0x16
        uninstall_control()
        with Projector(initialize=PUMP, register_control=False,
                       flash_control=flash_standin.control_file().read_bytes()) as projector:
            projector.fscommand("Nuvel_Eval", "pumpUntilClosing(); Application.traceToFile('end');")
            projector.wait_for_trace("pumping")
            projector.frame.send(wm_endsession, True)
            projector.wait_for_exit()
            self.assertTrue((projector.folder / "end").exists())

    def test_a_waiting_close_does_not_starve_a_scripts_dialog_of_input(self):
        with Projector(resources=DAMAGED) as projector:
            projector.fscommand("Nuvel_Eval", "invoke('Damaged'); trace('answered');")
            box = projector.wait_for_window()
            projector.frame.post(win32.WM_CLOSE)
            button, = [child for child in box.children() if child.class_name() == "Button"]
            left, top, _, _ = button.rect()
            xdotool("mousemove", left + 10, top + 10, "click", 1)
            projector.wait_for_exit()
            self.assertEqual(["answered"], projector.trace())


if __name__ == "__main__":
    unittest.main()
