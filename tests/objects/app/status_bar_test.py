"""Application.StatusBar, as it shows on the screen."""

import itertools
import subprocess
import unittest

from tests.support.pictures import icon_file
from tests.support.projector import Projector, xdotool
from tools.lib import swf

STATUS_BAR_ID = 0xE801
WIDTH, HEIGHT = 400, 200
MOVIE, BACKGROUND, BAR, ICON = 0x000040, 0xFFFF00, 0x0000FF, 0x00C000

# In a script the colours are 0xBBGGRR.
SET_UP = """
    S = Application.StatusBar;
    S.backgroundColor = 0x00FFFF; S.progressBarColor = 0xFF0000;
    S.textColor = 0; S.progressTextColor = 0;
"""


class StatusBar(unittest.TestCase):
    def setUp(self):
        xdotool("mousemove", 150, 150)
        self.projector = self.enterContext(Projector(
            initialize=SET_UP, options={"border": "none", "alignment": "absolute", "left": 100, "top": 100},
            movies={"a.swf": swf.movie(WIDTH, HEIGHT, background=MOVIE)}, files={"a.ico": icon_file(ICON)}))
        self.evaluate = self.projector.evaluate
        self.bar = self.projector.frame.child(STATUS_BAR_ID)

    def results(self, *calls):
        return self.evaluate("".join(f"trace(S.{call});" for call in calls))

    def middle_row(self):
        """The colours across the window, half way down a bar at its bottom."""
        left, _, right, bottom = self.projector.frame.client_rect()
        pixels = subprocess.check_output(["import-im6", "-silent", "-window", "root", "-depth", "8",
                                          "-crop", f"{right - left}x1+{left}+{bottom - 10}", "rgb:-"])
        return [int.from_bytes(pixels[i:i + 3], "big") for i in range(0, len(pixels), 3)]

    def expect_after(self, script, looks_right):
        self.evaluate(script)
        self.projector.wait_until(lambda: looks_right(self.middle_row()), f"the bar after {script!r}")

    def test_it_lies_over_the_bottom_of_the_movie_and_follows_the_window(self):
        self.assertFalse(self.bar.is_visible())
        self.expect_after("S.show(); S.init();", lambda row: row[-1] == BACKGROUND)
        self.evaluate("Application.SizeAndPos.setCustomSize(500, 300);")
        self.projector.wait_for_paint()
        self.assertEqual((100, 376, 600, 400), self.bar.rect())
        self.assertEqual({BACKGROUND}, set(self.middle_row()[100:]))

        # The size grip comes with a border that can be dragged.
        self.expect_after("Application.Appearance.borderStyle = $BSRESIZABLE;",
                          lambda row: set(row[100:-20]) == {BACKGROUND} != set(row[-20:]))
        self.expect_after("S.hide();", lambda row: set(row) == {MOVIE})

    def test_the_progress_bar_fills_its_share_of_the_first_pane(self):
        self.evaluate("S.init(); S.show(); S.setPaneText(0, '');")
        inner = WIDTH - 2
        for value, filled in (50, inner // 2), (101, 0), (100, inner), (-1, 0), (1, 3), ("'90'", 3), (2**32, 0):
            self.expect_after(f"S.progress = {value};",
                              lambda row: row[1:-1] == [BAR] * filled + [BACKGROUND] * (inner - filled))

    def test_a_pane_shows_its_icon_text_and_border_unless_disabled(self):
        def marks(row):
            """Where each stretch of other colours than the background's starts, and its length."""
            places = itertools.groupby(enumerate(row), lambda pixel: pixel[1] != BACKGROUND)
            return [(run[0][0], len(run)) for marked, group in places if marked for run in [list(group)]]

        # The pane is six pixels wider than it is asked to be.
        self.evaluate("S.init(['']); S.show(); S.disablePane(0, true); S.setPaneWidth(1, 94);")
        self.expect_after("S.setPaneBorder(1, true);", lambda row: marks(row) == [(300, 1), (399, 1)])
        self.expect_after("S.setPaneBorder(1, false); S.setPaneIcon(1, 'a.ico');",
                          lambda row: marks(row) == [(301, 16)] and row[301] == ICON)
        self.expect_after("S.setPaneText(1, 'HH');", lambda row: marks(row)[1:] and marks(row)[1][0] >= 319)
        self.expect_after("S.disablePane(1, true);", lambda row: not marks(row))
        self.expect_after("S.disablePane(1, false); S.setPaneIcon(1);",
                          lambda row: marks(row) and 307 <= marks(row)[0][0] < 319 and ICON not in row)

    def test_an_indicator_follows_its_key_until_it_is_resized(self):
        def shows_text(row):
            return BACKGROUND in row and set(row[200:]) != {BACKGROUND}

        self.expect_after("S.init(['caps']); S.show();", shows_text)
        self.expect_after("S.init(['CAPS']);", lambda row: not shows_text(row))
        xdotool("key", "Caps_Lock")
        self.expect_after("", shows_text)
        self.evaluate("S.setPaneWidth(1, 80);")
        xdotool("key", "Caps_Lock")
        self.projector.wait_until(
            lambda: sum(call.startswith("WM_KEYUP") for call in self.projector.control.calls()) == 2)
        self.projector.wait_for_paint()
        self.assertTrue(shows_text(self.middle_row()))

    def test_what_the_methods_answer_and_what_outlasts_the_engine(self):
        answers = {
            "setPaneText(0, 'no panes yet')": False, "init(['a', 7])": True,
            "init(new Array(4000000))": False, "setPaneText(2, 'x')": True,
            "setPaneText(3, 'x')": False, "setPaneText(4294967296, 'x')": False, "setPaneText(1, 5)": False,
            "setPaneIcon(-1)": False, "setPaneIcon(1, 'missing.ico')": False, "setPaneIcon(2, 'a.ico')": True,
            "setPaneWidth(0, 50)": False, "setPaneWidth(2, 50)": True, "setPaneWidth(3, 50)": False,
            "disablePane(9, true)": True, "setPaneBorder(-1, true)": True, "disablePane('1', true)": False,
        }
        self.assertEqual({call: str(answer).lower() for call, answer in answers.items()},
                         dict(zip(answers, self.results(*answers))))

        self.evaluate("S.frameColor = 0x123456; S.frameColor = 'red'; S.progress = 100;")
        self.projector.fscommand("Nuvel_Quit")
        self.expect_after("S = _StatusBar_; S.show();", lambda row: row[100] == BAR and ICON in row)
        self.assertEqual([str(0x123456), "undefined"], self.results("frameColor", "progress"))
        self.projector.close()


if __name__ == "__main__":
    unittest.main()
