"""Window objects in the real projector: members, events from real input, and handlers that misbehave."""

import unittest

from tests.support import win32
from tests.support.projector import Projector, xdotool
from tools.lib import swf

WM_ACTIVATEAPP = 0x1C
WM_APP = 0x8000
HOVER_OFF, HOVER_ON = 0x8291, 0x8292

HELPERS = """
function box(w) { return [w.left, w.top, w.width, w.height].join(); }
function child(name) { var w = Window.create(name); w.move(10, 20, 110, 70); return w; }
"""

# A script, and what it traces. Each row may rely on the last.
MEMBERS = [
    ("w = getMainWnd(); w.mine = 1; trace(w); trace(getMainWnd().mine); trace(w.parent === null)",
     ["[object Window]", "1", "true"]),
    ("$_TOLVEX_MAIN_WINDOW_ = 5; trace(getMainWnd().handle == w.handle)", ["true"]),
    ("trace(Window.find('none') === null && new Window(1) === null && Window() === null &&"
     "      Window.create('none') === null)", ["true"]),
    ("w.caption = 1234; trace(Window.find(w.className, '1234').handle == w.handle)", ["true"]),
    ("w.caption = 'Mine'; trace(Window.getWindowsByName('mINE').length);"
     "trace(Window.getWindowsByName().length > 1)", ["1", "true"]),
    ("e = Window.create('Edit'); trace(box(e)); trace(e.className); trace(e.parent.caption)",
     ["0,0,200,20", "Edit", "Mine"]),
    ("e.move(100, 30, 300, 60); e.left = 50; e.top = '5'; trace(box(e))", ["50,30,250,30"]),
    ("e.width = 40; e.height = 50; e.top = 20; trace(box(e)); e.move(null, 0); trace(box(e))",
     ["50,20,40,60", "50,0,40,80"]),
    ("e.hide(); trace(e.visible); e.modifyStyle(0, 0x800); trace(e.visible)", ["false", "true"]),
    ("e.enable = 0; trace(e.enable); e.enable = 'x'; trace(e.enable)", ["false", "true"]),
    ("n = w.getChildren().length; s = child('Static'); e.parent = s; c = s.getChildren();"
     "trace(w.getChildren().length - n); trace(c.length); trace(c[0].className)", ["1", "1", "Edit"]),
    ("s.center(); trace(box(s)); s.fly2(0, 0, 5, 7, 0); s.fly2(0, 0, 9, 9); trace(box(s))",
     ["150,125,100,50", "5,7,100,50"]),
    ("trace(s.update()); trace(s.animate(1)); trace(s.animate(1, $AW_HIDE | $AW_CENTER))",
     ["true", "false", "true"]),
    ("f = function () {}; trace(s.onSize === null); s.onSize = f; s.onSize = 0;"
     "trace(Window(s.handle).onSize == f)", ["true", "true"]),
    ("s.close(); e.caption = 'own'; trace(e.caption); trace(e.update()); e.show()",
     ["own", "false"]),
    ("w.windowState = 'MAXIMIZED'; w.windowState = 0; trace(w.windowState); w.windowState = 6;"
     "trace(w.windowState); w.windowState = 'normal'; w.windowState = 1; trace(w.windowState)",
     ["maximized", "minimized", "normal"]),
]

# Each does its worst while the window procedure, and often a member, is still running.
HOSTILE_HANDLERS = [
    ("a = child('Static'); a.onMove = function () { this.close(); }; a.move(0, 0, 9, 9);"
     "trace(a.update())", ["false"]),
    ("a = child('Static'); a.onSize = function () { trace('late'); };"
     "a.onMove = function () { delete a; churn(); }; a.move(0, 0, 9, 9); trace('done')", ["done"]),
    ("a = child('Static'); a.onClose = function () { trace('closed'); };"
     "a.onQueryClose = function () { a = null; churn(); return true; }; a.close()", ["closed"]),
    ("a = child('Static'); a.onMove = function (x) {"
     "  this.onMove = function () { trace('second'); }; churn(); trace(x); };"
     "a.move(1, 1, 9, 9); a.move(2, 2, 9, 9); a.close()", ["1", "second"]),
    ("a = child('Static'); a.onQueryClose = function () { throw 1; }; a.close(); trace(a.visible)",
     ["true"]),
]
CHURN = "function churn() { var s = 'x'; for (var i = 0; i < 22; i++) s = s + s; }"


# Another procedure comes after ours, and later hands the window back to ours, which has no object.
SUBCLASSED_AGAIN = [
    ("Dll.registerFunction('user32', 'GetWindowLongA', 'get', '', 'long', 'long', 'long');"
     "Dll.registerFunction('user32', 'SetWindowLongA', 'set', '', 'long', 'long', 'long', 'long');"
     "Dll.registerFunction('user32', 'GetClassLongA', 'ofClass', '', 'long', 'long', 'long');"
     "Dll.registerFunction('user32', 'SendMessageA', 'send', '', 'long', 'long', 'long', 'long', 'long');"
     "a = child('Edit'); a.caption = 'abc'; a.onMessage = function () {}; h = a.handle;"
     "theirs = ofClass(h, -24); ours = set(h, -4, theirs); delete a", []),
    ("trace(get(h, -4) == theirs); set(h, -4, ours); trace(send(h, 0xC1, 0, 0))", ["true", "3"]),
    ("a = Window(h); a.onClose = function () { trace('closed'); }; a.close()", ["closed"]),
]


def start(script=""):
    return Projector(options={"right_button": "player"}, initialize=HELPERS + CHURN + script,
                     movies={"movie.swf": swf.movie(400, 300)})


def drag(x, y, dx, dy, projector):
    xdotool("mousemove", x, y, "mousedown", 1, "sleep", 0.2, "mousemove", x + dx // 2, y + dy // 2)
    projector.wait_for_trace("enter")
    xdotool("mousemove", x + dx, y + dy, "sleep", 0.2, "mouseup", 1)
    projector.wait_for_trace("exit")


def setUpModule():
    # There is no window manager, so Wine itself must draw the frame and follow a drag of it.
    win32.write_registry(win32.HKEY_CURRENT_USER, r"Software\Wine\X11 Driver", "Managed", "N")


class WindowTest(unittest.TestCase):
    def setUp(self):
        xdotool("mousemove", 0, 0)

    def check(self, projector, rows):
        for script, expected in rows:
            self.assertEqual(projector.evaluate(script), expected, script)

    def test_members(self):
        with start() as projector:
            self.check(projector, MEMBERS)
            projector.evaluate("w.move(300, 300, 440, 360); w.fly(2, 1, true, 0)")
            self.assertEqual(projector.frame.rect(), (0, 0, 140, 60))
            projector.evaluate("w.fly(2, 9, false, 0)")
            self.assertEqual(projector.frame.rect(), (-140, -60, 0, 0))
            desktop = win32.user32("GetDesktopWindow")
            self.check(projector, [(f"trace(Window({desktop}).className)", ["#32769"])])

    def test_handlers_may_end_their_window_their_object_or_themselves(self):
        with start() as projector:
            self.check(projector, HOSTILE_HANDLERS + SUBCLASSED_AGAIN)
            projector.close()

    def test_a_close_can_be_refused(self):
        with start("""allow = false; w = getMainWnd(); w.onClose = function () { trace('close'); };
                      w.onQueryClose = function () { trace('query'); return allow; };""") as projector:
            _, top, right, _ = projector.frame.rect()
            xdotool("mousemove", right - 14, top + 14, "click", 1)
            projector.wait_for_trace("query")
            projector.evaluate("allow = true")
            projector.fscommand("Nuvel_Eval", "w.close(); trace('still here')")
            projector.wait_for_exit()
            self.assertEqual([line for line in projector.trace() if not line.startswith("--")],
                             ["query", "query", "close", "still here"])

    def test_handlers_steer_the_users_sizing_and_moving(self):
        script = """w = getMainWnd();
            w.onEnterSizeMove = function () { trace('enter'); };
            w.onExitSizeMove = function () { trace('exit'); };
            w.onSizing = function (e, r) { edge = e; r.right = r.left + 333; r.bottom = '1'; };
            w.onMoving = function (e, r) { r.right -= r.left; r.left = 0; };
            w.onSize = function (type, width, height) { size = [type, width, height].join(); };"""
        with start(script) as projector:
            left, top, right, bottom = projector.frame.rect()
            drag(right - 2, bottom - 2, 40, 30, projector)
            self.assertEqual(projector.frame.rect(), (left, top, left + 333, bottom + 30))
            self.assertEqual(projector.evaluate("trace(edge); trace(size)"),
                             ["8", "0,%d,%d" % projector.frame.client_size()])
        with start(script) as projector:
            drag(left + 100, top + 12, 40, 30, projector)
            self.assertEqual(projector.frame.rect(), (0, top + 30, right - left, bottom + 30))

    def test_the_mouse_enters_hovers_leaves_and_asks_for_a_menu(self):
        with start("""p = FlashPlayer.window; hovers = 0;
                      p.onEnter = function () { trace('enter'); };
                      p.onHover = function () { trace('hover ' + ++hovers); };
                      p.onLeave = function () { trace('leave'); };
                      FlashPlayer.onContextMenu = function () { trace('menu ' + this); };""") as projector:
            window = projector.control_window
            left, top, _, _ = window.rect()
            xdotool("mousemove", left + 50, top + 50, "mousemove", left + 60, top + 60)
            projector.wait_for_trace("hover 2")
            xdotool("click", 3)
            projector.wait_for_trace("menu [object Window]")
            xdotool("mousemove", left + 50, top - 10)  # onto the caption
            projector.wait_for_trace("leave")
            self.assertEqual(projector.trace().count("enter"), 1)
            self.assertNotIn("WM_RBUTTONDOWN 2", projector.control.calls())

            projector.evaluate("FlashPlayer.onContextMenu = null")
            window.send(HOVER_OFF)
            xdotool("mousemove", left + 50, top + 50, "click", 3)
            projector.wait_for_call("WM_RBUTTONDOWN 2")
            self.assertEqual(projector.trace().count("enter"), 1)
            window.send(HOVER_ON)
            xdotool("mousemove", left + 60, top + 60)
            projector.wait_until(lambda: projector.trace().count("enter") == 2, "a second entry")

    def test_positions_left_of_and_above_the_client_area_are_negative(self):
        with start("""w = getMainWnd(); FlashPlayer.window.hide(); hovers = 0;
                      w.onEnter = function () { trace('enter'); };
                      w.onHover = function () { trace('hover ' + ++hovers); };
                      w.onLeave = function () { trace('leave'); };
                      w.onMove = function (x, y) { trace('moved ' + x + ' ' + y); };""") as projector:
            left, top, _, _ = projector.frame.client_rect()
            xdotool("mousemove", left + 50, top + 50)
            projector.wait_for_trace("hover 1")
            xdotool("mousemove", left + 50, top - 5)  # onto the window's own caption
            hovers = int(projector.evaluate("trace(hovers);")[0])
            projector.wait_until(lambda: {"leave", f"hover {hovers + 2}"} & set(projector.trace()),
                                 "two more hovers")
            self.assertNotIn("leave", projector.trace())
            frame_left, frame_top, _, _ = projector.frame.rect()
            xdotool("mousemove", frame_left - 10, frame_top - 10)
            projector.wait_for_trace("leave")

            traced = projector.evaluate("w.move(-50, -40, 400, 300);")
            left, top, _, _ = projector.frame.client_rect()
            self.assertLess(left, 0)
            self.assertEqual([f"moved {left} {top}"],
                             [line for line in traced if line.startswith("moved")])

    def test_events_end_with_the_last_object_and_with_the_engine(self):
        listen = f"""a = new Window(getMainWnd().handle); b = new Window(a.handle); b.tag = 'b';
            $_TOLVEX_MAIN_WINDOW_ = null;
            a.onDeactivate = function () {{ trace('away'); }};
            a.onActivate = function () {{ trace('back'); }};
            a.onMessage = function (m, w, l) {{ if (m == {WM_APP}) trace([this.tag, w, l].join()); }};"""
        with start() as projector:
            def events():
                before = len(projector.trace())
                projector.frame.send(WM_APP, -1, -1)
                projector.frame.send(WM_ACTIVATEAPP, 0)
                projector.frame.send(WM_ACTIVATEAPP, 1)
                return projector.trace()[before:]

            heard = ["b,4294967295,-1", "away", "back"]
            projector.evaluate(listen + "b = null")
            self.assertEqual(events(), heard)
            projector.evaluate("a = null")
            projector.evaluate("")
            self.assertEqual(events(), [])

            projector.evaluate(listen)
            projector.fscommand("Nuvel_Quit")
            self.assertEqual(projector.evaluate("trace(a)")[-1], "undefined")
            self.assertEqual(events(), [])
            projector.evaluate(listen)
            self.assertEqual(events(), heard)
            projector.close()


if __name__ == "__main__":
    unittest.main()
