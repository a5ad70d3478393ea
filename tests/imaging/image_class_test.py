"""The Image class in the real projector."""
import functools
import operator
import os
import struct
import tempfile
import unittest
from pathlib import Path

from tests.imaging import magick
from tests.support import win32
from tests.support.projector import Projector, screen_pixel
from tools.lib import swf

RED, GREEN, BLUE, WHITE = 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF
MOVIE_BACKGROUND, MOVIE_FIGURE = 0x204080, 0xE04020

PRELUDE = """
function show(image) {
  trace(image == null ? "none" : image.width + "x" + image.height + "x" + image.bitCount);
}
function keep(image, name) { show(image); image.save(name + ".png"); }
"""


def picture(arguments, coder):
    return magick.convert(f"{arguments} {coder}:-", tempfile.gettempdir())


def placeable_wmf(width, height, checksum_error=0):
    """At 96 units to the inch, with its top left quarter green."""
    records = [(0x20B, 0, 0), (0x20C, height, width),  # the window's origin and extent
               (0x2FC, 0, 0xFF00, 0, 0), (0x12D, 0),  # a brush, and its selection
               (0x41B, height // 2, width // 2, 0, 0), (0,)]  # a rectangle, and the end
    body = b"".join(struct.pack(f"<I{len(words)}H", len(words) + 2, *words) for words in records)
    header = (0xCDD7, 0x9AC6, 0, 0, 0, width, height, 96, 0, 0)
    checksum = functools.reduce(operator.xor, header, checksum_error)
    return (struct.pack("<11H", *header, checksum) +
            struct.pack("<3HIHIH", 1, 9, 0x300, 9 + len(body) // 2, 1, 7, 0) + body)


def enhanced_metafile(width, height):
    """From a device of 4 pixels to the millimetre, with its top left quarter green."""
    records = [(39, 1, 0, 0xFF00, 0), (37, 1),  # a brush, and its selection
               (43, 0, 0, width // 2, height // 2), (14, 0, 16, 20)]  # a rectangle, and the end
    body = b"".join(struct.pack(f"<{len(fields) + 2}I", kind, 8 + 4 * len(fields), *fields)
                    for kind, *fields in records)
    return struct.pack("<10I4s3I2H7I", 1, 88, 0, 0, width, height, 0, 0, width * 25, height * 25,
                       b" EMF", 0x10000, 88 + len(body), len(records) + 1, 2, 0, 0, 0, 0,
                       1000, 1000, 250, 250) + body


class ImageTest(unittest.TestCase):
    def run_script(self, source):
        return self.projector.evaluate(PRELUDE + source)

    def decoded(self, arguments):
        return magick.decode(arguments, self.projector.folder)

    def colors(self, name, *points):
        width, _, pixels = self.decoded(name)
        return [int.from_bytes(pixels[3 * (y * width + x):][:3], "big") for x, y in points]


class Pictures(ImageTest):
    @classmethod
    def setUpClass(cls):
        frames = "-size 2x2 xc:red -size 3x2 xc:lime -size 4x2 xc:blue"
        files = {
            "rose.bmp": picture("rose:", "BMP3"),
            "four.bmp": picture("rose: -colors 16", "BMP3"),
            "dot.bmp": picture("-size 3x3 xc:#C86400 -type TrueColor", "BMP3"),
            "spot.bmp": picture("-size 3x3 xc:black -fill #101010 -draw 'point 1,1' "
                                "-type TrueColor", "BMP3"),
            "frames.gif": picture(frames, "GIF"),
            "half.ico": picture("-size 16x32 xc:blue xc:none +append", "ICO"),
            "small.wmf": placeable_wmf(80, 40),
            "large.wmf": placeable_wmf(4800, 240),
            "flat.wmf": placeable_wmf(80, 0),
            "spoiled.wmf": placeable_wmf(80, 40, checksum_error=1),
            "plain.wmf": placeable_wmf(80, 40)[22:],
            "small.emf": enhanced_metafile(60, 40),
            "cut.emf": enhanced_metafile(60, 40)[:100],
        }
        movie = swf.movie(width=200, height=120, background=MOVIE_BACKGROUND)
        cls.projector = cls.enterClassContext(Projector(files=files, movies={"main.swf": movie}))

    def test_an_image_without_data_has_only_the_members_of_the_class(self):
        self.assertEqual(self.run_script("""
            var blank = new Image();
            trace(blank.toString() + " " + Image().twainReady);
            show(blank.load("rose.bmp"));
            var width = blank.width;
        """), ["[object Image] false", "70x46x24", 'Warning: using undefined property "width"'])

    def test_loading_and_counting(self):
        self.assertEqual(self.run_script("""
            show(Image.load("frames.gif"));
            show(Image.load("frames.gif", 0, 1, 0, 2));
            show(Image.load("frames.gif", 0, 1, 0, -1));
            show(Image.load("frames.gif", 0, 1));
            show(Image.load("missing.bmp")); show(Image.load("rose")); show(Image.load(5));
            trace(Image.getCount("frames.gif") + " " + Image.getCount("missing.bmp") + " " +
                  typeof Image.getCount("notes.txt"));
        """), ["2x2x8", "4x2x8", "3x2x8", "2x2x8", "none", "none", "none", "3 1 undefined"])

    def test_each_method_reaches_its_operation(self):
        like = {"mirror()": "-flop", "flip()": "-flip", "rotate90()": "-rotate 90",
                "rotate270()": "-rotate 270", "zoom(2)": "-sample 200%",
                "zoom(2.0)": "-sample 200%", "crop(5, 9, 20, 11)": "-crop 20x11+5+9",
                "invert()": "-negate", "to24Bits()": ""}
        by_hand = {"adjustRGB(1, 2, 3)": ("dot", 0xC96600),
                   "adjustBrightness(2)": ("dot", 0xCA6602),
                   "adjustBrightness(2.0)": ("dot", 0xFFC800),
                   "adjustContrast(200)": ("dot", 0xFF4800),
                   "adjustHS()": ("dot", 0xC86400), "adjustHS(100)": ("dot", 0x646464),
                   "toGray()": ("dot", 0x777777), "blur()": ("spot", 0x010101),
                   "blurGauss()": ("spot", 0x040404), "sharpen()": ("spot", 0x909090),
                   "emboss()": ("spot", 0xA0A0A0), "emboss(1)": ("spot", 0x909090)}
        calls = [(call, "four") for call in like] + [(call, by_hand[call][0]) for call in by_hand]
        trace = self.run_script("".join(
            f'var image = Image.load("{source}.bmp"); trace(image.{call}); image.save("{i}.bmp");'
            for i, (call, source) in enumerate(calls)))
        self.assertEqual(trace, ["true"] * len(calls))
        for i, (call, _) in enumerate(calls):
            with self.subTest(call):
                if call in like:
                    self.assertEqual(self.decoded(f"{i}.bmp"),
                                     self.decoded(f"four.bmp {like[call]}"))
                else:
                    self.assertEqual(self.colors(f"{i}.bmp", (1, 1)), [by_hand[call][1]])

    def test_unfit_arguments_give_false_and_change_nothing(self):
        calls = ["zoom()", "zoom(0.01)", "zoom(1e300)", "zoom('2')", "crop(0, 0, 5)",
                 "crop(0, 0, 5.0, 5)", "adjustRGB(1, 2)", "adjustBrightness('1')",
                 "adjustContrast(1.5)", "blur()", "save()", "save('out.gif')", "save('out.txt')"]
        self.assertEqual(self.run_script(
            'var image = Image.load("four.bmp"); image.width = 3;' +
            "".join(f"trace(image.{call});" for call in calls) + "show(image);"),
            ["false"] * len(calls) + ["70x46x4"])

    def test_quality_has_a_default_for_each_format(self):
        self.run_script("""
            var image = Image.load("rose.bmp");
            image.save("best.jpeg"); image.save("rough.jpg", 30);
            image.save("usual.png"); image.save("five.png", 5); image.save("stored.png", 0);
        """)
        folder = self.projector.folder
        self.assertEqual(magick.convert("best.jpeg rough.jpg -format '%Q ' info:", folder),
                         b"100 30 ")
        self.assertEqual((folder / "usual.png").read_bytes(), (folder / "five.png").read_bytes())
        self.assertGreater((folder / "stored.png").stat().st_size, 70 * 46 * 3)

    def test_icons(self):
        self.assertEqual(self.run_script("""
            keep(Image.load("half.ico"), "icon16");
            keep(Image.load("half.ico", 0x0000FF, 32, 32), "icon32");
            show(Image.load("half.ico", 0, 0, 0)); show(Image.load("missing.ico"));
        """), ["16x16x24", "32x32x24", "none", "none"])
        self.assertEqual(self.colors("icon16.png", (2, 8), (13, 8)), [BLUE, WHITE])
        self.assertEqual(self.decoded("icon32.png"),
                         self.decoded("-size 16x32 xc:blue xc:red +append"))

    def test_metafiles(self):
        self.assertEqual(self.run_script("""
            keep(Image.load("small.wmf"), "wmf");
            keep(Image.load("small.wmf", 0x0000FF, 0, 100), "tall");
            keep(Image.load("small.emf"), "emf");
            show(Image.load("large.wmf")); show(Image.load("small.emf", 0, 100, 8000));
            show(Image.load("flat.wmf")); show(Image.load("spoiled.wmf"));
            show(Image.load("plain.wmf"));
            show(Image.load("cut.emf")); show(Image.load("small.emf", 0, -5));
        """), ["80x40x24", "80x100x24", "60x40x24", "4000x200x24", "50x4000x24"] + ["none"] * 5)
        self.assertEqual(self.colors("wmf.png", (36, 16), (44, 16), (36, 24)),
                         [GREEN, WHITE, WHITE])
        self.assertEqual(self.colors("tall.png", (36, 44), (36, 56)), [GREEN, RED])
        self.assertEqual(self.colors("emf.png", (26, 16), (34, 16), (26, 24)),
                         [GREEN, WHITE, WHITE])

    def test_screen_capture(self):
        left, top, _, _ = self.projector.control_window.rect()
        self.projector.wait_until(lambda: screen_pixel(left + 100, top + 60) == MOVIE_FIGURE)
        self.assertEqual(self.run_script(f"""
            keep(Image.captureScreen({left + 90}, {top + 50}, {left + 191}, {top + 115}), "part");
            keep(Image.captureScreen(), "screen");
            show(Image.captureScreen(50, 0, 10, 10));
            show(Image.captureScreen(-2000000000, 0, 2000000000, 10));
            show(Image.captureScreen(-300, 0, -200, 50));
        """), ["101x65x24", "1024x768x24", "1024x768x24", "none", "none"])
        self.assertEqual(self.colors("part.png", (0, 0), (0, 64), (100, 0)),
                         [MOVIE_FIGURE, MOVIE_BACKGROUND, MOVIE_BACKGROUND])
        self.assertEqual(self.colors("screen.png", (left + 100, top + 60)), [MOVIE_FIGURE])

    def test_movie_capture(self):
        self.assertEqual(self.run_script("""
            keep(Image.captureMovie(), "movie");
            keep(Image.captureMovie(100, 60, 300, 180), "corner");
            show(Image.captureMovie(200, 0, 300, 50));
        """), ["200x120x24", "200x120x24", "none"])
        self.assertEqual(self.colors("movie.png", (100, 60), (190, 110)), [MOVIE_FIGURE, MOVIE_BACKGROUND])
        # The movie's corner is the picture's, and what lies outside the movie is black.
        self.assertEqual(self.colors("corner.png", (0, 0), (95, 55), (150, 100)),
                         [MOVIE_FIGURE, MOVIE_BACKGROUND, 0])

    def test_load_image_hands_the_control_a_jpeg_file_and_removes_it(self):
        self.assertEqual(self.run_script("""
            var image = Image.load("rose.bmp");
            trace(image.loadImage(3)); image.save("same.jpg");
        """), ["true"])
        self.assertRegex(self.projector.control.calls()[-1],
                         r'(?i)LoadMovie\(3, ".*\\~SP\w+\.tmp\.jpg"\)')
        self.assertEqual((self.projector.control.folder / "layer3").read_bytes(),
                         (self.projector.folder / "same.jpg").read_bytes())
        self.assertEqual(list(self.projector.run_temp_folder().glob("*.jpg")), [])


class Scanning(ImageTest):
    OPENING = "open manager for Tolvex|Generic|Rovud Ozaz|3.5 13 1 3.5|1.8|3, in a window"
    ANY_COUNT = "set count 65535 of type 1"

    def start(self, settings, library=Path(os.environ["TOLVEX_BIN"], "twain_standin.dll")):
        win32.write_registry(win32.HKEY_CURRENT_USER, r"Software\Wine\DllOverrides", "twain_32",
                             "native")
        self.projector = self.enterContext(Projector(
            files={"TWAIN_32.DLL": library.read_bytes(), "twain.ini": f"[scanner]\n{settings}\n",
                   "1.bmp": picture("rose: -monochrome", "BMP3"),
                   "8.bmp": picture("rose: -rotate 90 -colors 99 -compress RLE", "BMP3"),
                   "24.bmp": picture("rose:", "BMP3"),
                   "torn.bmp": picture("rose:", "BMP3")[:999]}))

    def log(self):
        log = self.projector.folder / "twain.log"
        return log.read_text().splitlines() if log.exists() else []

    def acquire(self):
        """What the scanner saw, until it was closed."""
        start = len(self.log())
        self.run_script("Image.twainAcquire();")
        self.projector.wait_until(lambda: "close source" in self.log()[start:], "the scan to end")
        return self.log()[start:]

    def test_three_pages_arrive_around_a_cancelled_one(self):
        self.start("pages=1.bmp cancel 8.bmp torn.bmp 24.bmp")
        self.assertEqual(self.run_script("""
            Image.twainSelectSource(); Image.twainAcquire();
            trace(Image.twainReady + " " + typeof Image.onCopyImage);
            Image.twainInit(); Image.twainInit();
            Image.onCopyImage = function (page) { keep(page, "page" + page.bitCount); };
            Image.onCopyImage = "no function";
            trace(Image.twainReady + " " + Image.twainSourceSelected + " " +
                  typeof Image().onCopyImage);
        """), ["false undefined", "true false function"])
        self.assertEqual(self.log(), [self.OPENING])

        transfers = [line for page in ("1.bmp", "cancel", "8.bmp", "torn.bmp", "24.bmp")
                     for line in (f"transfer {page}", "end transfer")]
        self.assertEqual(self.acquire(), ["get default", "open Flatbed", self.ANY_COUNT,
                                          "enable with a window", *transfers, "disable",
                                          "close source"])
        self.assertEqual(self.projector.trace()[-3:], ["70x46x1", "46x70x8", "70x46x24"])
        for bits in (1, 8, 24):
            self.assertEqual(self.decoded(f"page{bits}.png"), self.decoded(f"{bits}.bmp"))
        self.assertEqual(list(self.projector.run_temp_folder().glob("~paste*")), [])

        self.projector.close()
        self.assertEqual(self.log()[-2:], ["close source", "close manager"])

    def test_choosing_a_source_and_transfers_that_go_wrong(self):
        self.start("select=Camera cancel\ncount=2\npages=1.bmp fail 8.bmp / noinfo 8.bmp")
        self.assertEqual(self.run_script("""
            Image.twainInit(); Image.twainSelectSource(); Image.twainSelectSource();
            trace(Image.twainSourceSelected);
        """), ["true"])
        self.assertEqual(self.log()[1:], ["get default", "select Camera", "select cancel"])
        start = ["open Camera", self.ANY_COUNT, "get count", "set count 2 of type 4",
                 "enable with a window"]
        end = ["reset", "disable", "close source"]
        self.assertEqual(self.acquire(),
                         [*start, "transfer 1.bmp", "end transfer", "transfer fail", *end])
        self.assertEqual(self.acquire(), start + end)

    def test_choosing_another_source_closes_the_open_one(self):
        self.start("select=Flatbed Camera")
        self.run_script("""
            Image.twainInit(); Image.twainAcquire();
            Image.twainSelectSource(); Image.twainSelectSource();
        """)
        self.assertEqual(self.log()[-4:],
                         ["select Flatbed", "select Camera", "disable", "close source"])
        self.assertEqual(self.acquire()[0], "open Camera")

    def test_a_source_cannot_be_chosen_or_asked_again_in_the_middle_of_a_transfer(self):
        self.start("select=Camera\npages=1.bmp 8.bmp 24.bmp / 1.bmp")
        self.run_script("""
            Image.twainInit(); choosing = true;
            Image.onCopyImage = function (page) {
              show(page);
              if (choosing) { Image.twainSelectSource(); Image.twainAcquire(); }
            };
        """)
        transfers = [line for page in ("1.bmp", "8.bmp", "24.bmp")
                     for line in (f"transfer {page}", "end transfer")]
        self.assertEqual(self.acquire(), ["get default", "open Flatbed", self.ANY_COUNT,
                                          "enable with a window", *transfers, "disable",
                                          "close source"])
        self.assertEqual(self.projector.trace()[-3:], ["70x46x1", "46x70x8", "70x46x24"])
        self.run_script("choosing = false; Image.twainSelectSource();")
        self.assertEqual(self.log()[-1], "select Camera")
        self.assertEqual(self.acquire(), ["open Camera", self.ANY_COUNT,
                                          "enable with a window", "transfer 1.bmp", "end transfer",
                                          "disable", "close source"])

    def test_the_chosen_source_outlasts_the_engine_and_its_handler_does_not(self):
        self.start("select=Camera\npages=1.bmp")
        self.run_script("""
            Image.twainInit(); Image.twainSelectSource();
            Image.onCopyImage = function (page) { trace("old handler"); };
        """)
        self.projector.fscommand("Nuvel_Quit")
        self.projector.wait_until(lambda: self.log()[-1] == "close manager", "the engine to end")
        self.assertEqual(self.run_script("""
            trace(Image.twainReady + " " + Image.twainSourceSelected + " " + typeof Image.onCopyImage);
            Image.twainInit();
        """), ["false true undefined"])
        self.assertEqual(self.acquire(), ["open Camera", self.ANY_COUNT, "enable with a window",
                                          "transfer 1.bmp", "end transfer", "disable",
                                          "close source"])
        self.assertNotIn("old handler", self.projector.trace())

    def test_closing_the_window_waits_for_the_transfer(self):
        self.start("pages=quit 1.bmp")
        self.projector.fscommand("Nuvel_Eval", "Image.twainInit(); Image.twainAcquire();")
        self.projector.wait_for_exit()
        self.assertEqual(self.log()[-5:], ["transfer 1.bmp", "end transfer", "disable",
                                           "close source", "close manager"])

    def test_a_library_without_the_entry_point_leaves_scanning_off(self):
        self.start("", library=Path(os.environ["TOLVEX_BIN"], "image_probe.exe"))
        self.assertEqual(self.run_script("""
            Image.twainInit(); Image.twainSelectSource(); Image.twainAcquire();
            trace(Image.twainReady + " " + Image.twainSourceSelected);
        """), ["false false"])


if __name__ == "__main__":
    unittest.main()
