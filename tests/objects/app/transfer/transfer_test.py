"""Drag and drop and the clipboard, between the real projector and other programs."""

import contextlib
import os
import struct
import subprocess
import unittest
from pathlib import Path

from tests.support import win32
from tests.support.projector import TIME_LIMIT, Projector, xdotool
from tests.support.win32 import user32, windows_path
from tools.lib import swf

CF_TEXT, CF_DIB, CF_WAVE, CF_HDROP = 1, 8, 12, 15
DROPEFFECT_NONE, DROPEFFECT_COPY = 0, 1
GMEM_MOVEABLE = 2
BI_BITFIELDS = 3

OVER_SOURCE, OVER_MOVIE, OVER_NOTHING = (20, 20), (200, 150), (600, 600)
BACKGROUND, FIGURE = 0x102030, 0xE04020

# The handlers that are called again and again trace only their first call.
DRAG_HANDLERS = """
    D = Application.dragdrop;
    function enter(kind) { textSeen = filesSeen = false; trace('enter ', kind); }
    D.onDragEnter_Text = function() { enter('text'); };
    D.onDragEnter_Files = function() { enter('files'); };
    D.onDragOver_Text = function() { if (!textSeen) trace('over text'); textSeen = true; };
    D.onDragOver_Files = function() { if (!filesSeen) trace('over files'); filesSeen = true; };
    D.onDragLeave = function() { trace('leave'); };
    D.onDropText = function(text) { trace(this.toString(), ' ', text); };
    D.onDropFiles = function(files) { trace(files.length, ' ', files.join('|')); };
    D.enable = true;
    D.enable = true;
"""


def file_list(*paths):
    return struct.pack("<I16x", 20) + "".join(path + "\0" for path in paths).encode() + b"\0\0"


class TransferTest(unittest.TestCase):
    def setUp(self):
        self.projector = self.enterContext(Projector(
            options={"border": "none", "alignment": "absolute", "left": 100, "top": 100},
            movies={"a.swf": swf.movie(200, 100, background=BACKGROUND)}))
        self.evaluate = self.projector.evaluate


class DragAndDrop(TransferTest):
    def setUp(self):
        super().setUp()
        self.evaluate(DRAG_HANDLERS)

    @contextlib.contextmanager
    def dragging(self, formats):
        """Holds the button over the movie. Afterwards `effect` and `traced` say what came of it."""
        folder, start = self.projector.folder, len(self.projector.trace())
        command = [win32.WINE, Path(os.environ["TOLVEX_BIN"], "drag_source.exe")]
        for number, data in formats.items():
            (folder / str(number)).write_bytes(data)
            command += [str(number), windows_path(folder / str(number))]
        with open(folder / "feedback", "w") as feedback:
            source = subprocess.Popen(command, stdout=feedback, stderr=subprocess.DEVNULL)
        self.addCleanup(source.kill)

        window = self.projector.wait_until(lambda: user32("FindWindowA", None, "Drag source"))
        win32.Window(window).send(0)
        self.move(OVER_SOURCE, "mousedown", 1)
        self.move(OVER_MOVIE)
        yield
        xdotool("mouseup", 1)
        self.effect = source.wait(TIME_LIMIT)
        self.traced = self.projector.trace()[start:]

    def move(self, place, *then):
        """The source asks its target about twenty times a second, wherever the pointer is."""
        def answers():
            return len((self.projector.folder / "feedback").read_text().split())

        xdotool("mousemove", *place, *then)
        before = answers()
        self.projector.wait_until(lambda: answers() >= before + 4, "the drag to follow the mouse")

    def drop(self, formats):
        with self.dragging(formats):
            pass
        return self.effect, self.traced

    def test_text_and_files_reach_their_handlers_and_text_wins(self):
        text, files = {CF_TEXT: b"caf\xe9\0"}, {CF_HDROP: file_list("C:\\b c", "C:\\a")}
        dropped_text = "[object DragDrop] caf\xe9"
        for formats, effect, traced in [
            (text, DROPEFFECT_COPY, ["enter text", "over text", dropped_text]),
            (files, DROPEFFECT_COPY, ["enter files", "over files", "2 C:\\b c|C:\\a"]),
            (text | files, DROPEFFECT_COPY,
             ["enter files", "enter text", "over files", "over text", dropped_text]),
            ({CF_HDROP: file_list()}, DROPEFFECT_NONE, ["enter files", "over files"]),
            ({CF_WAVE: b"noise"}, DROPEFFECT_NONE, ["leave"]),
        ]:
            with self.subTest(formats):
                self.assertEqual((effect, traced), self.drop(formats))

    def test_a_handler_may_replace_itself_and_revoke_the_target(self):
        self.evaluate("""D.onDragLeave = function() {
            D.onDragLeave = function() { trace('second'); };
            D.onDragLeave = 7;
            D.enable = false;
            for (var i = 0; i < 3000; i++) junk = new Array(i, 'x' + i);
            trace('first');
        };""")
        with self.dragging({CF_TEXT: b"x\0"}):
            self.move(OVER_NOTHING)
            self.move(OVER_MOVIE)
        self.assertEqual((DROPEFFECT_NONE, ["enter text", "over text", "first"]),
                         (self.effect, self.traced))
        self.assertEqual(["false", "second"], self.evaluate("trace(D.enable); f = D.onDragLeave; f();"))

    def test_a_handler_may_destroy_the_window(self):
        self.evaluate(f"""
            Dll.registerFunction('user32', 'DestroyWindow', 'destroy', 'stdcall', 'long', 'long');
            D.onDropText = function(text) {{
                destroy({self.projector.frame.handle});
                Application.traceToFile(getAppDir() + text);
            }};""")
        self.drop({CF_TEXT: b"survived\0"})
        self.projector.wait_for_exit()
        self.assertTrue((self.projector.folder / "survived").exists())

    def test_the_engine_may_end_during_a_drag_and_the_next_one_starts_afresh(self):
        with self.dragging({CF_TEXT: b"late\0"}):
            self.projector.fscommand("Nuvel_Quit")
            fresh = self.evaluate("trace(_DragDrop_.enable, ' ', _DragDrop_.onDropText);")
        self.assertEqual(["false undefined"], fresh)
        self.assertNotIn("[object DragDrop] late", self.traced)

        self.evaluate(DRAG_HANDLERS)
        self.assertEqual("[object DragDrop] again", self.drop({CF_TEXT: b"again\0"})[1][-1])


@contextlib.contextmanager
def opened_clipboard():
    while not user32("OpenClipboard", user32("GetDesktopWindow")):
        pass  # Wine's link to the display's clipboard opens it now and then
    yield
    user32("CloseClipboard")


def read_clipboard(number):
    with opened_clipboard():
        block = user32("GetClipboardData", number)
        data = bytearray(win32.call("kernel32", "GlobalSize", block))
        win32.call("kernel32", "RtlMoveMemory", data, win32.call("kernel32", "GlobalLock", block), len(data))
        win32.call("kernel32", "GlobalUnlock", block)
    return bytes(data)


def write_clipboard(number, data):
    block = win32.call("kernel32", "GlobalAlloc", GMEM_MOVEABLE, len(data))
    win32.call("kernel32", "RtlMoveMemory", win32.call("kernel32", "GlobalLock", block), data, len(data))
    win32.call("kernel32", "GlobalUnlock", block)
    with opened_clipboard():
        user32("EmptyClipboard")
        user32("SetClipboardData", number, block)


def dib_pixel(dib, x, y):
    """Of a 24-bit bitmap, from its top left corner, as 0xRRGGBB."""
    width, height = struct.unpack_from("<2i", dib, 4)
    offset = 40 + (height - 1 - y) * ((width * 3 + 3) & ~3) + x * 3
    return int.from_bytes(dib[offset:offset + 3], "little")


class Clipboard(TransferTest):
    def ask(self, *expressions):
        traces = "".join(f"trace({expression});" for expression in expressions)
        return " ".join(self.evaluate("C = Application.clipboard;" + traces))

    def pasted_dib(self):
        self.evaluate("Application.clipboard.pasteBitmap().save(getAppDir() + 'pasted.bmp');")
        return (self.projector.folder / "pasted.bmp").read_bytes()[14:]

    def test_text_goes_both_ways(self):
        self.assertEqual("true false true",
                         self.ask("C.copyText('caf\\xe9')", "C.copyText(5)", "C.pasteBitmap() === null"))
        self.assertEqual(b"caf\xe9\0", read_clipboard(CF_TEXT))
        write_clipboard(CF_TEXT, b"from outside\0junk")
        self.assertEqual("from outside", self.ask("C.paste()"))
        write_clipboard(CF_WAVE, b"noise")
        self.assertEqual("true", self.ask("C.paste() === ''"))

    def test_nothing_works_while_another_program_holds_it(self):
        with opened_clipboard():
            self.assertEqual("false false true true", self.ask(
                "C.copyText('x')", "C.copyBitmap_Movie()", "C.paste() === null", "C.pasteBitmap() === null"))

    def test_pictures_of_the_movie_and_the_screen_come_back_as_images(self):
        self.projector.wait_for_paint()
        for call, size, pixels in [
            ("Movie()", (200, 100), {(190, 90): BACKGROUND, (100, 50): FIGURE}),
            # What lies outside the movie is black.
            ("Movie(100, 50, 300, 150)", (200, 100), {(0, 0): FIGURE, (90, 40): BACKGROUND, (150, 80): 0}),
            ("Screen(200, 150, 291, 195)", (91, 45), {(0, 0): FIGURE, (90, 44): BACKGROUND}),
        ]:
            with self.subTest(call):
                self.assertEqual("true", self.ask(f"C.copyBitmap_{call}"))
                for dib in read_clipboard(CF_DIB), self.pasted_dib():
                    self.assertEqual((40, *size, 1, 24), struct.unpack_from("<I2i2H", dib))
                    self.assertEqual(pixels, {place: dib_pixel(dib, *place) for place in pixels})
        self.assertEqual("true 1024", self.ask("C.copyBitmap_Screen(50, 0, 10, 10)", "C.pasteBitmap().width"))
        self.assertEqual("false false", self.ask("C.copyBitmap_Movie(200, 0, 300, 50)",
                                                 "C.copyBitmap_Screen(-300, 0, -200, 50)"))

    def test_a_bitmap_with_colour_masks_is_pasted(self):
        header = struct.pack("<I2i2HI20x", 40, 2, 1, 1, 16, BI_BITFIELDS)
        write_clipboard(CF_DIB, header + struct.pack("<3I2H", 0xF800, 0x7E0, 0x1F, 0xF800, 0x1F))
        dib = self.pasted_dib()
        self.assertEqual([0xF80000, 0x0000F8], [dib_pixel(dib, x, 0) & 0xF8F8F8 for x in range(2)])
        self.assertFalse((self.projector.run_temp_folder() / "~paste01.bmp").exists())


if __name__ == "__main__":
    unittest.main()
