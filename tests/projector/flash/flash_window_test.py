"""The Flash control's window in the real projector: its menu commands, its keys and its picture."""

import unittest

from tests.support import win32
from tests.support.projector import Projector, screen_pixel, xdotool
from tools.lib import swf

ID_FILE_OPEN = 57601

# A command, and what the control receives. Each row may rely on the last.
MENU_COMMANDS = [
    (20042, ["Zoom(1)"]),
    (20030, ["Zoom(0)"]),
    (20046, ["put ScaleMode(3)"]),
    (20034, ["put ScaleMode(0)"]),
    (20037, ["get Quality2"]),
    (20036, ["get Quality2", 'put Quality2("Medium")']),
    (20035, ["get Quality2", 'put Quality2("Low")']),
    (20040, ["Forward()"]),
    (20041, ["Back()"]),
    (20025, ["Rewind()"]),
    (20039, ["get Playing", "Play()"]),
    (20039, ["get Playing", "Stop()"]),
    (20043, ["get Loop", "put Loop(false)"]),
    (20044, ["WM_COMMAND 20044"]),
]


class FlashWindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.projector = cls.enterClassContext(
            Projector(movies={"movie.swf": swf.movie(400, 200, background=0x204060)}))

    def test_menu_commands_become_calls_or_go_on_to_the_control(self):
        window, control = self.projector.control_window, self.projector.control
        for command, expected in MENU_COMMANDS:
            before = len(control.calls())
            window.send(win32.WM_COMMAND, command)
            self.assertEqual(control.calls()[before:], expected, command)

    def test_the_frames_accelerators_come_before_the_controls_keys(self):
        left, top, _, _ = self.projector.control_window.rect()
        xdotool("mousemove", left + 50, top + 50, "click", 1)
        self.projector.wait_for_call("WM_LBUTTONUP 0")
        xdotool("key", "ctrl+o", "key", "x")
        self.projector.wait_for_call(f"WM_KEYUP {ord('X')}")
        calls = self.projector.control.calls()
        self.assertIn(f"WM_COMMAND {ID_FILE_OPEN}", calls)
        self.assertNotIn(f"WM_KEYDOWN {ord('O')}", calls)

    def test_the_control_paints_the_movie(self):
        left, top, _, _ = self.projector.control_window.rect()
        for x, colour in (50, 0x204060), (104, 0x804040), (200, 0xE04020):
            self.projector.wait_until(lambda: screen_pixel(left + x, top + 100) == colour, f"{colour:06X}")


if __name__ == "__main__":
    unittest.main()
