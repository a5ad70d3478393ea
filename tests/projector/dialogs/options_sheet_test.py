"""The options sheet: what its pages show, what OK changes and keeps, and that Cancel does not."""

import itertools
import os
import unittest
from pathlib import Path

from tests.projector.dialogs import dialogs
from tests.support import win32
from tests.support.projector import IDCANCEL, IDOK, Projector, xdotool
from tools.lib import formats

ID_CONFIG = 32777
IDHELP = 9
PSM_SETCURSEL, PSM_GETCURRENTPAGEHWND = 0x465, 0x476
WM_RELOAD_PAGE, WM_GET_FIRST_SIZE = 0x8002, 0x8680
WS_THICKFRAME, WS_EX_TOPMOST, WS_EX_LAYERED = 0x40000, 8, 0x80000
WM_SHOWWINDOW = 0x18
TRANSPARENT_BUTTON = 1041
COLOR_DIALOG_RED = 706

APPEARANCE, SIZE, INTERACTION, BEHAVIOUR, MISCELLANEOUS = PAGES = range(5)
MASKS = {"first": [(0, 0, 320, 240)], "second": [(0, 0, 300, 200)]}

# Options, the buttons that are checked for them, and the texts of other controls. Between them the
# cases check nearly every button, and tell apart those of each group.
SHOWN = [
    ({"shape": "clip", "clip_shape": "second", "border": ["single", "small caption"],
      "border_icons": ["maximize", "system menu"], "scale_mode": "100%", "caption": "Game",
      "size_mode": "custom", "width": 640, "height": 480, "alignment": "absolute", "left": 0,
      "top": 40000, "keep_ratio": True,
      "left_button": "drag", "right_button": "ignore", "keys": ["ignore", "no windows keys"],
      "exit_keys": "hot key", "hot_key": ord("Q"), "hot_key_modifiers": ["ctrl", "alt"],
      "disable": ["task switching", "screen saver"],
      "menu_items": ["configure", "about"],
      "behaviour": ["auto play", "application icon", "on top"],
      "misc": ["background color", "about as splash"], "background_color": 0x123456},
     {1042, 1046, 1048, 1049, 1051, 1054, 1059, 1067, 1072, 1076, 1010, 1078, 1080, 1081, 1083,
      1032, 1035, 1037, 1112, 1085, 1019, 1087},
     {1043: "second", 1055: "Game", 1061: "640", 1062: "480", 1063: "1", 1065: "0", 1027: "40000",
      1069: "Pixels"}),
    ({"clip_shape": "unlisted", "border": ["none", "no taskbar button"],
      "border_icons": ["minimize", "system menu"], "scale_mode": "no border",
      "size_mode": "percentage", "height": 30, "alignment": "relative", "left": 10, "top": 20,
      "left_button": "ignore", "right_button": "player", "exit_keys": "escape",
      "disable": ["cursor", "screen saver"], "menu_items": ["flash player", "about"],
      "behaviour": ["tray", "auto play"], "misc": "mute"},
     {1040, 1045, 1107, 1050, 1051, 1108, 1060, 1073, 1074, 1077, 1079, 1082, 1083, 1033, 1035,
      1037, 1086, 1088},
     {1043: "unlisted", 1061: "1", 1062: "1", 1063: "30", 1064: "Custom: Relative about screen",
      1069: "%", 1070: "%"}),
]

# Options that no control of the pages stands for, and whether the window is transparent with them.
UNSHOWN = [
    ({"shape": 3, "border": 0x100110, "border_icons": 0x10101, "scale_mode": 0,
      "size_mode": "movie", "width": 7, "height": 9, "alignment": 11, "left_button": 3,
      "right_button": 5, "keys": 0x1011, "exit_keys": 0x101, "disable": 0x1001, "hot_key": 0x1FF,
      "hot_key_modifiers": 0x30, "menu_items": ["about", "not in system menu"],
      "behaviour": 0x10001, "misc": 0x20000}, True),
    ({"shape": 7, "border": 0, "scale_mode": 0x12, "size_mode": 9, "width": 640, "height": 30,
      "keys": 0, "background_color": 0x123456}, False),
    ({"shape": "transparent", "border": "none", "size_mode": "custom", "width": 300,
      "height": 200, "left": 65535}, True),
]

profile_numbers = itertools.count()


class Configurable(Projector):
    def __init__(self, options=None, **keywords):
        self._profile = f"Sheet {next(profile_numbers)}"
        super().__init__(options=options or {}, identity=f"Tolvex/{self._profile}", **keywords)

    def stored_options(self):
        key = rf"Software\Tolvex\{self._profile}\Settings"
        return win32.read_registry(win32.HKEY_CURRENT_USER, key, "Options")


class Sheet(dialogs.Dialog):
    def __init__(self, projector):
        projector.frame.post(win32.WM_SYSCOMMAND, ID_CONFIG)
        super().__init__(projector, "Options")

    def page(self):
        return win32.Window(self.window.send(PSM_GETCURRENTPAGEHWND))

    def control(self, control_id):
        return self.page().child(control_id) or self.window.child(control_id)

    def show(self, page):
        self.window.send(PSM_SETCURSEL, page)


class Confirming(unittest.TestCase):
    CHANGES = {"border": "single", "caption": "Changed", "size_mode": "custom", "width": 500,
               "height": 300, "exit_keys": "escape", "behaviour": ["auto play", "on top"],
               "misc": "background color"}

    def change_each_page(self, projector):
        sheet = Sheet(projector)
        sheet.type(1055, "Changed")
        xdotool("key", "alt+s")
        sheet.wait_until(lambda: sheet.is_checked(1046), "the mnemonic to choose its button")
        sheet.show(SIZE)
        sheet.toggle(1059)
        sheet.type(1061, "500")
        xdotool("key", "Tab", "type", "300")
        sheet.wait_until(lambda: sheet.text(1062) == "300", "Tab to lead to the height")
        sheet.show(INTERACTION)
        sheet.toggle(1079)
        sheet.show(BEHAVIOUR)
        sheet.toggle(1085)
        sheet.show(MISCELLANEOUS)
        sheet.toggle(1019)
        return sheet

    def check_changed(self, projector):
        frame = projector.frame
        projector.wait_for_call(f"put BackgroundColor({0x563412})")
        self.assertEqual("Changed", frame.text())
        self.assertFalse(frame.style() & WS_THICKFRAME)
        self.assertEqual((262, 234, 762, 534), frame.rect())
        self.assertTrue(frame.extended_style() & WS_EX_TOPMOST)
        xdotool("mousemove", 500, 400, "click", 1, "key", "Escape")
        projector.wait_for_exit()

    def test_ok_changes_the_window_now_and_at_the_next_start_and_cancel_changes_nothing(self):
        options = {"background_color": 0x123456}
        with Configurable(options) as projector:
            frame = projector.frame

            def state():
                return frame.rect(), frame.style(), frame.text(), projector.stored_options()

            before = state()
            self.change_each_page(projector).close(IDCANCEL)
            self.assertEqual(before, state())
            sheet = Sheet(projector)
            self.assertEqual("Tolvex", sheet.text(1055))
            sheet.close(IDCANCEL)

            self.change_each_page(projector).close(IDOK)
            self.check_changed(projector)
            self.assertEqual(formats.settings(options | self.CHANGES), projector.stored_options())
            projector.start()
            self.check_changed(projector)

    def test_only_a_new_border_hides_the_window_while_the_options_take_effect(self):
        watch = f"getMainWnd().onMessage = function (m, shown) {{ if (m == {WM_SHOWWINDOW}) trace(shown); }};"
        with Configurable(initialize=watch) as projector:
            for page, button, shown in (BEHAVIOUR, 1085, []), (APPEARANCE, 1046, ["0", "1"]):
                before = len(projector.trace())
                sheet = Sheet(projector)
                sheet.show(page)
                sheet.toggle(button)
                sheet.close(IDOK)
                self.assertEqual(shown, projector.trace()[before:])
                self.assertTrue(projector.frame.extended_style() & WS_EX_TOPMOST)

    def test_the_pages_show_the_options_and_give_them_back_unchanged(self):
        for options, checked, texts in SHOWN:
            with self.subTest(options=options), Configurable(options, masks=MASKS) as projector:
                sheet, controls = Sheet(projector), {}
                for page in PAGES:
                    sheet.show(page)
                    controls |= {win32.user32("GetDlgCtrlID", control): control
                                 for control in sheet.page().children()}
                self.assertEqual(checked, {number for number, control in controls.items()
                                           if control.send(dialogs.BM_GETCHECK) == 1})
                self.assertEqual(texts, {number: controls[number].text() for number in texts})
                sheet.close(IDOK)
                self.assertEqual(formats.settings(options), projector.stored_options())

    def test_only_pages_that_were_seen_cut_what_is_too_long_for_their_controls(self):
        options = {"caption": "c" * 259, "width": 7, "menu_items": ["about", "not in system menu"]}
        with Configurable(options, masks=MASKS) as projector:
            sheet = Sheet(projector)
            sheet.show(BEHAVIOUR)
            sheet.close(IDOK)
            options |= {"caption": "c" * 256, "clip_shape": "first"}
            self.assertEqual(formats.settings(options), projector.stored_options())
            self.assertNotIn("About...", [item.text for item in
                                          projector.frame.menu_items(win32.SYSTEM_MENU)])

    def test_what_no_control_can_show_survives_a_look_at_every_page(self):
        for options, layered in UNSHOWN:
            with self.subTest(options=options), Configurable(options) as projector:
                sheet = Sheet(projector)
                self.assertEqual(layered, sheet.is_checked(TRANSPARENT_BUTTON))
                for page in PAGES:
                    sheet.show(page)
                sheet.close(IDOK)
                self.assertEqual(formats.settings(options), projector.stored_options())
                projector.wait_until(
                    lambda: bool(projector.frame.extended_style() & WS_EX_LAYERED) == layered,
                    "the window to keep its transparency")

    def test_there_is_one_sheet_at_a_time_and_the_movie_can_quit_under_it(self):
        with Configurable() as projector:
            Sheet(projector)
            projector.frame.send(win32.WM_SYSCOMMAND, ID_CONFIG)
            self.assertEqual(1, len(win32.top_windows(win32.DIALOG_CLASS)))
            projector.fscommand("quit")
            projector.wait_for_exit()


class Controls(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        library = Path(os.environ["TOLVEX_BIN"], "recording_help.dll").read_bytes()
        cls.projector = cls.enterClassContext(Configurable(
            {"alignment": "absolute", "left": 640, "top": 100, "background_color": 0x204060,
             "misc": "help file", "help_file": ("guide.CHM", b"ITSF")},
            files={"hhctrl.ocx": library, "other.hlp": b""}, dll_overrides="hhctrl.ocx=n"))

    def setUp(self):
        self.sheet = Sheet(self.projector)
        self.addCleanup(self.sheet.close, IDCANCEL)

    def test_a_button_enables_the_controls_that_depend_on_it(self):
        sheet = self.sheet
        for page, button, dependents, at_first in [
            (APPEARANCE, 1042, [1043, 1044], False),
            (SIZE, 1059, [1061, 1021, 1062, 1023], False),
            (SIZE, 1060, [1063, 1068], False),
            (BEHAVIOUR, 1086, [1112], False),
            (MISCELLANEOUS, 1089, [1020, 1090], True),
        ]:
            sheet.show(page)
            self.assertEqual({at_first}, set(map(sheet.is_enabled, dependents)), button)
            sheet.toggle(button)
            sheet.wait_until(lambda: set(map(sheet.is_enabled, dependents)) == {not at_first})

    def test_the_alignment_sets_the_unit_of_the_position_and_a_reload_undoes_it(self):
        sheet = self.sheet
        sheet.show(SIZE)

        def position():
            return [sheet.text(control) for control in (1065, 1069, 1027, 1070)]

        xdotool("key", "alt+g", "Down")
        sheet.wait_until(lambda: position() == ["50", "%", "100", "%"], "percentages")
        xdotool("key", "Home")
        sheet.wait_until(lambda: not sheet.is_enabled(1065), "the position to grey out")
        sheet.page().send(WM_RELOAD_PAGE)
        self.assertEqual(["640", "Pixels", "100", "Pixels"], position())
        self.assertTrue(sheet.is_enabled(1065))

    def test_a_page_knows_the_size_of_its_template(self):
        page = self.sheet.page()
        height, width = divmod(page.send(WM_GET_FIRST_SIZE), 0x10000)
        self.assertEqual(page.client_size()[0], width)
        self.assertTrue(width / 2 < height <= page.client_size()[1], "the sheet may stretch it")

    def test_a_click_on_the_colour_changes_it(self):
        sheet = self.sheet
        sheet.show(MISCELLANEOUS)
        sheet.wait_for_pixel(1091, 4, 4, 0x604020)
        sheet.click(1091)  # does nothing yet, or the box could not be checked
        sheet.toggle(1019)
        sheet.click(1091)
        chooser = dialogs.Dialog(self.projector, "Color")
        chooser.control(COLOR_DIALOG_RED).send(dialogs.WM_SETTEXT, 0, "255")
        chooser.close(IDOK)
        sheet.wait_for_pixel(1091, 4, 4, 0xFF4020)

    def test_the_browse_button_follows_the_mouse_and_fills_in_the_help_file(self):
        sheet = self.sheet
        sheet.show(MISCELLANEOUS)
        for action, corner in [
            (lambda: sheet.point_at(1090), dialogs.COLOR_BTNHIGHLIGHT),
            (lambda: sheet.point_at(1089), dialogs.COLOR_BTNFACE),
            (lambda: (sheet.point_at(1090), xdotool("mousedown", 1)), dialogs.COLOR_BTNSHADOW),
        ]:
            action()
            sheet.wait_for_pixel(1090, 0, 0, dialogs.system_colour(corner))
        xdotool("mouseup", 1)
        file = self.projector.folder / "other.hlp"
        dialogs.choose_file(sheet, file)
        sheet.wait_until(lambda: sheet.text(1020) == win32.windows_path(file), "the path")

    def test_help_opens_the_help_file(self):
        self.sheet.click(IDHELP)
        record = self.projector.folder / "opened.txt"
        self.sheet.wait_until(lambda: record.exists() and record.read_text().endswith("guide.CHM"))


if __name__ == "__main__":
    unittest.main()
