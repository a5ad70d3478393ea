"""The configuration objects, each property against the real window on a 1024x768 screen."""

import unittest

from tests.support import win32
from tests.support.pictures import icon_file
from tests.support.projector import Projector, screen_pixel, tray_icon_place, xdotool
from tests.support.win32 import user32
from tools.lib import swf

WS_POPUP, WS_CAPTION, WS_SYSMENU, WS_THICKFRAME = 0x80000000, 0xC00000, 0x80000, 0x40000
WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x20000, 0x10000
WS_EX_TOPMOST, WS_EX_TOOLWINDOW, WS_EX_CONTEXTHELP, WS_EX_APPWINDOW = 0x8, 0x80, 0x400, 0x40000
BORDER_STYLES = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX
BORDER_EXTENDED_STYLES = WS_EX_TOOLWINDOW | WS_EX_CONTEXTHELP | WS_EX_APPWINDOW
GCL_HICON = -14
SW_RESTORE, GW_OWNER, HWND_BOTTOM, SWP_ORDER_ONLY = 9, 4, 1, 0x13
WM_LBUTTONUP, WM_TRAY_NOTIFY, TRAY_ICON_ID = 0x202, 0x87D3, 128
GREEN, BLUE = 0x00C000, 0x0000C0

NAMES = """
    A = Application.Appearance; S = Application.SizeAndPos; I = Application.Interaction;
    B = Application.Behaviour; T = Application.SysTray;
"""


class ConfigurationTest(unittest.TestCase):
    def start(self, initialize="", **options):
        self.projector = self.enterContext(Projector(
            initialize=NAMES + initialize, options={"border": "none", **options},
            movies={"a.swf": swf.movie(200, 100)}, masks={"Corner": [(0, 0, 50, 50)]},
            files={"green.ico": icon_file(GREEN), "blue.ico": icon_file(BLUE),
                   "cut.ico": icon_file(GREEN)[:-10]}))
        self.frame = self.projector.frame
        self.evaluate = self.projector.evaluate
        self.wait_until = self.projector.wait_until

    def values(self, *expressions):
        return " ".join(self.evaluate("".join(f"trace({expression});" for expression in expressions)))


class Appearance(ConfigurationTest):
    def test_the_border_changes_and_the_window_stays_on_the_screen(self):
        self.start(border_icons=[])
        for script, style, extended_style in [
            ("A.borderStyle = $BSRESIZABLE;", WS_CAPTION | WS_THICKFRAME, WS_EX_APPWINDOW),
            ("A.borderIcons = $BIMAXIMIZE | $BIMINIMIZE;",
             WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_APPWINDOW),
            ("A.borderIcons = $BISYSTEMMENU | $BIHELP; A.borderStyle = $BSSINGLE | $BSSMALLCAPTION;",
             WS_CAPTION | WS_SYSMENU, BORDER_EXTENDED_STYLES),
            ("A.borderStyle = $BSNONE | $BSHIDETASKBUTTON; A.borderStyle = '16';", WS_POPUP | WS_SYSMENU, 0),
        ]:
            with self.subTest(script):
                self.evaluate(script)
                self.assertEqual((style, extended_style), (self.frame.style() & BORDER_STYLES,
                                                           self.frame.extended_style() & BORDER_EXTENDED_STYLES))
                self.assertTrue(self.frame.is_visible())
                self.assertEqual(self.frame.client_rect(), self.projector.control_window.rect())
        self.assertEqual(f"{0x10001} {0x1100}", self.values("A.borderStyle", "A.borderIcons"))

    def test_shape_scaling_caption_and_icon(self):
        self.start()
        self.assertEqual("Corner", self.values("(A.windowShape = 'Corner', A.windowShape = null, A.windowShape)"))
        self.assertEqual([(0, 0, 50, 50)], self.frame.region())
        self.evaluate("S.setCustomSize(400, 200);")
        self.assertEqual([(0, 0, 100, 100)], self.frame.region())
        self.assertEqual("1 0", self.values("(A.windowShape = $WSTRANSPARENT, A.windowShape)",
                                            "(A.windowShape = $WSRECTANGLE, A.windowShape)"))
        self.assertIsNone(self.frame.region())

        self.evaluate("A.scaleMode = $SMNOBORDER; A.scaleMode = $SMSTRETCHFIT; A.scaleMode = $SMNORMAL;"
                      "A.scaleMode = $SMSHOWALL;")
        puts = [call for call in self.projector.control.calls() if call.startswith("put ScaleMode")]
        self.assertEqual([f"put ScaleMode({mode})" for mode in (1, 2, 3, 0)], puts[-4:])

        self.evaluate(f"A.caption = '{'c' * 300}'; A.caption = 5;")
        self.assertEqual(["c" * 259] * 2, [self.frame.text(), self.values("A.caption")])

        # Only the window's own process is told its class's icon.
        self.evaluate("Dll.registerFunction('user32', 'GetClassLongA', 'classLong', 'stdcall', 'long', 'long', 'long');")
        icons = []
        for script in ("", "A.icon = 'green.ico';", "A.icon = 'blue.ico';", "A.icon = 'missing.ico';",
                       "A.icon = 'cut.ico';"):
            self.evaluate(script)
            icons.append(self.values(f"classLong({self.frame.handle}, {GCL_HICON})"))
        self.assertEqual([True, True, False, False],
                         [old != new for old, new in zip(icons, icons[1:])])
        self.projector.close()


class SizeAndPos(ConfigurationTest):
    def test_each_change_moves_the_window(self):
        self.start("S.setCustomSizeAndPos(10, 20, 300, 200);")
        for script, rect in [
            ("", (10, 20, 310, 220)),
            ("S.setCustomSize(1); S.setCustomPos(1, '2'); S.setCustomSizeAndPos(1, 2, 3); S.pos = 1.5;",
             (10, 20, 310, 220)),
            ("S.setCustomPos(-30, 40);", (-30, 40, 270, 240)),
            ("S.pos = $ASBOTTOMRIGHT;", (724, 568, 1024, 768)),
            ("S.pos = $ASTOPCENTER; S.windowSize = $SSDEFAULT;", (412, 0, 612, 100)),
            ("S.windowSize = $SSFULLSCREEN;", (0, 0, 1024, 768)),
            ("S.setCustomSize(150, 50); S.pos = $ASCENTERLEFT;", (0, 359, 150, 409)),
            ("S.windowSize = $SSPERCENT; S.pos = $ASSCREENCENTER;", (256, 192, 768, 576)),
        ]:
            with self.subTest(script):
                self.evaluate(script)
                self.assertEqual(rect, self.frame.rect())
        self.assertEqual("4 4 false true", self.values("S.windowSize", "S.pos", "S.bKeepRatio",
                                                       "(S.bKeepRatio = 'yes', S.bKeepRatio)"))
        self.evaluate("S.windowSize = $SSMAXIMIZED;")
        self.assertTrue(user32("IsZoomed", self.frame))


class Interaction(ConfigurationTest):
    def test_the_mouse_and_the_keys_follow_at_once(self):
        xdotool("mousemove", 150, 150)
        self.start(alignment="absolute", left=100, top=100)
        self.evaluate("I.lBtnClk = $LBDRAG; I.rBtnClk = $RBSEND; I.keyPress = $KPIGNORE;")

        def reached(message):
            return any(call.startswith(message) for call in self.projector.control.calls())

        xdotool("click", 3, "mousedown", 1)
        self.wait_until(lambda: reached("WM_RBUTTONDOWN") and reached("WM_LBUTTONDOWN"))
        xdotool("mousemove", 190, 170)
        self.wait_until(lambda: self.frame.rect()[:2] == (140, 120), "the window to follow")
        xdotool("mouseup", 1)

        self.assertEqual("None CTRL+ALT+F5", self.values("I.hotKey", "(I.hotKey = 'alt+ctrl+f5', I.hotKey)"))
        self.evaluate("I.hotKey = 'Ctrl+q'; I.exitKeys = $EKHOTKEY;")
        xdotool("keydown", "ctrl", "key", "q", "keyup", "ctrl")
        self.projector.wait_for_exit()
        self.assertFalse(reached("WM_KEYDOWN"))

    def test_the_kiosk_flags_are_independent_and_hide_the_cursor(self):
        self.start(disable="screen saver")
        self.evaluate("Dll.registerFunction('user32', 'ShowCursor', 'showCursor', 'stdcall', 'long', 'long');"
                      "function cursorShows() { showCursor(1); return showCursor(0) >= 0; }")
        state = "I.bDisableAltTab", "I.bDisableCursor", "I.bDisableScr", "cursorShows()"
        self.evaluate("I.bDisableCursor = 1;")
        self.assertEqual("false true true false", self.values(*state))
        self.evaluate("I.bDisableAltTab = true; I.bDisableCursor = false; I.bDisableScr = 0;")
        self.assertEqual("true false false true", self.values(*state))


class Behaviour(ConfigurationTest):
    def test_menu_items_are_only_added_or_all_withheld(self):
        self.start(menu_items=[])

        def texts_after(script):
            self.evaluate(script)
            return [item.text for item in self.frame.menu_items(win32.SYSTEM_MENU)]

        stock = texts_after("")
        both = [*stock, "-", "Help", "-", "About..."]
        self.assertEqual(both, texts_after("B.extendContextMenu = $CMABOUT | 2; B.extendContextMenu = $CMHELP;"))
        self.assertEqual(stock, texts_after("B.bAllowExtendContextMenu = false;"))
        self.assertEqual(f"false {0x1100}", self.values("B.bAllowExtendContextMenu", "B.extendContextMenu"))
        self.assertEqual(both, texts_after("B.bAllowExtendContextMenu = true;"))

    def test_on_top_and_minimized(self):
        self.start()
        # Wine leaves a window on top when its owner comes right after it.
        user32("SetWindowPos", user32("GetWindow", self.frame, GW_OWNER), HWND_BOTTOM, 0, 0, 0, 0, SWP_ORDER_ONLY)
        for value, style in ("true", WS_EX_TOPMOST), ("false", 0):
            self.evaluate(f"B.bAlwaysOnTop = {value};")
            self.assertEqual(style, self.frame.extended_style() & WS_EX_TOPMOST)
        self.evaluate("B.bStartMinimized = true;")
        self.assertTrue(user32("IsIconic", self.frame))

    def test_the_start_up_script_shapes_the_start_and_its_choices_outlast_the_engine(self):
        self.start("B.bAutoPlay = false; B.bStartMinimized = true; A.borderIcons = 0; S.pos = $ASBOTTOMLEFT;")
        self.assertIn("put Playing(false)", self.projector.control.calls())
        self.assertTrue(user32("IsIconic", self.frame))
        user32("ShowWindow", self.frame, SW_RESTORE)
        self.wait_until(lambda: self.frame.rect() == (0, 668, 200, 768), "the window to come back")

        self.projector.fscommand("Nuvel_Quit")
        self.assertEqual("false true 6", self.values(
            "_Behaviour_.bAutoPlay", "_Behaviour_().bStartMinimized", "(new _SizeAndPos_()).pos"))
        self.assertEqual(" ".join(f"[object {name}]" for name in (
            "Appearance", "SizeAndPos", "Interaction", "Behaviour", "SysTray", "Clipboard", "StatusBar")),
            self.values(*(f"Application.{name}.toString()" for name in (
                "Appearance", "SizeAndPos", "Interaction", "Behaviour", "SysTray", "clipboard", "StatusBar"))))


class SysTray(ConfigurationTest):
    def setUp(self):
        xdotool("mousemove", 700, 700)
        self.start(caption="Game")

    def test_the_icon_and_its_balloon(self):
        def wait_for_icon(color):
            self.wait_until(lambda: (place := tray_icon_place()) and screen_pixel(*place) == color, "the icon")

        self.assertEqual("false false false", self.values("T.add()", "T.remove()", "T.showBalloonTip()"))
        self.assertEqual("true false", self.values("(T.icon = 'green.ico', T.add())", "T.add()"))
        wait_for_icon(GREEN)
        self.evaluate("T.icon = 'blue.ico'; T.icon = 'missing.ico';")
        wait_for_icon(BLUE)

        self.evaluate("T.tip = 12; T.balloonTip = 'News'; T.balloonTitle = true; T.balloonIcon = 'info';")
        self.assertEqual("12 true 3000 20000 true", self.values(
            "T.tip", "T.balloonTitle", "T.balloonTimeout", "(T.balloonTimeout = '20000.9', T.balloonTimeout)",
            "T.showBalloonTip()"))
        self.projector.wait_for_window("tooltips_class32")
        self.assertEqual("true", self.values("T.remove()"))
        self.wait_until(lambda: not tray_icon_place(), "the icon to go")

        self.assertEqual("true Game", self.values("(B.bShowInSystemTray = 1, B.bShowInSystemTray)", "T.tip"))
        self.wait_until(tray_icon_place, "the icon")
        self.evaluate("B.bShowInSystemTray = false;")
        self.wait_until(lambda: not tray_icon_place(), "the icon to go")

    def test_the_mouse_reaches_the_handlers_of_the_living_engine_only(self):
        self.evaluate("""
            B.bShowInSystemTray = true;
            T.useDefaultHandler = false;
            T.onMouseMove = function() { T.onMouseMove = function() {}; trace(this.toString()); };
            T.onLClicked = function() { trace('left'); };
            T.onLClicked = 5;
            T.onRClicked = function() { trace('right'); };
            T.onLDblClicked = function() { trace('left twice'); };
            T.onRDblClicked = function() { trace('right twice'); };""")
        start = len(self.projector.trace())
        xdotool("mousemove", *self.wait_until(tray_icon_place, "the icon"))
        self.projector.wait_for_trace("[object SysTray]")
        for button, line in (1, "left twice"), (3, "right twice"):
            self.wait_until(lambda: xdotool("click", "--repeat", 2, "--delay", 20, button)
                            or line in self.evaluate("") + self.projector.trace(), line)
        traced = [line for line in self.projector.trace()[start:] if not line.startswith("--")]
        self.assertEqual(["[object SysTray]", "left", "left twice", "right", "right twice"],
                         list(dict.fromkeys(traced)))
        self.assertTrue(self.frame.is_visible())
        self.assertEqual([], win32.top_windows(win32.MENU_CLASS))

        def traced_by_click():
            start = len(self.projector.trace())
            self.frame.send(WM_TRAY_NOTIFY, TRAY_ICON_ID, WM_LBUTTONUP)
            self.evaluate("")
            return self.projector.trace()[start:-1]

        self.evaluate("FlashPlayer.setVariable('$fscommand', 'Nuvel_Quit');")
        self.assertEqual([], traced_by_click())
        self.assertEqual("undefined", self.values("_Tray_.onLClicked"))
        self.evaluate("_Tray_.onLClicked = function() { trace('new'); };")
        self.assertEqual(["new"], traced_by_click())

        self.evaluate(f"""
            Dll.registerFunction('user32', 'DestroyWindow', 'destroy', 'stdcall', 'long', 'long');
            _Tray_.onLClicked = function() {{ destroy({self.frame.handle}); _Tray_.tip = 'gone'; }};""")
        xdotool("click", 1)
        self.projector.wait_for_exit()
        self.assertIsNone(tray_icon_place())


if __name__ == "__main__":
    unittest.main()
