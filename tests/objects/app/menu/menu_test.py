"""Menu, in the real projector and with real keys."""

import unittest

from tests.support import win32
from tests.support.menus import leave_menu, open_menu, point_at_movie, wait_for_menus
from tests.support.projector import Projector, xdotool
from tools.lib import formats

GRAYED, DISABLED, CHECKED, SELECTED = 1, 2, 8, 0x80

MAIN = [
    {"caption": "&File", "items": [
        {"caption": "&New\t Ctrl+N ", "command": "new"},
        {"caption": "&Save\tCtrl+Shift+S", "command": "save", "grayed": True},
        {"separator": True},
        {"caption": "&Wrap", "command": "wrap", "checked": True, "disabled": True},
        {"caption": "&Recent", "items": [{"caption": "&One\tF5", "command": "one"}]},
    ]},
    {"caption": "&Help", "command": "help"},
]

WITH_MENU_BAR = """
    bar = new Menu();
    bar.load("main");
    bar.setMenu();
    bar.enableAccel = true;
    Menu.onCommand = function (command) { trace("command ", command); };
"""


def damaged_resources():
    root, one_popup = formats.menu([])[:-4], formats.u32(1, formats.MENU_POPUP, 0, 0, 0, 0, 0)
    streams = {"SHORT": formats.menu(MAIN)[:-1], "COUNT": root + formats.u32(0xFFFFFFFF),
               "DEEP": root + one_popup * 100_000 + formats.u32(0)}
    return {("MENUS", "UNPACKED"): formats.menu(MAIN),
            **{("MENUS", name): formats.packed_block(data) for name, data in streams.items()}}


def outline(items):
    return [(item.text, outline(item.items)) if item.items is not None else item.text
            for item in items]


class MenuTest(unittest.TestCase):
    """Each test has a new engine in the same projector."""

    @classmethod
    def setUpClass(cls):
        cls.projector = cls.enterClassContext(
            Projector(menus={"Main": MAIN}, resources=damaged_resources()))
        cls.evaluate = staticmethod(cls.projector.evaluate)

    def setUp(self):
        self.projector.fscommand("Nuvel_Quit")
        self.evaluate(WITH_MENU_BAR)
        point_at_movie(self.projector)
        self.traced = len(self.projector.trace())

    def bar(self):
        return self.projector.frame.menu_items(win32.MENU_BAR)

    def expect_trace(self, *lines):
        """All that handlers have traced since this was last asked."""
        def news():
            return [line for line in self.projector.trace()[self.traced:] if line[:2] != "--"]

        self.projector.wait_until(lambda: len(news()) >= len(lines), repr(lines))
        self.assertEqual(list(lines), news())
        self.traced = len(self.projector.trace())

    def test_a_loaded_bar_has_its_items_and_leaves_the_movie_its_size(self):
        file, _ = self.bar()
        self.assertEqual(["&New\t Ctrl+N ", "&Save\tCtrl+Shift+S", "-", "&Wrap",
                          ("&Recent", ["&One\tF5"])], outline(file.items))
        self.assertEqual([0, GRAYED, CHECKED | DISABLED], [file.items[i].state for i in (0, 1, 3)])
        self.assertEqual((320, 240), self.projector.frame.client_size())

    def test_a_missing_or_damaged_resource_leaves_the_menu_as_it_was(self):
        before = self.bar()
        names = ["'none'", "'short'", "'count'", "'deep'", "5"]
        self.assertEqual(["false"] * len(names),
                         self.evaluate("".join(f"trace(bar.load({name}));" for name in names)))
        # A block that does not unpack is shown to the user, as for any packed resource.
        self.traced = len(self.projector.trace())
        self.projector.fscommand("Nuvel_Eval", "trace(bar.load('unpacked'));")
        self.assertEqual("Bad compressed data header", self.projector.answer_message_box().text)
        self.expect_trace("false")
        self.assertEqual(before, self.bar())

    def test_without_a_menu_every_method_fails(self):
        self.assertEqual(["[object Menu] false false false false true true"], self.evaluate("""
            m = Menu();
            trace(m.toString(), " ", m.setMenu(), " ", m.appendItem(), " ", m.insertItem(0), " ",
                  m.removeItem(0), " ", m.show() === null, " ", m.getSubMenu(0) === null);"""))

    def test_editing_and_the_ids_of_commands(self):
        self.assertEqual(["false false false true"], self.evaluate("""
            popup = new Menu();
            popup.createPopupMenu();
            popup.appendItem("a", "First");
            popup.appendItem("b", "Removed");
            popup.removeItem(1);
            popup.appendItem();
            popup.insertItem(1, "a", "Second");
            popup.insertItem(0, new Menu(), "no popup");
            popup.appendItem("b", "Last");
            bar.createMenu();
            bar.setMenu();
            bar.insertItem(0, popup, "Popup");
            trace(popup.insertItem("0"), " ", popup.removeItem(9), " ",
                  popup.appendItem(bar, "Circle"), " ", popup.getSubMenu(0) === null);"""))
        popup, = self.bar()
        self.assertEqual([("-", 0), ("First", 47097), ("Second", 47288), ("-", 0), ("Last", 47289)],
                         [(item.text, item.id) for item in popup.items])

        self.evaluate("popup = null; bar.createMenu(); bar.setMenu();")
        self.evaluate("bar.appendItem('b', 'Again');")
        self.assertEqual([47098], [item.id for item in self.bar()])

    def test_a_popup_lives_while_a_menu_or_an_object_has_it(self):
        self.evaluate("""
            bar.getSubMenu(0).removeItem(0);
            popup = new Menu();
            popup.createPopupMenu();
            popup.appendItem("kept", "&Kept");
            bar.appendItem(popup, "&More");
            popup = null;""")
        self.evaluate("recent = bar.getSubMenu(0).getSubMenu(3);")
        self.assertEqual("&Save\tCtrl+Shift+S", self.bar()[0].items[0].text)
        open_menu(self.projector, "alt+m")
        leave_menu(self.projector, "k")
        self.expect_trace("command kept")

        self.evaluate("bar = null;")
        self.assertEqual([], self.bar())
        self.projector.fscommand("Nuvel_Eval", "trace(recent.show());")
        wait_for_menus(self.projector, 1)
        leave_menu(self.projector, "o")
        self.expect_trace("one")

    def test_mnemonics_and_hot_keys_send_the_commands_of_enabled_items(self):
        open_menu(self.projector, "alt+f")
        xdotool("key", "r")
        wait_for_menus(self.projector, 2)
        leave_menu(self.projector, "o")
        self.expect_trace("command one")

        self.evaluate("bar.enableAccel = true;")  # now from items that are owner-drawn
        xdotool("key", "ctrl+shift+s", "n", "ctrl+n", "F5")
        self.expect_trace("command new", "command one")

        self.evaluate("bar.enableAccel = false; Menu.onCommand = 5;")
        xdotool("key", "ctrl+n", "alt+h")
        self.expect_trace("command help")

    def test_on_update_item_sets_the_state_before_the_menu_shows(self):
        self.evaluate("""
            Menu.onUpdateItem = function (command, item) {
                if (command == "new") { item.check = 1; item.caption = "&Fresh"; }
                if (command == "save") item.enable = true;
                if (command == "wrap") { item.enable = null; item.check = false; item.caption = 7; }
                item = null;
            };""")
        items = open_menu(self.projector, "alt+f").menu_items()
        self.assertEqual([("&Fresh", CHECKED), ("&Save\tCtrl+Shift+S", 0), ("&Wrap", GRAYED)],
                         [(items[i].text, items[i].state & ~SELECTED) for i in (0, 1, 3)])
        leave_menu(self.projector, "s")
        self.expect_trace("command save")

    def test_show_gives_the_chosen_command_and_does_not_send_it(self):
        for keys, result in [("n", "new"), ("Escape", "none")]:
            self.projector.fscommand("Nuvel_Eval", """
                chosen = bar.getSubMenu(0).show(40, 60);
                trace(chosen === null ? "none" : chosen);""")
            popup, = wait_for_menus(self.projector, 1)
            self.assertEqual((40, 59), popup.rect()[:2])
            leave_menu(self.projector, keys)
            self.expect_trace(result)

    def test_a_handler_may_replace_itself_and_destroy_its_menu(self):
        self.evaluate("""
            Menu.onCommand = function (command) {
                Menu.onCommand = function (command) { trace("second ", command); };
                bar.load("main");
                bar.setMenu();
                trace(this.toString(), " ", command);
            };""")
        xdotool("key", "ctrl+n")
        self.expect_trace("[object Menu] new")
        xdotool("key", "ctrl+n", "alt+h")  # the hot keys went with the old menu
        self.expect_trace("second help")

        self.projector.fscommand("Nuvel_Eval", """
            file = bar.getSubMenu(0);
            Menu.onUpdateItem = function () { file.createMenu(); bar.createMenu(); };
            trace(file.show());""")
        wait_for_menus(self.projector, 1)
        leave_menu(self.projector, "n")
        self.expect_trace("new")

    def test_nothing_reaches_an_engine_that_has_ended(self):
        new = self.bar()[0].items[0].id
        self.evaluate("Menu.onUpdateItem = function (command) { trace('update ', command); };")
        open_menu(self.projector, "alt+f")
        self.expect_trace("update new", "update save", "update wrap")
        self.projector.fscommand("Nuvel_Quit")
        self.projector.wait_until(lambda: self.bar() == [], "the menu bar to go")
        leave_menu(self.projector, "n", "Escape", "Escape")
        xdotool("key", "ctrl+n")
        self.projector.frame.send(win32.WM_COMMAND, new)

        self.assertEqual(["undefined undefined"],
                         self.evaluate("trace(Menu.onCommand, ' ', Menu.onUpdateItem);"))
        self.evaluate(WITH_MENU_BAR)
        self.assertEqual(new, self.bar()[0].items[0].id)
        xdotool("key", "F5")
        self.projector.wait_for_trace("command one")
        self.assertNotIn("command new", self.projector.trace()[self.traced:])


class ClosingTest(unittest.TestCase):
    def test_a_handler_may_destroy_the_main_window(self):
        for handler, keys in ("onCommand", "ctrl+n"), ("onUpdateItem", "alt+f"):
            script = WITH_MENU_BAR + f"""
                Dll.registerFunction('user32', 'DestroyWindow', 'destroy', 'stdcall', 'long',
                                     'long');
                frame = getMainWnd().handle;
                Menu.{handler} = function () {{ destroy(frame); }};"""
            with Projector(menus={"Main": MAIN}, initialize=script) as running:
                point_at_movie(running)
                xdotool("key", keys)
                running.wait_for_exit()


if __name__ == "__main__":
    unittest.main()
