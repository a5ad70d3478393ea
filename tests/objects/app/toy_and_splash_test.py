"""DesktopToy and SplashWnd in the real projector, also across the end of an engine."""

import time
import unittest

from tests.support import flash_standin, win32
from tests.support.projector import Projector, quoted, screen_pixel, uninstall_control, xdotool
from tools.lib import swf

WS_DLGFRAME = 0x400000
WS_EX_TOPMOST, WS_EX_TOOLWINDOW = 0x8, 0x80

TOY = """
getMainWnd().move(100, 400, 300, 500);
DesktopToy.onStop = function (left, top) { trace([this, left, top].join()); };
"""
SPLASH = """
s = new SplashWnd(200, 100, true);
s.onFSCommand = function (command, argument) { trace([this, command, argument].join()); };
s.onTimeout = function () { trace('time is up'); };
s.window.move(20, 20, 320, 170);
trace(s.window.handle);
"""
LOAD = "SplashWnd.loadSWF(getAppDir() + 'splash.swf');"
FILES = {"splash.swf": swf.movie(200, 100, background=0x204060,
                                 frames=[[swf.fscommand("shown", "now")]])}


def end_engine(projector):
    projector.fscommand("Nuvel_Quit")
    projector.evaluate("")


class DesktopToyTest(unittest.TestCase):
    def test_flights_come_to_rest(self):
        with Projector() as projector:
            projector.evaluate(TOY + "DesktopToy.act(9, 0, 0, 0); DesktopToy.act(900, 0, 0, 0, 0)")
            projector.wait_for_trace("[object DesktopToy],824,400")
            projector.evaluate("DesktopToy.act(0, 0, 400, 90, 90, true)")
            projector.wait_for_trace("[object DesktopToy],824,668")
            self.assertEqual(projector.frame.rect(), (824, 668, 1024, 768))
            self.assertEqual(sum("DesktopToy" in line for line in projector.trace()), 2)

    def test_following_the_cursor_ends_with_another_motion_or_with_the_engine(self):
        with Projector() as projector:
            xdotool("mousemove", 230, 430)
            self.assertEqual(projector.evaluate(TOY + """DesktopToy.followCursor = true;
                DesktopToy.spriteBounds = 'box'; DesktopToy.spriteBounds = 5;
                trace(DesktopToy.followCursor); trace(DesktopToy.spriteBounds)"""), ["true", "box"])
            projector.wait_until(lambda: projector.frame.rect()[:2] == (130, 380), "it to arrive")
            self.assertEqual(projector.evaluate("DesktopToy.act(0, 0, 0, 0, 0);"
                                                "trace(DesktopToy.followCursor)"),
                             ["[object DesktopToy],130,380", "false"])

            # The motion that this handler starts must not go on beside the one asked for.
            projector.evaluate("""DesktopToy.onStop = function () {
                    DesktopToy.onStop = function () { trace('stopped'); };
                    DesktopToy.followCursor = true;
                };
                DesktopToy.followCursor = true;""")
            end_engine(projector)
            xdotool("mousemove", 900, 100)
            time.sleep(0.5)
            self.assertEqual(projector.frame.rect()[:2], (130, 380))
            self.assertNotIn("stopped", projector.trace())
            self.assertEqual(projector.evaluate("trace(DesktopToy.spriteBounds == '')"), ["true"])
            projector.evaluate(TOY + "DesktopToy.act(900, 180, 0, 0, 0)")
            projector.wait_for_trace("[object DesktopToy],0,400")


class SplashTest(unittest.TestCase):
    def show(self, projector):
        return win32.Window(int(projector.evaluate(SPLASH)[-1]))

    def test_it_plays_its_movie_until_the_time_is_up(self):
        with Projector(files=FILES) as projector:
            splash = self.show(projector)
            self.assertTrue(splash.style() & WS_DLGFRAME)
            wanted = WS_EX_TOPMOST | WS_EX_TOOLWINDOW
            self.assertEqual(splash.extended_style() & wanted, wanted)
            self.assertEqual(splash.children()[0].rect(), splash.client_rect())
            self.assertEqual(projector.evaluate("trace(SplashWnd(5, 5).window.width)"), ["300"])

            projector.evaluate(LOAD)
            projector.wait_for_trace("[object SplashWindow],shown,now")
            projector.wait_until(lambda: screen_pixel(40, 140) == 0x204060, "the movie")
            projector.evaluate("s.timeout = 300")
            projector.wait_until(lambda: not splash.exists(), "the splash window to go")
            self.assertEqual(projector.evaluate("trace(s.onTimeout)"), ["undefined"])
            self.assertEqual(projector.trace().count("time is up"), 1)

            self.show(projector)
            projector.close()

    def test_a_handler_may_close_it_and_make_the_next(self):
        with Projector(files=FILES) as projector:
            projector.evaluate("""function next() {
                s.window.close(); s = new SplashWnd(++width, 50); trace('made ' + s.window.width); }
                width = 70;""" + SPLASH + "s.onFSCommand = next;" + LOAD)
            projector.wait_for_trace("made 71")
            projector.evaluate("s.onTimeout = next; s.timeout = 1")
            projector.wait_for_trace("made 72")
            self.assertEqual(projector.evaluate("trace(s.window.visible)"), ["true"])
            projector.close()

    def test_it_outlives_the_engine_without_its_handlers(self):
        with Projector(files=FILES) as projector:
            splash = self.show(projector)
            end_engine(projector)
            projector.evaluate(LOAD)
            projector.wait_until(lambda: screen_pixel(40, 140) == 0x204060, "the movie")
            projector.evaluate("SplashWnd.timeout = 100")
            projector.wait_until(lambda: not splash.exists(), "the splash window to go")
            self.assertEqual([line for line in projector.trace() if not line.startswith("--")],
                             [str(splash.handle)])

    def test_its_control_is_the_one_that_the_script_names(self):
        # Where there is no other, and over an installed control that is new enough.
        for installed in False, True:
            with (self.subTest(installed=installed),
                  Projector(files={"own.ocx": flash_standin.control_file().read_bytes()})
                  as projector):
                if not installed:
                    uninstall_control()
                    self.assertEqual(projector.evaluate("trace(SplashWnd(9, 9) === null);"
                                                        "trace(SplashWnd.window)"),
                                     ["true", "undefined"])
                own = win32.windows_path(projector.folder / "own.ocx")
                projector.evaluate("Application.onGetFlashPlayer = function (answer) {"
                                   f"  answer.value = {quoted(own)}; return true; }}")
                self.assertTrue(self.show(projector).is_visible())
                self.assertIn(f'create "{own}"', projector.control.calls())
                projector.close()


if __name__ == "__main__":
    unittest.main()
