"""Writes the small pictures that dialogs.rc includes, which are drawn here pixel by pixel.

usage: make_dialog_art.py FOLDER
"""

import struct
import sys
from pathlib import Path

# Windows turns the light grey into the button colour, which it does only for a bitmap that has a
# colour table. In the link symbols it is the bottom-left colour, and so is not drawn.
PALETTE = {
    ".": (0xC0, 0xC0, 0xC0),
    "#": (0x0B, 0x2E, 0x40),
    "w": (0xFF, 0xFF, 0xFF),
    "t": (0x12, 0x7A, 0x8C),
    "c": (0x9A, 0xDC, 0xE6),
    "a": (0xF2, 0xA0, 0x2C),
    "y": (0xFF, 0xDC, 0x8C),
}

CLOSED_FOLDER = """
    ................
    ................
    ..####..........
    .#aaaa#.........
    #aaaaaa#######..
    #aaaaaaaaaaaaa#.
    #wwwwwwwwwwwww#.
    #yyyyyyyyyyyyy#.
    #yyyyyyyyyyyyy#.
    #yyyyyyyyyyyyy#.
    #yyyyyyyyyyyyy#.
    #yyyyyyyyyyyyy#.
    ###############.
    ................
    ................
""".split()

OPEN_FOLDER = """
    ................
    ................
    ..####..........
    .#aaaa#.........
    #aaaaaa######...
    #aaaaaaaaaaa#...
    #aaa###########.
    #aa#yyyyyyyyyy#.
    #aa#yyyyyyyyy#..
    #a#yyyyyyyyyy#..
    #a#yyyyyyyyy#...
    ##yyyyyyyyyy#...
    ############....
    ................
    ................
""".split()

GLOBE = """
    .....ttttt.....
    ...tttctcttt...
    ..tcctctctcct..
    .tcctcctcctcct.
    .ttttttttttttt.
    tcctccctccctcct
    tcctccctccctcct
    ttttttttttttttt
    tcctccctccctcct
    tcctccctccctcct
    .ttttttttttttt.
    .tcctcctcctcct.
    ..tcctctctcct..
    ...tttctcttt...
    .....ttttt.....
""".split()

ENVELOPE = """
    ...............
    ttttttttttttttt
    ttwwwwwwwwwwwtt
    twtwwwwwwwwwtwt
    twwtwwwwwwwtwwt
    twwwtwwwwwtwwwt
    twwwwtwwwtwwwwt
    twwwtwtttwtwwwt
    twwtwwwwwwwtwwt
    twtwwwwwwwwwtwt
    ttwwwwwwwwwwwtt
    ttttttttttttttt
    ...............
""".split()

HAND = """
    .....##..........
    ....#ww#.........
    ....#ww#.........
    ....#ww#.........
    ....#ww#.........
    ....#ww###.......
    ....#ww#ww###....
    ....#ww#ww#ww##..
    .##.#ww#ww#ww#w#.
    #ww##wwwwwwww#ww#
    #www#wwwwwwwwwww#
    .#ww#wwwwwwwwwww#
    ..#wwwwwwwwwwwww#
    ..#wwwwwwwwwwwww#
    ...#wwwwwwwwwww#.
    ...#wwwwwwwwwww#.
    ....#wwwwwwwwww#.
    ....#wwwwwwwww#..
    .....#wwwwwwww#..
    .....##########..
""".split()
FINGERTIP = (5, 0)
CURSOR_SIZE = 32


def pushed_in(rows):
    """One pixel further right and down."""
    return ["." + row[:-1] for row in rows[-1:] + rows[:-1]]


def side_by_side(*pictures):
    return ["".join(rows) for rows in zip(*pictures, strict=True)]


def header_and_table(width, height, depth, colours):
    header = struct.pack("<IiiHH16xI4x", 40, width, height, 1, depth, len(colours))
    return header + b"".join(bytes([blue, green, red, 0]) for red, green, blue in colours)


def bitmap_file(rows):
    width = len(rows[0])
    start = header_and_table(width, len(rows), 8, PALETTE.values())
    pixels = b"".join(bytes(map(list(PALETTE).index, row)) + bytes(-width % 4)
                      for row in reversed(rows))
    offset = 14 + len(start)
    return struct.pack("<2sI4xI", b"BM", offset + len(pixels), offset) + start + pixels


def cursor_file(rows, hot_spot):
    square = [row.ljust(CURSOR_SIZE, ".") for row in rows + [""] * (CURSOR_SIZE - len(rows))]

    def plane(pixel):
        bits = "".join("1" if each == pixel else "0" for row in reversed(square) for each in row)
        return int(bits, 2).to_bytes(len(bits) // 8, "big")

    black_and_white = [(0, 0, 0), PALETTE["w"]]
    image = header_and_table(CURSOR_SIZE, 2 * CURSOR_SIZE, 1, black_and_white)
    image += plane("w") + plane(".")
    entry = struct.pack("<BB2xHHII", CURSOR_SIZE, CURSOR_SIZE, *hot_spot, len(image), 6 + 16)
    return struct.pack("<2xHH", 2, 1) + entry + image


def main(folder):
    browse = side_by_side(CLOSED_FOLDER, pushed_in(OPEN_FOLDER), OPEN_FOLDER)
    (folder / "browse.bmp").write_bytes(bitmap_file(browse))
    (folder / "web.bmp").write_bytes(bitmap_file(GLOBE))
    (folder / "mail.bmp").write_bytes(bitmap_file(ENVELOPE))
    (folder / "link_hand.cur").write_bytes(cursor_file(HAND, FINGERTIP))


main(Path(sys.argv[1]))
