"""Working a projector's menus as a user does."""

import struct

from tests.support import win32
from tests.support.projector import xdotool

GUI_INMENUMODE = 4


def wait_for_menus(projector, count):
    """Until just so many popups are open. Gives their windows, the innermost first."""
    projector.wait_until(lambda: len(win32.top_windows(win32.MENU_CLASS)) == count,
                         f"{count} open menus")
    return win32.top_windows(win32.MENU_CLASS)


def point_at_movie(projector):
    """Without a window manager, the keys go to the window under the pointer."""
    _, _, right, bottom = projector.frame.client_rect()
    xdotool("mousemove", right - 5, bottom - 5)


def open_menu(projector, keys):
    """Presses the keys, and gives the window of the popup that they open."""
    xdotool("key", keys)
    return wait_for_menus(projector, 1)[0]


def leave_menu(projector, *keys):
    """Presses the keys, and waits until the menus have let go of the keyboard."""
    xdotool("key", *keys)
    projector.wait_until(lambda: not _is_in_menu(projector.frame), "the menu to end")
    wait_for_menus(projector, 0)


def _is_in_menu(window):
    info = bytearray(struct.pack("<I44x", 48))
    win32.user32("GetGUIThreadInfo", win32.user32("GetWindowThreadProcessId", window, None), info)
    return info[4] & GUI_INMENUMODE
