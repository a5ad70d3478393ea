"""Writes the binary files that projector.rc includes: the artwork, and the packed resources with
which the executable starts as it is built.

usage: make_resources.py FOLDER
"""

import math
import struct
import sys
from pathlib import Path

from tools.lib import builder

TEAL = (0x12, 0x7A, 0x8C)
NIGHT = (0x0B, 0x2E, 0x40)
AMBER = (0xF2, 0xA0, 0x2C)
WHITE = (0xFF, 0xFF, 0xFF)

ICON_SIZES = (16, 32, 48)
SAMPLES = 3  # in each direction of a pixel, to smooth the edges

# A picture is a function from a point of the unit square, y pointing down, to a colour or None.


def mix(first, second, share):
    return tuple(a + (b - a) * share for a, b in zip(first, second))


def in_play_symbol(x, y):
    return x >= 0.36 and abs(y - 0.5) <= (0.76 - x) * 0.62


def application_icon(x, y):
    corner = math.hypot(max(abs(x - 0.5) - 0.3, 0), max(abs(y - 0.5) - 0.3, 0))
    if corner > 0.2:
        return None
    return WHITE if in_play_symbol(x, y) else mix(TEAL, NIGHT, y * 0.7)


def tray_icon(x, y):
    if math.hypot(x - 0.5, y - 0.5) > 0.5:
        return None
    return NIGHT if in_play_symbol(x, y) else AMBER


def background(x, y):
    """A projector's beam, for a picture twice as wide as it is high."""
    dark = mix(TEAL, NIGHT, 0.4 + y * 0.6)
    if in_play_symbol(x * 2 - 0.9, y):
        return WHITE
    in_beam = abs(y - 0.5) <= (x - 0.04) * 0.5
    return mix(dark, AMBER, 1 - x * 0.6) if in_beam else dark


def render(picture, width, height):
    """Rows of colours from the bottom up, with None where a pixel is mostly empty."""
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]

    def pixel(column, row):
        samples = [picture((column + dx) / width, (row + dy) / height)
                   for dx in offsets for dy in offsets]
        colours = [colour for colour in samples if colour]
        if len(colours) * 2 < len(samples):
            return None
        return tuple(round(sum(channel) / len(colours)) for channel in zip(*colours))

    return [[pixel(column, row) for column in range(width)] for row in reversed(range(height))]


def padded(row):
    return row + bytes(-len(row) % 4)


def dib(rows, stated_height):
    header = struct.pack("<IiiHH24x", 40, len(rows[0]), stated_height, 1, 24)
    return header + b"".join(
        padded(b"".join(bytes(reversed(colour or (0, 0, 0))) for colour in row)) for row in rows)


def bitmap_file(picture, width, height):
    data = dib(render(picture, width, height), height)
    return struct.pack("<2sI4xI", b"BM", 14 + len(data), 14 + 40) + data


def icon_file(picture):
    directory, images = b"", b""
    for size in ICON_SIZES:
        rows = render(picture, size, size)
        masks = ("".join("0" if colour else "1" for colour in row) for row in rows)
        image = dib(rows, 2 * size) + b"".join(
            padded(int(bits, 2).to_bytes(size // 8, "big")) for bits in masks)
        offset = 6 + 16 * len(ICON_SIZES) + len(images)
        directory += struct.pack("<BB2xHHII", size, size, 1, 24, len(image), offset)
        images += image
    return struct.pack("<2xHH", 1, len(ICON_SIZES)) + directory + images


def main(folder):
    (folder / "application.ico").write_bytes(icon_file(application_icon))
    (folder / "tray.ico").write_bytes(icon_file(tray_icon))
    defaults = builder.Contents(background=bitmap_file(background, 324, 162))
    for (_, name), data in builder.resources_of(defaults).items():
        (folder / f"default_{name.lower()}.bin").write_bytes(data)


main(Path(sys.argv[1]))
