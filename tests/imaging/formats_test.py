"""The codecs against files that others wrote, and what they save against another decoder."""
import os
import random
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib
from collections import namedtuple
from pathlib import Path

from tests.imaging import magick

ROOT = Path(__file__).resolve().parents[2]
BIN = Path(os.environ["TOLVEX_BIN"])
PROBE = [BIN / "image_probe"]
if not PROBE[0].exists():
    PROBE = [ROOT / "tools/wine", BIN / "image_probe.exe"]
LIBRARY_SOURCES = Path(os.environ["TOLVEX_CACHE"]) / "src"

# Its rows need padding at every depth.
PHOTO = "rose: -resize 37x23! -strip -depth 8"
BACKGROUND, BACKGROUND_NAME = 0x2060C0, "'#C06020'"

# `reference` is how ImageMagick comes to the same picture, where that takes more than the name.
Case = namedtuple("Case", "name bits reference tolerance index", defaults=(24, None, 0, 0))


def png_chunks(data):
    position = 8
    while position < len(data):
        (size,) = struct.unpack_from(">I", data, position)
        yield data[position + 4:position + 8], data[position + 8:position + 8 + size]
        position += size + 12


def png_file(chunks):
    return b"\x89PNG\r\n\x1a\n" + b"".join(
        struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        for kind, body in chunks)


def noise(count):
    return random.Random(count).randbytes(count)


def bmp_file(width, height, bits, compression, table, pixels, gap=b""):
    offset = 54 + len(table) + len(gap)
    return struct.pack("<2sIIIIiiHHIIiiII", b"BM", offset + len(pixels), 0, offset, 40, width,
                       height, 1, bits, compression, len(pixels), 0, 0, 0, 0) + table + gap + pixels


def pcx_file(width, height, bits, planes, line_bytes, palette=noise(48)):
    header = struct.pack("<4B6H48sxBH60x", 10, 5, 1, bits, 0, 0, width - 1, height - 1, 72, 72,
                         palette, planes, line_bytes)
    return header + b"".join(bytes([0xC1, byte]) for byte in noise(height * planes * line_bytes))


class FormatTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def make(self, name, options="", coder="", source=PHOTO):
        magick.convert(f"{source} {options} {coder}{name}", self.folder)
        return name

    def write(self, name, data):
        (self.folder / name).write_bytes(data)
        return name

    def read(self, name):
        return (self.folder / name).read_bytes()

    def probe(self, jobs):
        self.write("jobs", "\n".join(jobs).encode())
        # Under the sanitizer, believing what a damaged file claims is a crash.
        environment = os.environ | {"ASAN_OPTIONS": "max_allocation_size_mb=100"}
        subprocess.run(PROBE, cwd=self.folder, env=environment, check=True, timeout=200)
        answers = self.read("answers").decode().splitlines()
        self.assertEqual(len(answers), len(jobs))
        return answers

    def load(self, *names):
        return self.probe([f"load {name} {BACKGROUND} 0 0" for name in names])

    def assert_loads(self, cases):
        answers = self.probe([job for i, case in enumerate(cases) for job in (
            f"load {case.name} {BACKGROUND} {case.index} 0", f"dump {i}.rgb")])
        expected = magick.decode_each([case.reference or case.name for case in cases], self.folder)
        for i, (case, (width, height, pixels)) in enumerate(zip(cases, expected)):
            with self.subTest(case.name, index=case.index):
                self.assertEqual(answers[2 * i].split()[:3],
                                 [str(width), str(height), str(case.bits)])
                self.assertLessEqual(magick.largest_difference(self.read(f"{i}.rgb"), pixels),
                                     case.tolerance)


class Loading(FormatTest):
    def test_bmp(self):
        cases = [Case(self.make(f"{coder}-{bits}.bmp", f"{options} -compress None", f"{coder}:"),
                      bits)
                 for coder in ("BMP2", "BMP3", "BMP")
                 for bits, options in ((1, "-monochrome"), (4, "-colors 13"), (8, "-colors 200"),
                                       (24, "-type TrueColor"))]
        rle4 = b"\5\x12\0\3\x34\x50\0\0" + b"\0\5\x67\x89\xA0\0\3\xBC\0\1"
        masks = struct.pack("<3I", 0xFF0000, 0xFF00, 0xFF)
        self.assert_loads(cases + [
            Case(self.make("rle8.bmp", "-colors 200 -compress RLE", "BMP3:"), 8),
            Case(self.write("rle4.bmp", bmp_file(8, 2, 4, 2, noise(64), rle4)), 4),
            Case(self.make("alpha.bmp", "-alpha set"), reference=PHOTO),
            Case(self.write("32.bmp", bmp_file(3, 2, 32, 0, b"", noise(24))),
                 reference="32.bmp -alpha off"),
            Case(self.write("masks.bmp", bmp_file(3, 2, 32, 3, masks, noise(24)))),
            Case(self.write("top-down.bmp", bmp_file(3, -3, 4, 0, noise(64), noise(12))), 4),
            Case(self.write("gap.bmp", bmp_file(3, 2, 24, 0, b"", noise(24), gap=noise(10)))),
            # ImageMagick repeats a channel's high bits in the three low ones, which we leave zero.
            Case(self.make("565.bmp", "-define bmp:subtype=RGB565"), tolerance=7),
            Case(self.write("555.bmp", bmp_file(3, 2, 16, 0, b"", noise(16))), tolerance=7),
        ])

    def test_jpeg(self):
        self.assert_loads([
            Case(self.make("plain.JPG", "-sampling-factor 1x1")),
            Case(self.make("subsampled.jpeg", "-sampling-factor 2x2")),
            Case(self.make("progressive.jpg", "-interlace JPEG")),
            Case(self.make("grey.jpg", "-colorspace Gray"), 8),
            Case(self.make("cmyk.jpg", "-colorspace CMYK"), 24, "cmyk.jpg -colorspace sRGB", 1),
        ])
        self.make("metric.jpg", "-units PixelsPerCentimeter -density 40")
        self.make("inches.jpg", "-units PixelsPerInch -density 40")
        self.assertEqual(self.load("metric.jpg", "inches.jpg"), ["37 23 24 4000", "37 23 24 0"])

    def test_png_suite_without_its_gamma(self):
        paths = sorted((LIBRARY_SOURCES / "libpng1.6/contrib/pngsuite").glob("*.png"))
        self.assertGreater(len(paths), 50)
        cases = []
        for path in paths:
            chunks = [chunk for chunk in png_chunks(path.read_bytes()) if chunk[0] != b"gAMA"]
            name = self.write(path.name, png_file(chunks))
            background = "" if b"bKGD" in dict(chunks) else f"-background {BACKGROUND_NAME}"
            is_rounded = name.endswith(("16.png", "a08.png"))
            cases.append(Case(name, 24, f"{name} -colorspace sRGB -type TrueColorAlpha "
                                        f"{background} -alpha remove", int(is_rounded)))
        self.assert_loads(cases)

    def test_png_gamma_and_the_callers_background(self):
        for name in ("basn0g08.png", "basn2c08.png", "basn3p04.png"):
            shutil.copy(LIBRARY_SOURCES / "libpng1.6/contrib/pngsuite" / name, self.folder)
        self.make("holes.png", "-colors 9 -fuzz 25% -transparent red -strip", "PNG8:")
        self.assertIn(b"tRNS", self.read("holes.png"))
        self.assert_loads(
            [Case(path.name, 24, f"{path.name} -set colorspace sRGB -gamma 2.2", 1)
             for path in self.folder.glob("basn*")] +
            [Case("holes.png", 24, f"holes.png -background {BACKGROUND_NAME} -alpha remove")])

    def test_gif(self):
        self.make("frames.gif", "( +clone -negate -crop 20x11+3+4 ) ( -clone 0 -rotate 90 )")
        self.make("holes.gif", "-fuzz 25% -transparent red")
        self.assert_loads([
            Case(self.make("two.gif", "-monochrome", "GIF87:"), 8),
            Case(self.make("interlaced.gif", "-interlace GIF"), 8),
            Case(self.make("many-tables.gif", "-resize 300x200! -seed 1 +noise Gaussian"), 8),
            Case("holes.gif", 8, f"holes.gif -background {BACKGROUND_NAME} -alpha remove"),
            *(Case("frames.gif", 8, f"frames.gif[{i}]", index=i) for i in range(3))])
        self.assertEqual(self.probe(["count frames.gif", "count none.gif",
                                     "load frames.gif 0 3 0"]), ["3", "0", "null"])

    def test_tga(self):
        cases = [Case(self.make(f"{kind}-{coding}.tga", f"{options} -compress {coding}"), bits,
                      f"{kind}-{coding}.tga -auto-orient -alpha off", tolerance)
                 for coding in ("None", "RLE")
                 for kind, options, bits, tolerance in (
                     ("mapped", "-colors 50 -type Palette", 8, 0),
                     ("grey", "-type Grayscale", 8, 0),
                     ("16", "-type TrueColor -depth 5", 24, 7),
                     ("24", "-type TrueColor", 24, 0),
                     ("32", "-type TrueColorAlpha", 24, 0))]
        turns = {0x00: "-flip", 0x10: "-flip -flop", 0x20: "", 0x30: "-flop"}
        bgr = magick.convert(f"{PHOTO} bgr:-", self.folder)
        for descriptor, turn in turns.items():
            header = struct.pack("<3B9xHHBB", 2, 0, 2, 37, 23, 24, descriptor) + b"id"
            cases.append(Case(self.write(f"{descriptor}.tga", header + bgr), 24, f"{PHOTO} {turn}"))
        self.assert_loads(cases)

    def test_pcx(self):
        self.assert_loads([
            Case(self.make("8.pcx", "-colors 100"), 8),
            Case(self.make("24.pcx", "-type TrueColor")),
            Case(self.write("1.pcx", pcx_file(11, 5, 1, 1, 2, b"\xFF\xFF\xFF")), 1),
            Case(self.write("4.pcx", pcx_file(11, 5, 4, 1, 6)), 4),
            Case(self.write("4-planes.pcx", pcx_file(11, 5, 1, 4, 2)), 4),
        ])

    def test_tiff_images_of_the_library(self):
        # These have samples or table entries of 16 bits, which we cut and ImageMagick rounds.
        rounded = ("minisblack-1c-16b", "rgb-3c-16b", "palette-1c-4b", "palette-1c-8b")
        exact = ("minisblack-1c-8b", "miniswhite-1c-1b", "palette-1c-1b", "rgb-3c-8b",
                 "lzw-single-strip", "quad-lzw-compat", "quad-tile.jpg", "testfax4",
                 "deflate-last-strip-extra-data")
        for name in rounded + exact:
            shutil.copy(LIBRARY_SOURCES / f"tiff/test/images/{name}.tiff", self.folder)
        self.assert_loads([Case(f"{name}.tiff", tolerance=int(name in rounded))
                           for name in rounded + exact])

    def test_tiff_comes_out_upright(self):
        orientations = ("TopLeft", "TopRight", "BottomRight", "BottomLeft",
                        "LeftTop", "RightTop", "RightBottom", "LeftBottom")
        layouts = ("rows-per-strip=5", "tile-geometry=16x16")
        names = [self.make(f"{orientation}-{layout[:4]}.tif",
                           f"-orient {orientation} -define tiff:{layout} -compress LZW")
                 for orientation in orientations for layout in layouts]
        self.assert_loads([Case(name, 24, f"{name} -auto-orient") for name in names])
        self.assertEqual(len({self.read(f"{i}.rgb") for i in range(len(names))}), len(orientations))

        tag = struct.pack("<HHI", 274, 3, 1)
        self.write("9.tif", self.read(names[0]).replace(tag + b"\1", tag + b"\x09"))
        self.assertEqual(self.load("9.tif"), ["0 0 24 0"])

    def test_tiff_directories(self):
        self.make("pages.tiff", "( +clone -rotate 90 )")
        shutil.copy(LIBRARY_SOURCES / "tiff/test/images/test_ifd_loop_to_first.tif", self.folder)
        self.assert_loads([Case("pages.tiff", 24, "pages.tiff[1]", index=1)])
        self.assertEqual(self.probe(["count pages.tiff", "count none.tif", "load pages.tiff 0 2 0",
                                     "count test_ifd_loop_to_first.tif"]), ["2", "0", "null", "2"])

    def test_damaged_files_give_no_image(self):
        jpeg, png, tiff = (self.read(self.make(f"good.{kind}")) for kind in ("jpg", "png", "tif"))
        frame = jpeg.index(b"\xFF\xC0") + 5
        header, *rest = png_chunks(png)
        huge_header = b"IHDR", struct.pack(">II", 18000, 18000) + header[1][8:]
        wide = tiff
        for tag, size in ((256, 37), (257, 23)):
            wide = wide.replace(*(struct.pack("<HHIH", tag, 3, 1, side) for side in (size, 18000)))
        files = {"huge.jpg": jpeg[:frame] + struct.pack(">HH", 18000, 18000) + jpeg[frame + 4:],
                 "huge.png": png_file([huge_header, *rest]), "huge.tif": wide,
                 "huge-text.png": png_file([header]) + b"\x3F\xFF\xFF\xFFtEXt" + noise(99),
                 "cut.jpg": jpeg[:100], "cut.png": png[:-200], "cut.tif": tiff[:-300],
                 "unknown.jpe": jpeg, "jpg": jpeg}
        for kind in ("bmp", "jpg", "png", "gif", "tga", "pcx", "tif"):
            files |= {f"empty.{kind}": b"", f"noise.{kind}": noise(2000)}
        names = [self.write(name, data) for name, data in files.items()] + ["missing.png"]
        self.assertEqual(dict(zip(names, self.load(*names))), dict.fromkeys(names, "null"))


class Saving(FormatTest):
    def sources(self):
        return [self.make("1.bmp", "-monochrome", "BMP3:"),
                self.make("4.bmp", "-colors 13", "BMP3:"),
                self.make("8.bmp", "-colors 200", "BMP3:"),
                self.make("24.bmp", "-type TrueColor", "BMP3:"),
                self.make("grey.tga", "-type Grayscale")]

    def test_every_depth_reads_back(self):
        sources = self.sources()
        qualities = {"bmp": 0, "png": 5, "jpg": 100}
        self.probe([job for source in sources for job in (
            f"load {source} 0 0 0",
            *(f"save {source}.{kind} {qualities[kind]}" for kind in qualities))])
        for source in sources:
            with self.subTest(source):
                expected = magick.decode(f"{source} -auto-orient", self.folder)
                self.assertEqual(magick.decode(f"{source}.bmp", self.folder), expected)
                self.assertEqual(magick.decode(f"{source}.png", self.folder), expected)
                # The same pixels through the same settings lose the same detail.
                kind = "Grayscale" if source == "grey.tga" else "TrueColor"
                self.make("peer.jpg", f"-auto-orient -type {kind} -quality 100 "
                                      "-sampling-factor 2x2 -define jpeg:dct-method=islow", source=source)
                self.assertEqual(magick.decode(f"{source}.jpg", self.folder),
                                 magick.decode("peer.jpg", self.folder))

        self.assertEqual(self.load("grey.tga.jpg", "8.bmp.jpg"), ["37 23 8 0", "37 23 24 0"])
        self.assertEqual(len(dict(png_chunks(self.read("4.bmp.png")))[b"PLTE"]), 16 * 3)
        self.assertNotIn(b"PLTE", dict(png_chunks(self.read("24.bmp.png"))))

    def test_an_image_with_a_short_table_survives_saving(self):
        short = bytearray(bmp_file(4, 1, 8, 0, noise(12), bytes([2, 0, 1, 2])))
        short[46] = 3
        self.probe([f"load {self.write('short.bmp', short)} 0 0 0", "save again.bmp 0"])
        self.assert_loads([Case("again.bmp", 8, "short.bmp")])

    def test_png_annotations(self):
        self.probe([f"load {self.make('in.bmp')} 0 0 0", "annotate out.png"])
        chunks = [chunk for chunk in png_chunks(self.read("out.png")) if chunk[0][:1].islower()]
        self.assertEqual(chunks, [(b"bKGD", bytes([0, 1, 0, 2, 0, 3])),
                                  (b"tIME", struct.pack(">H5B", 1970, 1, 2, 0, 0, 0)),
                                  (b"tEXt", b"Title\0Harbour"), (b"tEXt", b"URL\0about:blank")])

    def test_a_save_that_cannot_be_written_gives_false(self):
        jobs = []
        for kind in ("bmp", "jpg", "png"):
            (self.folder / f"full.{kind}").symlink_to("/dev/full")
            jobs += [f"save full.{kind} 5", f"save no/folder.{kind} 5"]
        jobs.append("save read-only.gif 0")
        # The small one fails only when its file is closed.
        for size in ("4x4", "400x400"):
            answers = self.probe([f"load {self.make('in.bmp', f'-resize {size}')} 0 0 0", *jobs])
            self.assertEqual(answers[1:], ["0"] * len(jobs))


if __name__ == "__main__":
    unittest.main()
