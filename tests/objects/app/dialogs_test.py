"""Dialogs and FontObject: every common dialog, confirmed and cancelled with real keys."""

import unittest

from tests.support import win32
from tests.support.projector import MESSAGE_BOX_TEXT_ID, Projector, quoted, xdotool

CB_GETCOUNT = 0x146
GW_OWNER = 4
OFN_ENABLEHOOK = 0x20
FILE_TYPES_ID, FOLDER_STATUS_ID = 1136, 14147
RED_ID, GREEN_ID, BLUE_ID = 706, 707, 708
FOLDER = r"C:\chosen"

DESCRIBE = """
    function describe(value) {
        if (value === null) return "null";
        if (value.toString() != "[object FontObject]") return typeof value + " " + value;
        return [value.name, value.size, value.color,
                value.bold, value.italic, value.underline].join();
    }
"""


class DialogsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        win32.host_path(FOLDER).mkdir()
        for name in "abc":
            (win32.host_path(FOLDER) / f"{name}.txt").touch()
        cls.projector = cls.enterClassContext(Projector(initialize=DESCRIBE))
        cls.evaluate = staticmethod(cls.projector.evaluate)

    def open(self, call):
        self.traced = len(self.projector.trace())
        self.projector.fscommand("Nuvel_Eval", f"trace(describe(Dialogs.{call}));")
        dialog = self.projector.wait_for_window()
        self.assertEqual(self.projector.frame.handle, win32.user32("GetWindow", dialog, GW_OWNER))
        left, top, _, _ = dialog.client_rect()
        xdotool("mousemove", left + 2, top + 2)
        return dialog

    def answer(self, key, typing=None):
        """Gives the description of the method's result."""
        if typing:
            xdotool("type", typing)
        xdotool("key", key)
        lines = self.projector.wait_until(lambda: self.projector.trace()[self.traced:], "a result")
        return lines[0]

    def test_cancelling_gives_false_or_for_a_font_null(self):
        for method in "fileOpen", "fileSave", "chooseColor", "browse", "chooseFont":
            with self.subTest(method):
                self.open(f"{method}()")
                self.assertEqual("null" if method == "chooseFont" else "boolean false",
                                 self.answer("Escape"))

    def test_the_message_box_converts_its_texts_and_gives_the_button(self):
        cases = [("", "Tolvex", "", "Return", 1),
                 ("1.5, 12, 3", "12", "1.5", "alt+n", 7),
                 ("'Go?', 'Ask', 1", "Ask", "Go?", "Escape", 2)]
        for arguments, caption, text, key, button in cases:
            box = self.open(f"msgBox({arguments})")
            self.assertEqual((caption, text), (box.text(), box.child(MESSAGE_BOX_TEXT_ID).text()))
            self.assertEqual(f"number {button}", self.answer(key))

    def test_one_file_is_opened_with_either_form_of_filter(self):
        path = FOLDER + r"\a.txt"
        for filters in "Texts|*.txt|All|*.*", "Texts|*.txt|All|*.*|":
            dialog = self.open(f"fileOpen('{filters}', 'txt', {quoted(path)}, 1)")
            self.assertEqual(2, dialog.child(FILE_TYPES_ID).send(CB_GETCOUNT))
            self.assertEqual(f"string {path}", self.answer("Return"))

    def test_several_files_come_as_their_folder_and_their_names(self):
        path = FOLDER + r"\a.txt"
        for typing, result in [('"a.txt" "b.txt" "c.txt"', f"{FOLDER},a.txt,b.txt,c.txt"),
                               (None, path)]:
            self.open(f"fileOpen(null, null, {quoted(path)}, true)")
            self.assertEqual(f"object {result}", self.answer("Return", typing))

    def test_saving_adds_the_extension_and_calls_no_hook(self):
        path = FOLDER + r"\old"
        self.open(f"fileSave(null, 'log', {quoted(path)}, {OFN_ENABLEHOOK})")
        self.assertEqual(rf"string {FOLDER}\new.log", self.answer("Return", typing="new"))

    def test_colours_have_red_in_the_high_byte_both_ways(self):
        dialog = self.open("chooseColor(0xFF8001)")
        self.assertEqual(["255", "128", "1"],
                         [dialog.child(field).text() for field in (RED_ID, GREEN_ID, BLUE_ID)])
        self.assertEqual(f"number {0xFF8001}", self.answer("Return"))

    def test_the_font_dialog_starts_from_a_font_and_gives_a_new_one(self):
        self.open("chooseFont()")
        face = self.answer("Return").split(",")[0]  # one that this machine has
        self.evaluate(f"""font = new FontObject();
            font.name = "{face}"; font.size = 12; font.color = 0xFF0000; font.italic = true;""")
        self.open("chooseFont(font)")
        xdotool("key", "alt+u")
        self.assertEqual(f"{face},12,{0xFF0000},false,true,true", self.answer("Return"))
        self.assertEqual(["false"], self.evaluate("trace(font.underline);"))

    def test_browsing_starts_at_the_folder_and_shows_its_path(self):
        dialog = self.open(f"browse('Pick', {quoted(FOLDER)})")
        self.assertEqual(FOLDER, dialog.child(FOLDER_STATUS_ID).text())
        self.assertEqual(f"string {FOLDER}", self.answer("Return"))

    def test_a_font_object_keeps_only_values_of_the_right_kind(self):
        self.assertEqual(
            [",0,0,false,false,false", f"{'n' * 31},9,255,true,false,true"],
            self.evaluate(f"""
                font = new FontObject();
                trace(describe(font));
                font.name = "{'n' * 40}"; font.size = 9; font.color = 255;
                font.name = 1; font.size = "10"; font.color = 1.5;
                font.bold = "yes"; font.italic = 0; font.underline = 1;
                trace(describe(font));"""))

    def test_fonts_are_listed_by_face_name(self):
        self.assertEqual(["true true"], self.evaluate("""
            all = FontObject.getFonts();
            face = null;
            for (i = 0; i < all.length && !face; i++) face = FontObject.getFonts(1, all[i]);
            trace(face.join() != all.join(), " ", FontObject.getFonts(1, "No face") === null);"""))


if __name__ == "__main__":
    unittest.main()
