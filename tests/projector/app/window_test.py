"""The appearance, size and position options, read back from the window on a 1024x768 screen."""

import unittest

from tests.support import win32
from tests.support.projector import Projector
from tools.lib import swf

STYLES = {"popup": 0x80000000, "caption": 0xC00000, "system menu": 0x80000, "sizing": 0x40000,
          "minimize": 0x20000, "maximize": 0x10000, "minimized": 0x20000000, "maximized": 0x1000000}
EXTENDED_STYLES = {"topmost": 0x8, "tool": 0x80, "help": 0x400, "taskbar": 0x40000}
ALL_ICONS = ["maximize", "minimize", "system menu", "help"]
WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE = 0x231, 0x232


def projector(size=(300, 200), masks=None, **options):
    return Projector(options=options, movies={"a.swf": swf.movie(*size)}, masks=masks or {})


def styles(window):
    return ({name for name, bits in STYLES.items() if window.style() & bits == bits} |
            {name for name, bits in EXTENDED_STYLES.items() if window.extended_style() & bits})


class Placement(unittest.TestCase):
    def test_size_alignment_and_border(self):
        cases = [
            (dict(border="none", border_icons=ALL_ICONS, alignment="bottom right"),
             (724, 568, 1024, 768), {"popup", "system menu", "minimize", "taskbar"}),
            (dict(border=["single", "small caption"], border_icons=["system menu", "help"],
                  size_mode="percentage", height=50, behaviour="on top"),
             (256, 192, 768, 576),
             {"caption", "system menu", "help", "tool", "taskbar", "topmost"}),
            (dict(border=["resizable", "no taskbar button"], size_mode="custom", width=400,
                  height=250, alignment="relative", left=25, top=10),
             (256, 76, 656, 326), {"caption", "sizing", "system menu", "minimize", "maximize"}),
            (dict(border=["none", "small caption"], border_icons=[], size_mode="full screen"),
             (0, 0, 1024, 768), {"popup", "taskbar"}),
        ]
        for options, rect, expected_styles in cases:
            with self.subTest(options), projector(**options) as running:
                self.assertEqual(rect, running.frame.rect())
                self.assertEqual(expected_styles, styles(running.frame))
                self.assertEqual(running.frame.client_rect(), running.control_window.rect())

    def test_it_can_start_maximized_or_minimized(self):
        for option, style in ("size_mode", "maximized"), ("behaviour", "minimized"):
            with self.subTest(style), projector(**{option: style}) as running:
                self.assertIn(style, styles(running.frame))

    def test_the_movie_fills_the_window_before_and_after_full_screen(self):
        with projector(alignment="absolute", left=30, top=40) as running:
            def after(argument):
                running.fscommand("fullscreen", argument)
                running.evaluate("")
                self.assertTrue(running.frame.is_visible())
                return running.frame.rect()[:2], running.frame.client_size()

            self.assertEqual(((30, 40), (300, 200)), after("neither"))
            self.assertEqual(((0, 0), (1024, 768)), after("true"))
            self.assertEqual(((30, 40), (300, 200)), after("false"))

    def test_the_ratio_is_kept_when_the_user_resizes(self):
        with projector(keep_ratio=True) as running:
            def client_after_growing(across, down):
                left, top, right, bottom = running.frame.rect()
                running.frame.send(WM_ENTERSIZEMOVE)
                win32.user32("MoveWindow", running.frame, left, top, right - left + across,
                             bottom - top + down, True)
                running.frame.send(WM_EXITSIZEMOVE)
                return running.frame.client_size()

            self.assertEqual((450, 300), client_after_growing(0, 100))
            self.assertEqual((300, 200), client_after_growing(-150, 0))


class Shape(unittest.TestCase):
    MASKS = {"Steps": [(0, 0, 50, 50), (50, 50, 100, 100)]}

    def test_the_mask_follows_the_movies_scaling(self):
        for scale_mode, region in (("show all", [(100, 0, 200, 100), (200, 100, 300, 200)]),
                                   ("no border", [(0, -100, 200, 100), (200, 100, 400, 300)]),
                                   ("exact fit", [(0, 0, 200, 100), (200, 100, 400, 200)]),
                                   ("100%", [(150, 50, 200, 100), (200, 100, 250, 150)])):
            with self.subTest(scale_mode), projector(
                    (100, 100), self.MASKS, shape="clip", clip_shape="Steps", scale_mode=scale_mode,
                    border="none", size_mode="custom", width=400, height=200) as running:
                self.assertEqual(region, running.frame.region())

    def test_a_script_sets_and_removes_it_inside_the_border(self):
        with projector((200, 100), self.MASKS) as running:
            frame = running.frame
            x, y = (inner - outer for inner, outer in zip(frame.client_rect()[:2], frame.rect()))
            running.evaluate("setWindowless('Steps');")
            self.assertEqual((x, y, x + 50, y + 50), running.wait_until(frame.region)[0])
            running.evaluate("setWindowless();")
            running.wait_until(lambda: frame.region() is None)


class Control(unittest.TestCase):
    def test_it_is_told_the_options(self):
        def puts(**options):
            with projector(background_color=0x123456, **options) as running:
                return [call for call in running.control.calls()
                        if call.startswith("put ") and "Movie" not in call]

        self.assertEqual(["put Playing(true)", "put ScaleMode(0)"], puts())
        self.assertEqual(["put Playing(false)", "put ScaleMode(3)",
                          f"put BackgroundColor({0x563412})"],
                         puts(behaviour=[], scale_mode="100%", misc="background color"))


if __name__ == "__main__":
    unittest.main()
