"""The shaped and tray examples, packed from their folders and worked with the real mouse."""

import unittest

from tests.support import win32
from tests.support.menus import wait_for_menus
from tests.support.projector import Projector, tray_icon_place, xdotool
from tools.lib.description import read_description

WM_CHAR = 0x102

def example(name):
    return Projector(initialize=None, **vars(read_description(win32.ROOT / "examples" / name)))


class Examples(unittest.TestCase):
    def test_the_shaped_window_is_dragged_by_its_tail_and_closed_by_escape(self):
        with example("shaped") as running:
            running.wait_for_call('SetVariable("place", "352, 274")')
            region = running.frame.region()
            self.assertEqual([(6, 0, 314, 2), (40, 212, 48, 220)], [region[0], region[-1]])

            xdotool("mousemove", 352 + 50, 274 + 190, "mousedown", 1)
            running.wait_until(lambda: any("WM_LBUTTONDOWN" in call
                                           for call in running.control.calls()))
            xdotool("mousemove_relative", "--", -5, -100)
            running.wait_for_call('SetVariable("place", "347, 174")')
            xdotool("mouseup", 1, "key", "Escape")
            running.wait_for_exit()

    def test_the_tray_menu_counts_hides_the_window_and_exits(self):
        with example("tray") as running:
            def open_menu():
                xdotool("mousemove", *running.wait_until(tray_icon_place, "the icon"), "click", 3)
                return wait_for_menus(running, 1)[0].menu_items()[0].text

            def choose(mnemonic):  # a real key would go to the tray, which is under the pointer
                running.frame.post(WM_CHAR, ord(mnemonic))

            running.wait_for_call('SetVariable("count", "0")')
            self.assertEqual("&Hide the window", open_menu())
            choose("c")
            running.wait_for_call('SetVariable("count", "1")')
            open_menu()
            choose("h")
            running.wait_until(lambda: not running.frame.is_visible(), "the window to hide")
            self.assertEqual("&Show the window", open_menu())
            choose("x")
            running.wait_for_exit()


if __name__ == "__main__":
    unittest.main()
