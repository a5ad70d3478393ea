"""Transparent rendering in the real projector, over a movie of 400 by 200 pixels.

The stand-in control's figure covers (100, 50) to (300, 150), and its outer 8 pixels are half
transparent.
"""

import ctypes
import unittest

from tests.support import win32
from tests.support.projector import Projector, screen_pixel, xdotool
from tools.lib import swf

WS_EX_LAYERED = 0x80000
WHOLE = (312, 284, 712, 484)
FIGURE = 0xE04020

SPRITE = """
function place(left, top, right, bottom) {
  FlashPlayer.setVariable('box.xMin', left);
  FlashPlayer.setVariable('box.yMin', top);
  FlashPlayer.setVariable('box.xMax', right);
  FlashPlayer.setVariable('box.yMax', bottom);
}
DesktopToy.spriteBounds = 'box';
DesktopToy.spriteInfoFrame = 'measure';
"""


def transparent_projector(frames=([swf.label("measure")],), **options):
    movie = swf.movie(400, 200, frames=frames)
    options = {"shape": "transparent", "border": "none", "left_button": "player", **options}
    return Projector(options=options, movies={"movie.swf": movie},
                     initialize="function put(w, h) { getMainWnd().move(40, 30, 40 + w, 30 + h); }")


def layered_pixel(window, x, y):
    """0xAARRGGBB as the display holds it. With no compositor, a screenshot shows no alpha."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = x11.XGetImage.restype = ctypes.c_void_p
    display = ctypes.c_void_p(x11.XOpenDisplay(None))
    drawable = ctypes.c_ulong(win32.user32("GetPropA", window, "__wine_x11_whole_window"))
    all_planes, z_pixmap = ctypes.c_ulong(-1), 2
    image = ctypes.c_void_p(x11.XGetImage(display, drawable, x, y, 1, 1, all_planes, z_pixmap))
    pixel = x11.XGetPixel(image, 0, 0) & 0xFFFFFFFF
    x11.XCloseDisplay(display)
    return pixel


class TransparentWindowTest(unittest.TestCase):
    def wait_for_rect(self, projector, rect):
        projector.wait_until(lambda: projector.frame.rect() == rect, f"the rectangle {rect}")

    def wait_for_colour(self, projector, x, y, colour):
        projector.wait_until(lambda: screen_pixel(x, y) == colour, f"{colour:06X} at {x}, {y}")

    def check_that_painting_ends(self, projector):
        def draws():
            projector.wait_for_paint()
            return projector.control.calls().count("Draw")
        projector.wait_until(lambda: draws() == draws(), "the painting to end")

    def test_a_layered_window_has_the_movies_alpha_and_lets_clicks_through(self):
        with transparent_projector() as projector:
            frame = projector.frame
            projector.evaluate("put(400, 200)")
            self.wait_for_colour(projector, 240, 130, FIGURE)
            self.assertTrue(frame.extended_style() & WS_EX_LAYERED)
            self.assertEqual(layered_pixel(frame, 200, 100), 0xFF000000 | FIGURE)
            half = layered_pixel(frame, 104, 100)
            for shift, expected in (24, 128), (16, 0x70), (8, 0x20), (0, 0x10):
                self.assertAlmostEqual(half >> shift & 0xFF, expected, delta=1)

            xdotool("mousemove", 60, 130, "click", 1, "mousemove", 240, 130, "click", 1)
            projector.wait_for_call("WM_LBUTTONUP 0")
            self.assertEqual(projector.control.calls().count("WM_LBUTTONDOWN 1"), 1)

            projector.evaluate("put(800, 400)")
            self.wait_for_colour(projector, 600, 300, FIGURE)
            self.assertEqual(screen_pixel(200, 130), 0)

            projector.evaluate("setWindowless(false)")
            self.wait_for_colour(projector, 200, 130, 0xFFFFFF)
            self.assertFalse(frame.extended_style() & WS_EX_LAYERED)
            projector.evaluate("setWindowless(true)")
            self.wait_for_colour(projector, 200, 130, 0)
            projector.close()

    def test_without_layered_windows_the_window_is_cut_to_the_figure(self):
        projector = transparent_projector(border="single")
        image = projector.exe.read_bytes()
        self.assertIn(b"UpdateLayeredWindow\0", image)
        projector.exe.write_bytes(image.replace(b"UpdateLayeredWindow\0", b"NoSuchFunctionThere\0"))
        with projector:
            frame = projector.frame
            dx, dy = (frame.client_rect()[i] - frame.rect()[i] for i in (0, 1))
            figure = [(100 + dx, 50 + dy, 300 + dx, 150 + dy)]
            projector.wait_until(lambda: frame.region() == figure, "the figure's shape")
            self.assertFalse(frame.extended_style() & WS_EX_LAYERED)
            self.check_that_painting_ends(projector)

            projector.evaluate("setWindowless(false)")
            projector.wait_until(lambda: frame.region() is None, "the shape to go")

    def test_the_window_shrinks_to_the_sprite_and_grows_back(self):
        with transparent_projector() as projector:
            def shrink():
                projector.evaluate("place('100.9', '50', '300', '150')")
                self.wait_for_rect(projector, (100, 50, 300, 150))

            projector.evaluate(SPRITE)
            shrink()
            self.wait_for_colour(projector, 110, 60, FIGURE)
            self.check_that_painting_ends(projector)
            self.assertEqual(projector.control_window.rect(), (0, 0, 400, 200))
            self.assertIn('TCallLabel("_root", "measure")', projector.control.calls())

            projector.evaluate("place('900', '50', '1000', '150')")  # off the stage
            self.wait_for_rect(projector, WHOLE)
            self.wait_for_colour(projector, 590, 420, FIGURE)

            shrink()
            projector.evaluate("setWindowless(false)")
            self.wait_for_rect(projector, WHOLE)
            projector.wait_until(lambda: projector.control_window.rect() == WHOLE,
                                 "the control to follow the window")

    def test_the_information_frame_may_close_the_projector(self):
        frames = [[swf.stop()], [swf.label("measure"), swf.fscommand("quit")]]
        with transparent_projector(frames) as projector:
            projector.fscommand("Nuvel_Eval", SPRITE + "place('0', '0', '9', '9')")
            projector.wait_for_exit()


if __name__ == "__main__":
    unittest.main()
