"""Printer, against a real spooler: jobs as Ghostscript renders them, and the preview on the screen."""

import subprocess
import tempfile
import unittest
from pathlib import Path

from tests.imaging import magick
from tests.objects.system.device_servers import MARGIN, PAPER, PRINTER_DPI, import_functions, print_server
from tests.support import win32
from tests.support.projector import IDCANCEL, IDOK, Projector, screenshot, xdotool

LONG_NAME = "Second_printer_with_a_name_of_many_letters"
CLOSE, NEXT, PREVIOUS, PRINT, ZOOM_IN, ZOOM_OUT = 0xE300, 0xE302, 0xE303, 0xE304, 0xE305, 0xE306
STATUS_FIELDS = DOCUMENT, PRINTER, PORT, PAGE = 201, 202, 203, 204
RED, GREEN, BLUE, YELLOW, CYAN, WHITE, GREY = (
    0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFFFFFF, 0x808080)

LISTEN = """
    prepare = begin = newPage = draw = function() {};
    Printer.onPreparePrinting = function(n) { trace("prepare ", n); prepare(this); };
    Printer.onBeginPrinting = function(n) { trace("begin ", n); begin(this); };
    Printer.onNewPage = function(n) { trace("new ", n); newPage(this, n); };
    Printer.onPrint = function(n) { trace("print ", n); draw(this, n); };
    Printer.onEndPrinting = function(n) { trace("end ", n); };
"""

# Text, then shapes, then pictures. The script's colours are COLORREFs, but for that of the font.
THREE_PAGES = """
    picture = Image.load("picture.png");
    prepare = function(job) { job.pageCount = 3; job.silent = true; };
    draw = function(page, n) {
      var font = new FontObject();
      font.name = "Arial"; font.size = 40; font.color = 0xFF0000;
      page.font = font;
      page.bkMode = true;
      if (n == 0) {
        page.printText("HELLO", 300, 300, 2000, 400, 0);
        extent = page.getTextExtent("HELLO");
        heights = [page.getTextHeight("HELLO HELLO\\nHELLO", 0, 0, 9, 9, false),
                   page.getTextHeight("HELLO HELLO\\nHELLO", 0, 0, 9, 9, true)];
        page.textColor = 0xFF0000; page.bkColor = 0x00FFFF; page.bkMode = false;
        page.printText("WORLD", 300, 1200, 1800, 400, 2);
      } else if (n == 1) {
        page.pen = {style: 5};
        page.brush = {color: 0x0000FF};
        page.rectangle(300, 300, 900, 600);
        page.brush = {style: 6, hatch: 1};
        page.brush = {color: 0x00FF00};
        page.ellipse("1500", 300.9, 600, 600);
        page.brush = {color: 0xFF0000};
        page.roundRect(300, 1200, 900, 600, 400, 400);
        page.fillRect(1500, 1200, 600, 300, 0x00FFFF);
        page.fillRect(1500, 1800, 600, 300, {color: 0xFFFF00});
        page.pen = {width: 50, color: 0};
        page.line(300, 2400, 2100, 2400);
      } else {
        size = page.getImageSize(picture);
        page.printImage(picture, 300, 300, 1200, 600);
        page.printImage("picture.png", 300, 1500, 600, 300);
        page.printImage("missing.png", 0, 0, 600, 300);
        kept = page;
      }
    };
"""


def setUpModule():
    global spool
    spool = unittest.enterModuleContext(print_server("First", LONG_NAME))


class Picture:
    def __init__(self, path):
        self.width, self.height, self.pixels = magick.decode(Path(path).name, Path(path).parent)

    def at(self, x, y):
        start = 3 * (y * self.width + x)
        return int.from_bytes(self.pixels[start:start + 3], "big")

    def bounds(self, color, below=0):
        """Left, top, right and bottom of all the pixels of that colour; None when there are none."""
        wanted, stride, rows = color.to_bytes(3, "big"), 3 * self.width, {}
        for y in range(below, self.height):
            row = self.pixels[y * stride:(y + 1) * stride]
            if wanted in row:
                rows[y] = [x for x in range(self.width) if row.startswith(wanted, 3 * x)]
        rows = {y: columns for y, columns in rows.items() if columns}
        if not rows:
            return None
        return (min(c[0] for c in rows.values()), min(rows), max(c[-1] for c in rows.values()) + 1, max(rows) + 1)


class PrinterCase(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        picture = magick.convert("-size 100x25 xc:red xc:blue -append png24:-", self.folder)
        self.projector = self.enterContext(Projector(initialize=LISTEN, files={"picture.png": picture}))
        self.old_jobs = set(spool.glob("d*"))
        self.seen = 0

    def new_jobs(self):
        return sorted(set(spool.glob("d*")) - self.old_jobs)

    def take_job(self):
        """The job's PostScript, and its pages at one pixel to the point."""
        job, = self.projector.wait_until(self.new_jobs, "the job to reach the spooler")
        self.old_jobs.add(job)
        subprocess.run(["gs", "-q", "-sDEVICE=ppmraw", "-r72", "-o",
                        self.folder / f"{job.name}-%d.ppm", job], check=True)
        return job.read_text("latin-1"), [Picture(page) for page in sorted(self.folder.glob(f"{job.name}-*"))]

    def events(self, last):
        """What was traced since this was last asked, once that includes `last`."""
        self.projector.wait_until(lambda: last in self.projector.trace()[self.seen:], last)
        lines = self.projector.trace()[self.seen:]
        self.seen += len(lines)
        return ", ".join(line for line in lines if not line.startswith("--"))

    def start(self, source):
        self.projector.fscommand("Nuvel_Eval", source + "; trace('returned');")

    def dialog(self, caption):
        return self.projector.wait_until(
            lambda: [box for box in win32.top_windows(win32.DIALOG_CLASS) if box.text() == caption], caption)[0]

    def assertNear(self, actual, expected, tolerance=1.5):
        self.assertTrue(actual and all(abs(a - e) <= tolerance for a, e in zip(actual, expected)),
                        f"{actual} is not near {expected}")


def in_points(x, y, width, height):
    return [MARGIN + dots * 72 / PRINTER_DPI for dots in (x, y, x + width, y + height)]


class JobTest(PrinterCase):
    def test_marks_are_where_the_script_put_them(self):
        self.start(THREE_PAGES + "Printer.title = 'A title that is forty characters long ..'; Printer.print()")
        self.assertEqual(self.events("returned"), "prepare 0, begin 0, new 0, print 0, new 1, print 1, "
                                                  "new 2, print 2, end 0, returned")
        text, (words, shapes, pictures) = self.take_job()
        self.assertIn("%%Title: A title that is forty characters long ..", text)
        self.assertEqual((words.width, words.height), PAPER)

        width, height, one_line, two_lines = map(int, self.projector.evaluate(
            "trace([extent.width, extent.height, heights[0], heights[1]]);")[0].split(","))
        self.assertNear([height], [40 * PRINTER_DPI / 72 * 1.15], 20)
        self.assertEqual((one_line, two_lines), (height, 2 * height))
        self.assertNear(words.bounds(RED), in_points(300, 300, width, height), 11)
        self.assertNear(words.bounds(YELLOW)[1:], in_points(2100, 1200, 0, height)[1:])
        self.assertNear(words.bounds(BLUE), words.bounds(YELLOW), 11)

        for color, box in [(RED, (300, 300, 900, 600)), (GREEN, (1500, 300, 600, 600)),
                           (BLUE, (300, 1200, 900, 600)), (YELLOW, (1500, 1200, 600, 300)),
                           (CYAN, (1500, 1800, 600, 300)), (0, (275, 2375, 1850, 50))]:
            self.assertNear(shapes.bounds(color), in_points(*box))
        self.assertEqual([shapes.at(92, 92), shapes.at(380, 92), shapes.at(92, 308)], [RED, WHITE, WHITE])

        self.assertNear(pictures.bounds(RED)[:3], in_points(300, 300, 1200, 300))
        self.assertNear(pictures.bounds(BLUE, below=300), in_points(300, 1650, 600, 150))
        self.assertEqual(self.projector.evaluate("""
            trace(size.width, " ", size.height);
            kept.line(0, 0, 9, 9); kept.silent = true;
            trace([kept, kept.pageWidth, Printer.pageHeight, kept.getTextHeight("a", 0, 0, 9, 9, 0)],
                  kept.getTextExtent("a") === null, kept.silent, kept.getImageSize(picture));"""),
            ["312 156", "[object Printer],-1,-1,0trueundefinedundefined"])

    def test_page_numbers_and_ending_early(self):
        silent = "prepare = function(job) { job.silent = true; }; draw = function(page) { page.line(0, 0, 9, 9); };"
        self.start(silent + """getMainWnd().caption = "0123456789012345678901234567890123456789";
                   newPage = function(job, n) { job.continuePrinting = n < 3; }; Printer.print()""")
        self.assertEqual(self.events("returned"),
                         "prepare 0, begin 0, new 1, print 1, new 2, print 2, new 3, end 0, returned")
        text, pages = self.take_job()
        self.assertEqual(len(pages), 2)
        self.assertIn("%%Title: 0123456789012345678901234567890\n", text)

        self.start("begin = function(job) { job.pageCount = 2; }; Printer.print()")
        self.assertEqual(self.events("returned"),
                         "prepare 0, begin 0, new 0, print 0, new 1, print 1, end 0, returned")
        self.assertEqual(len(self.take_job()[1]), 2)

    def test_choice_of_printer_and_its_settings(self):
        self.assertEqual(self.projector.evaluate("""
            function settings() {
              trace([Printer.printers[Printer.printerIndex], Printer.orientation, Printer.paperSize, Printer.copies]);
            }
            Printer.orientation = true; settings();
            Printer.printerIndex = 1 - Printer.printerIndex; Printer.printerIndex = 2; settings();"""),
            ["First,false,1,1", f"{LONG_NAME},false,1,1"])
        self.start("""
            prepare = function(job) { job.silent = true; job.pageCount = 1; job.copies = 5; };
            begin = function(job) {
              job.orientation = 1; job.paperSize = 11; job.copies = 2; job.copies = 0;
              // These do not fit the 16-bit settings, where they would wrap to 1, -25536 and 3.
              job.paperSize = 65537; job.copies = 40000; job.copies = 65539;
            };
            draw = function(page) { trace(page.pageWidth, "x", page.pageHeight); page.line(0, 0, 9, 9); };
            Printer.print(); settings()""")
        self.assertIn(f"print 0, 2329x1600, end 0, {LONG_NAME},true,11,2", self.events("returned"))
        self.take_job()

    def test_the_handlers_end_with_their_engine_and_the_title_lasts_for_the_run(self):
        self.start("Printer.title = 'Report'; Printer.onPrint = function() { trace('old'); }")
        self.events("returned")
        self.projector.fscommand("Nuvel_Quit")
        self.start("""getMainWnd().caption = "Caption";
                   Printer.onPreparePrinting = function(n) {
                     trace("prepare ", n, " ", Printer.title); this.silent = true; this.pageCount = 1;
                   };
                   Printer.print()""")
        self.assertEqual(self.events("returned"), "prepare 0 Report, returned")
        self.assertIn("%%Title: Report\n", self.take_job()[0])

    def test_the_print_dialog_and_cancelling(self):
        self.start("prepare = function(job) { job.pageCount = 9; }; Printer.title = 'Report'; Printer.print()")
        self.dialog("Print").post(win32.WM_COMMAND, IDCANCEL)
        self.assertEqual(self.events("returned"), "prepare 0, returned")

        self.start("draw = function(page) { page.line(0, 0, 9, 9); }; Printer.print()")
        dialog = self.dialog("Print")
        pages_button, from_field, to_field, set_text = 0x422, 0x480, 0x481, 0x0C
        dialog.child(from_field).send(set_text, 0, "4")
        dialog.child(to_field).send(set_text, 0, "5")
        win32.user32("CheckRadioButton", dialog, pages_button - 2, pages_button, pages_button)
        dialog.post(win32.WM_COMMAND, IDOK)
        self.assertEqual(self.events("returned"),
                         "prepare 0, begin 0, new 4, print 4, new 5, print 5, end 0, returned")
        self.assertEqual(len(self.take_job()[1]), 2)

        self.start("prepare = function(job) { job.silent = true; }; Printer.print()")
        status = self.dialog("Printing")
        self.events("print 2")
        self.assertRegex("|".join(status.child(field).text() for field in STATUS_FIELDS),
                         r"^Report\|First\|on CUPS:First\|Page \d+$")
        self.assertFalse(win32.user32("IsWindowEnabled", self.projector.frame))
        status.post(win32.WM_COMMAND, IDCANCEL)
        self.assertRegex(self.events("returned"), "end 0, returned$")
        self.assertTrue(win32.user32("IsWindowEnabled", self.projector.frame))
        self.assertFalse(status.exists())

    def test_a_job_that_will_not_start(self):
        self.start(import_functions("system_probe.dll", Intercept="long") + THREE_PAGES +
                   "Intercept(); Printer.print()")
        self.assertEqual(self.projector.answer_message_box().text, "The print job could not be started.")
        self.assertEqual(self.events("returned"), "prepare 0, begin 0, end 0, returned")
        self.assertTrue(win32.user32("IsWindowEnabled", self.projector.frame))


class PreviewTest(PrinterCase):
    def open_preview(self, source=THREE_PAGES, first="print 0"):
        self.start(source + "Printer.printPreview()")
        events = self.events(first)
        self.preview, = [window for window in win32.top_windows() if window.text() == "Print preview"]
        self.toolbar = next(child for child in self.preview.children() if child.child(CLOSE))
        self.assertTrue(win32.user32("IsZoomed", self.preview))
        self.assertFalse(self.projector.frame.is_visible())
        return events

    def press(self, button):
        left, top, right, bottom = self.toolbar.child(button).rect()
        xdotool("mousemove", (left + right) // 2, (top + bottom) // 2, "click", 1)

    def wait_for_buttons(self, *enabled):
        self.projector.wait_until(lambda: set(enabled) == {
            button for button in (NEXT, PREVIOUS, ZOOM_IN, ZOOM_OUT)
            if win32.user32("IsWindowEnabled", self.toolbar.child(button))}, f"the buttons {enabled}")

    def wait_for_screen(self, condition):
        def look():
            screenshot(self.folder / "screen.ppm")
            screen = Picture(self.folder / "screen.ppm")
            return condition(screen) and screen
        return self.projector.wait_until(look, "the page to show")

    def wait_for_main_window(self):
        self.projector.wait_until(lambda: not self.preview.exists(), "the preview to close")
        self.assertTrue(self.projector.frame.is_visible())

    def test_paging_zooming_and_printing(self):
        self.assertEqual(self.open_preview(), "prepare 0, begin 0, returned, new 0, print 0")
        self.wait_for_buttons(NEXT, ZOOM_IN)
        self.wait_for_screen(lambda screen: screen.bounds(YELLOW) and screen.bounds(RED))

        self.press(NEXT)
        self.assertEqual(self.events("print 1"), "new 1, print 1")
        screen = self.wait_for_screen(lambda screen: screen.bounds(CYAN))
        left, top, right, bottom = screen.bounds(WHITE, below=self.toolbar.rect()[3])
        scale = (bottom - top) / PAPER[1]
        self.assertNear([left + right, right - left], [sum(self.preview.rect()[::2]), PAPER[0] * scale], 3)
        self.assertEqual(screen.at(left - 20, 400), GREY)
        box = screen.bounds(RED)
        self.assertNear(box, [corner + scale * points for corner, points in
                              zip((left, top) * 2, in_points(300, 300, 900, 600))], 2)

        def width_of_blue(screen):
            bounds = screen.bounds(BLUE)
            return bounds and (bounds[2] - bounds[0]) / (box[2] - box[0])

        self.press(ZOOM_IN)
        self.wait_for_screen(lambda screen: 1.5 < (width_of_blue(screen) or 0) < 1.7)
        self.press(ZOOM_IN)
        self.wait_for_buttons(NEXT, PREVIOUS, ZOOM_OUT)
        self.press(ZOOM_OUT)
        self.wait_for_buttons(NEXT, PREVIOUS, ZOOM_IN, ZOOM_OUT)
        self.press(ZOOM_OUT)
        self.wait_for_screen(lambda screen: screen.bounds(RED) == box)

        self.press(NEXT)
        self.wait_for_buttons(PREVIOUS, ZOOM_IN)
        self.wait_for_screen(lambda screen: screen.bounds(BLUE) and not screen.bounds(CYAN))
        self.press(PREVIOUS)
        self.assertEqual(self.events("print 1"), "new 2, print 2, new 1, print 1")

        self.press(PRINT)
        self.wait_for_main_window()
        self.assertEqual(self.events("end 0"), "prepare 0, begin 0, new 0, print 0, new 1, print 1, "
                                               "new 2, print 2, end 0, end 0")
        self.assertEqual(len(self.take_job()[1]), 3)
        self.projector.close()

    def test_a_document_that_says_where_it_ends_and_the_ways_to_close(self):
        source = "newPage = function(job, n) { job.continuePrinting = n < 2; };"
        self.open_preview(source, "print 1")
        self.press(NEXT)
        self.wait_for_buttons(ZOOM_IN)
        self.assertEqual(self.projector.evaluate(
            "Printer.printPreview(); FlashPlayer.setVariable('v', 'here'); trace(FlashPlayer.getVariable('v'));"),
            ["here"])
        self.press(CLOSE)
        self.wait_for_main_window()
        self.assertEqual(self.events("end 0"), "new 2, here, end 0")

        self.open_preview(source, "print 1")
        self.preview.post(win32.WM_CLOSE)
        self.wait_for_main_window()
        self.assertEqual(self.events("end 0"), "end 0")

    def test_a_preview_goes_with_its_engine(self):
        self.open_preview()
        self.projector.fscommand("Nuvel_Quit")
        self.wait_for_main_window()
        self.assertEqual(self.projector.evaluate("trace(Printer.onPrint);"), ["undefined"])
        self.assertEqual(self.events("undefined"), "undefined")

        # Between two pages no script is running, and still the job must keep its handlers.
        self.open_preview(LISTEN + THREE_PAGES)
        self.projector.evaluate("""draw = function(page) {
            page.line(0, 0, 9, 9); FlashPlayer.setVariable("$postFSCommand", "quit"); };""")
        self.press(PRINT)
        self.projector.wait_for_exit()
        self.assertRegex(self.events("end 0"), "print 1, new 2, print 2, end 0, end 0$")

    def test_the_projector_quits_from_under_a_preview(self):
        self.open_preview()
        self.projector.fscommand("quit")
        self.projector.wait_for_exit()


if __name__ == "__main__":
    unittest.main()
