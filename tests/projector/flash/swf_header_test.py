"""The SWF header reader, on movies that ffmpeg writes and on odd and damaged ones."""

import json
import os
import random
import struct
import subprocess
import tempfile
import unittest
from pathlib import Path

from tools.lib import swf

PRINTER = Path(os.environ["TOLVEX_BIN"], "print_swf_header")


def read_header(data):
    with tempfile.NamedTemporaryFile() as file:
        file.write(data)
        file.flush()
        return json.loads(subprocess.check_output([PRINTER, file.name], timeout=60))


def ffmpeg_movie(size, rate, frames):
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder, "movie.swf")
        subprocess.run(["ffmpeg", "-v", "error", "-nostdin", "-f", "lavfi", "-i",
                        f"testsrc=size={size}:rate={rate}", "-frames:v", str(frames), path],
                       check=True)
        return path.read_bytes()


def declaring(length, data):
    return data[:4] + struct.pack("<I", length) + data[8:]


def both_forms(plain):
    return plain, swf.compress(plain)


class SwfHeaderTest(unittest.TestCase):
    def assert_field(self, plain, name, expected):
        for data in both_forms(plain):
            self.assertEqual(read_header(data)[name], expected, data[:3])

    def test_reads_movies_that_ffmpeg_wrote(self):
        for width, height, rate, frames in (550, 400, 12.5, 7), (16, 1200, 30, 300):
            plain = ffmpeg_movie(f"{width}x{height}", rate, frames)
            expected = {"frame": [0, 0, width, height], "rate": int(rate), "frames": frames,
                        "background": -1, "version": plain[3], "length": len(plain)}
            for data in both_forms(plain):
                self.assertEqual(read_header(data), expected)

    def test_edges_are_signed_and_cut_toward_zero(self):
        self.assert_field(swf.movie(12.9, 5, origin=(-1, -2.95)), "frame", [-1, -2, 11, 2])

    def test_finds_the_first_background_within_the_declared_length(self):
        colour = swf.tag(swf.TAG_SET_BACKGROUND_COLOR, b"\x12\x34\x56")
        other_colour = swf.tag(swf.TAG_SET_BACKGROUND_COLOR, b"\xff\xff\xff")
        long_tag = swf.tag(87, random.Random(1).randbytes(20000) + bytes(20000))
        late = swf.movie(background=None,
                         frames=[[long_tag, swf.tag(swf.TAG_END), colour, other_colour]])
        self.assert_field(late, "background", 0x123456)
        self.assert_field(swf.movie(background=None) + colour, "background", -1)

    def test_lengths_that_lie_cost_nothing(self):
        endless_tag = struct.pack("<HI", 87 << 6 | swf.LONG_TAG_MARK, 0xFFFFFFFA)
        for frame in [], [endless_tag]:
            plain = declaring(0x7FFFFFFF, swf.movie(background=None, frames=[frame]))
            self.assert_field(plain, "background", -1)

    def test_what_is_cut_off_reads_as_zero(self):
        for data in both_forms(swf.movie(version=6)):
            header = read_header(data[:8])
            self.assertEqual((header["frame"], header["frames"], header["version"]),
                             ([0, 0, 0, 0], 0, 6))

    def test_refuses_what_is_not_a_movie(self):
        plain = swf.movie()
        for data in (b"", plain[:7], b"Z" + plain[1:], b"FWX" + plain[3:], declaring(0, plain),
                     declaring(0x80000000, plain), declaring(7, swf.compress(plain))):
            self.assertIsNone(read_header(data), data)
        self.assertEqual(subprocess.check_output([PRINTER, "no such file"]), b"null\n")


if __name__ == "__main__":
    unittest.main()
