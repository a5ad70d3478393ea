"""Writes small SWF movies for the tests and the example. They hold no artwork, only actions.

    swf.movie(400, 300, background=0x336699, frames=[[swf.fscommand("Nuvel_Run", "Hello")]])
"""

import struct
import zlib

TWIPS_PER_PIXEL = 20

TAG_END = 0
TAG_SHOW_FRAME = 1
TAG_SET_BACKGROUND_COLOR = 9
TAG_DO_ACTION = 12
TAG_FRAME_LABEL = 43
LONG_TAG_MARK = 0x3F

ACTION_END = 0x00
ACTION_STOP = 0x07
ACTION_GET_URL = 0x83


def movie(width=320, height=240, *, background=0xFFFFFF, frames=((),), rate=12, origin=(0, 0),
          version=7, compressed=False):
    """The bytes of a movie file.

    Each frame is a list of what fscommand(), stop(), label() and tag() give. `background` is
    0xRRGGBB, or None for a movie that names none.
    """
    left, top = origin
    body = _rectangle(left, left + width, top, top + height)
    body += struct.pack("<HH", round(rate * 256), len(frames))
    if background is not None:
        body += tag(TAG_SET_BACKGROUND_COLOR, background.to_bytes(3, "big"))
    for frame in frames:
        body += b"".join(frame) + tag(TAG_SHOW_FRAME)
    body += tag(TAG_END)

    plain = b"FWS" + struct.pack("<BI", version, 8 + len(body)) + body
    return compress(plain) if compressed else plain


def compress(plain):
    """The compressed form of a plain movie file."""
    return b"CWS" + plain[3:8] + zlib.compress(plain[8:])


def fscommand(command, argument=""):
    """Sends an FSCommand when the frame is reached."""
    operands = _string("FSCommand:" + command) + _string(argument)
    return _action(struct.pack("<BH", ACTION_GET_URL, len(operands)) + operands)


def stop():
    """Halts the movie at the frame. Without it a movie of several frames starts over."""
    return _action(bytes([ACTION_STOP]))


def label(name):
    return tag(TAG_FRAME_LABEL, _string(name))


def tag(code, body=b""):
    if len(body) < LONG_TAG_MARK:
        return struct.pack("<H", code << 6 | len(body)) + body
    return struct.pack("<HI", code << 6 | LONG_TAG_MARK, len(body)) + body


def _action(record):
    return tag(TAG_DO_ACTION, record + bytes([ACTION_END]))


def _string(text):
    return text.encode("utf-8") + b"\0"


def _rectangle(*edges):
    twips = [round(edge * TWIPS_PER_PIXEL) for edge in edges]
    width = max(value.bit_length() for value in twips) + 1
    bits = f"{width:05b}" + "".join(f"{value % (1 << width):0{width}b}" for value in twips)
    bits += "0" * (-len(bits) % 8)
    return int(bits, 2).to_bytes(len(bits) // 8, "big")
