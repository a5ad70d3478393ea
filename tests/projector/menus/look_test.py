"""The flat look of menus, read from the screen, with and without a shadow of the projector's."""

import contextlib
import struct
import unittest

from tests.support import win32
from tests.support.menus import leave_menu, open_menu, point_at_movie, wait_for_menus
from tests.support.projector import Projector, screen_pixel, xdotool

WM_MENUCHAR, WM_TRAY_NOTIFY, WM_RBUTTONUP, TRAY_ICON_ID = 0x120, 0x87D3, 0x205, 128
MN_GETHMENU, MF_POPUP, MF_SYSMENU, MNC_EXECUTE = 0x1E1, 0x10, 0x2000, 0x20000

# The system's colours are set to these, whose tints were worked out by hand.
SYSTEM_COLORS = {"ButtonFace": "212 208 200", "Hilight": "10 36 106", "ButtonDkShadow": "64 64 64"}
BORDER, ICON_COLUMN, TEXT_AREA, FAINT = 0x404040, 0xDBD8D2, 0xF3F2F0, 0xB2AB9D
HIGHLIGHT, SELECTION = 0x0A246A, 0xADB9D8
ICON, MOVIE = 0x00FF00, 0xFFFFFF
BORDER_WIDTH = 3

MENUS = {"Main": [{"caption": "&File", "items": [
    {"caption": "R&&D\tCtrl+R", "command": "plain", "icon": "green.ico"},
    {"caption": "Chec&ked\t&x", "command": "checked", "checked": True},
    {"separator": True},
    {"caption": "Grey", "command": "grey", "grayed": True, "icon": "green.ico"},
]}]}


def green_icon():
    image = struct.pack("<IiiHH24x", 40, 16, 32, 1, 24) + b"\0\xff\0" * 256 + bytes(64)
    return struct.pack("<HHHBBxxHHII", 0, 1, 1, 16, 16, 1, 24, len(image), 22) + image


def setUpModule():
    for name, color in SYSTEM_COLORS.items():
        win32.write_registry(win32.HKEY_CURRENT_USER, r"Control Panel\Colors", name, color)


@contextlib.contextmanager
def projector_on(version):
    win32.write_registry(win32.HKEY_CURRENT_USER, r"Software\Wine\AppDefaults\projector.exe",
                         "Version", version)
    with Projector(menus=MENUS, archive={"green.ico": green_icon()}, options={"behaviour": "tray"},
                   initialize="bar = new Menu(); bar.load('Main'); bar.setMenu();") as projector:
        point_at_movie(projector)
        projector.wait_for_paint()
        yield projector


def expect_pixels(projector, popup, pixels):
    """`pixels` maps places, counted from the window's corner, to colours."""
    left, top, _, _ = popup.rect()
    for (x, y), color in pixels.items():
        projector.wait_until(lambda: screen_pixel(left + x, top + y) == color,
                             f"{color:06X} at {x}, {y}")


def size_of(window):
    left, top, right, bottom = window.rect()
    return right - left, bottom - top


class LookTest(unittest.TestCase):
    def test_items_show_their_state(self):
        with projector_on("winxp") as projector:
            popup = open_menu(projector, "alt+f")
            width, height = size_of(popup)
            first, second, separator = (BORDER_WIDTH + 20 * row for row in range(3))
            last = height - BORDER_WIDTH - 20
            expect_pixels(projector, popup, {
                (0, 30): BORDER, (1, 30): TEXT_AREA, (width - 1, height - 1): BORDER,
                (10, 0): ICON_COLUMN, (width - 10, 0): BORDER,  # open towards the menu bar's item
                (40, first): HIGHLIGHT, (28, first + 10): SELECTION, (5, first + 2): ICON,  # lifted
                (4, second + 1): HIGHLIGHT, (6, second + 3): SELECTION,  # the box of the check mark
                (24, second + 10): ICON_COLUMN, (25, second + 10): TEXT_AREA,
                (40, (separator + last) // 2): FAINT,
            })
            left, top, _, _ = popup.rect()
            self.assertNotIn(screen_pixel(left + 12, top + last + 10), (ICON, ICON_COLUMN))

            xdotool("key", "Down")
            expect_pixels(projector, popup, {(5, first + 2): ICON_COLUMN, (6, first + 3): ICON,
                                             (28, second + 10): SELECTION})

            menu = popup.send(MN_GETHMENU)
            for character, flags, answer in [("k", MF_POPUP, MNC_EXECUTE | 1),
                                             ("K", 0, MNC_EXECUTE | 1), ("d", MF_POPUP, 0),
                                             ("x", MF_POPUP, 0), ("k", MF_POPUP | MF_SYSMENU, 0)]:
                # Wine's ANSI call loses the flags.
                found = win32.user32("SendMessageW", projector.frame, WM_MENUCHAR,
                                     flags << 16 | ord(character), menu)
                self.assertEqual(answer, found, character)

    def test_before_windows_xp_a_popup_grows_by_its_shadow(self):
        with projector_on("winxp") as projector:
            width, height = size_of(open_menu(projector, "alt+f"))
        with projector_on("win2k") as projector:
            popup = open_menu(projector, "alt+f")
            self.assertEqual((width + 4, height + 4), size_of(popup))
            greys = [255 * percent // 100 * 0x010101 for percent in (78, 83, 88, 93)]
            expect_pixels(projector, popup, {
                (width - 1, 30): BORDER, (1, height + 1): MOVIE,
                **{(width + i, 30): grey for i, grey in enumerate(greys)},
                **{(30, height + i): grey for i, grey in enumerate(greys)},
            })

    def test_the_system_menu_has_the_border_and_the_context_and_tray_menus_the_whole_look(self):
        border = {(0, 30): BORDER, (1, 30): TEXT_AREA}
        whole_look = {**border, (4, 30): ICON_COLUMN}
        with projector_on("winxp") as projector:
            popup = open_menu(projector, "alt+space")
            expect_pixels(projector, popup, {**border, (4, 30): MOVIE})
            leave_menu(projector, "Escape", "Escape")

            projector.frame.post(WM_TRAY_NOTIFY, TRAY_ICON_ID, WM_RBUTTONUP)
            expect_pixels(projector, wait_for_menus(projector, 1)[0], whole_look)
            leave_menu(projector, "Escape")

            xdotool("click", 3)
            expect_pixels(projector, wait_for_menus(projector, 1)[0], whole_look)
            xdotool("key", "c")  # Close
            projector.wait_for_exit()


if __name__ == "__main__":
    unittest.main()
