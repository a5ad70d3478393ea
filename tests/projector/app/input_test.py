"""The mouse, the keys, and the system, context and tray menus."""

import time
import unittest

from tests.support import win32
from tests.support.pictures import icon_file
from tests.support.projector import Projector, quoted, xdotool

VK_RETURN, VK_ESCAPE, VK_UP, VK_RIGHT, VK_DOWN = 0x0D, 0x1B, 0x26, 0x27, 0x28
WM_KEYDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_TRAY_NOTIFY = 0x100, 0x203, 0x205, 0x87D3
PSM_SETCURSEL, SIZE_PAGE, ID_CONFIG = 0x465, 1, 32777
TRAY_ICON_ID = 128
SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE = 0xF000, 0xF020, 0xF030, 0xF120
MF_GRAYED = 1
ID_FLASH_REWIND, ID_FLASH_ABOUT = 20025, 20044
ALL_ITEMS = ["configure", "flash player", "help", "about"]
ALL_TEXTS = ["Macromedia Flash Player", "Config...", "Help", "-", "About..."]


def projector(**options):
    """Its window is at (100, 100), with the pointer over it."""
    xdotool("mousemove", 150, 150)
    return Projector(options={"border": "none", "alignment": "absolute", "left": 100, "top": 100,
                              "caption": "Game", **options})


def messages(running):
    """The input that reached the movie."""
    running.evaluate("processMsg();")
    return [call.split()[0] for call in running.control.calls() if call.startswith("WM_")]


def open_menu(running):
    return running.wait_for_window(win32.MENU_CLASS).menu_items()


def point_at(window):
    """Without a window manager, the keys go to the window under the pointer."""
    left, top, right, bottom = window.rect()
    xdotool("mousemove", (left + right) // 2, (top + bottom) // 2)


def press_in_menu(running, *keys):
    for key in keys:
        running.frame.post(WM_KEYDOWN, key)


class MouseAndKeys(unittest.TestCase):
    def test_dragging_moves_the_window_and_still_reaches_the_movie(self):
        with projector(left_button="drag") as running:
            xdotool("mousedown", 1)
            running.wait_until(lambda: "WM_LBUTTONDOWN" in messages(running))
            xdotool("mousemove", 190, 170)
            running.wait_until(lambda: running.frame.rect()[:2] == (140, 120),
                               "the window to follow")
            xdotool("mouseup", 1)

    def test_ignored_input_never_reaches_the_movie_but_escape_still_exits(self):
        with projector(left_button="ignore", right_button="ignore", keys="ignore",
                       exit_keys="escape") as running:
            xdotool("click", 1, "click", 3, "key", "a", "key", "Escape")
            running.wait_for_exit()
            self.assertEqual([], [call for call in running.control.calls()
                                  if "DOWN" in call or "KEY" in call or "CHAR" in call])

    def test_the_hot_key_needs_its_modifiers_and_allows_more(self):
        with projector(exit_keys="hot key", hot_key=ord("Q"), hot_key_modifiers="ctrl") as running:
            xdotool("key", "q", "key", "Escape")
            running.wait_until(lambda: messages(running).count("WM_KEYUP") == 2)
            self.assertEqual(["open"], running.evaluate("trace('open');"))
            xdotool("keydown", "ctrl", "keydown", "shift", "key", "q",
                    "keyup", "shift", "keyup", "ctrl")
            running.wait_for_exit()


# Ways to put something over the movie that Escape dismisses, and how many presses that takes.
def context_menu(running):
    xdotool("click", 3)
    running.wait_for_window(win32.MENU_CLASS)
    return 1


def options_sheet(running):
    running.frame.post(win32.WM_SYSCOMMAND, ID_CONFIG)
    point_at(running.wait_for_window())
    return 1


def message_box(running):
    running.fscommand("Nuvel_Eval", "Dialogs.msgBox('Stay?');")
    point_at(running.wait_for_window())
    return 1


def drop_down_list(running):
    options_sheet(running)
    running.wait_for_window().send(PSM_SETCURSEL, SIZE_PAGE)
    xdotool("key", "alt+g", "alt+Down")
    running.wait_for_window("ComboLBox")
    return 2  # the list, then the sheet


class ExitKeys(unittest.TestCase):
    def test_escape_exits_only_when_the_movie_gets_it(self):
        for dismissed in context_menu, options_sheet, message_box, drop_down_list:
            with self.subTest(dismissed.__name__), projector(right_button="context menu",
                                                             exit_keys="escape") as running:
                xdotool("key", *["Escape"] * dismissed(running))
                running.wait_until(lambda: not win32.top_windows(win32.MENU_CLASS) and
                                   not win32.top_windows(win32.DIALOG_CLASS), "it to close")
                time.sleep(3)  # the time that it once took the projector to end
                self.assertEqual(["open"], running.evaluate("trace('open');"))
                xdotool("mousemove", 150, 150, "key", "Escape")
                running.wait_for_exit()


class Menus(unittest.TestCase):
    def test_the_system_menu_gets_the_chosen_items(self):
        def texts(items):
            with projector(menu_items=items) as running:
                return [item.text for item in running.frame.menu_items(win32.SYSTEM_MENU)]

        stock = texts([*ALL_ITEMS, "not in system menu"])
        self.assertEqual([*stock, "-", *ALL_TEXTS], texts(ALL_ITEMS))
        self.assertEqual([*stock, "-", "About..."], texts("about"))

    def test_the_context_menu_greys_what_the_border_forbids_and_drives_the_movie(self):
        with projector(menu_items="flash player") as running:
            xdotool("click", 3)
            items = open_menu(running)
            grayed = {item.id for item in items if item.state & MF_GRAYED}
            self.assertEqual({SC_RESTORE, SC_SIZE, SC_MAXIMIZE},
                             grayed & {SC_RESTORE, SC_SIZE, SC_MAXIMIZE, SC_MINIMIZE})
            press_in_menu(running, VK_UP, VK_RIGHT, VK_RETURN)  # the first item of the last popup
            running.wait_for_call("Zoom(1)")

            running.frame.post(win32.WM_SYSCOMMAND, ID_FLASH_REWIND)
            running.wait_for_call("Rewind()")
            running.frame.post(win32.WM_SYSCOMMAND, ID_FLASH_ABOUT)
            running.wait_for_call(f"WM_COMMAND {ID_FLASH_ABOUT}")

    def test_a_tray_icon_that_the_start_up_script_adds_stays(self):
        with Projector(files={"own.ico": icon_file(0x00FF00)},
                       initialize="T = Application.SysTray; T.icon = 'own.ico'; T.add();") as running:
            self.assertEqual(["true"], running.evaluate("trace(T.remove());"))

    def test_the_tray_menu_shows_the_title_as_it_is(self):
        with projector(behaviour="tray") as running:
            # A tab would put the rest of the title in the column of shortcut keys.
            for title in "R&D Lab", "&&x" + "&D" * 200, "R&D\tLab\t":
                running.evaluate(f"getMainWnd().caption = {quoted(title)};")
                running.frame.post(WM_TRAY_NOTIFY, TRAY_ICON_ID, WM_RBUTTONUP)
                shown = title.replace("&", "&&").replace("\t", " ")
                self.assertEqual("Hide " + shown, open_menu(running)[0].text)
                press_in_menu(running, ord("D"))  # a shortcut key if a "&" counted as a mark
                time.sleep(1)
                self.assertTrue(running.frame.is_visible())
                press_in_menu(running, VK_ESCAPE)
                running.wait_until(lambda: not win32.top_windows(win32.MENU_CLASS))

    def test_the_tray_icon_hides_shows_and_closes_the_window(self):
        with projector(behaviour="tray", menu_items=ALL_ITEMS) as running:
            self.assertEqual(["Game"], running.evaluate("trace(Application.SysTray.tip);"))

            def tray_menu():
                running.frame.post(WM_TRAY_NOTIFY, TRAY_ICON_ID, WM_RBUTTONUP)
                return [item.text for item in open_menu(running)]

            self.assertEqual(["Hide Game", "-", *ALL_TEXTS, "-", "&Close"], tray_menu())
            press_in_menu(running, VK_DOWN, VK_RETURN)
            running.wait_until(lambda: not running.frame.is_visible(), "the window to hide")
            self.assertEqual("Show Game", tray_menu()[0])
            press_in_menu(running, VK_ESCAPE)
            running.wait_until(lambda: not win32.top_windows(win32.MENU_CLASS))

            running.frame.send(WM_TRAY_NOTIFY, TRAY_ICON_ID, WM_LBUTTONDBLCLK)
            self.assertEqual((True, 0),
                             (running.frame.is_visible(), win32.user32("IsIconic", running.frame)))
            tray_menu()
            press_in_menu(running, VK_UP, VK_RETURN)
            running.wait_for_exit()


if __name__ == "__main__":
    unittest.main()
