"""Picture files for tests."""

import struct


def icon_file(color):
    """An opaque square of 16 by 16 pixels in one colour, 0xRRGGBB."""
    image = struct.pack("<IiiHH24x", 40, 16, 32, 1, 24) + color.to_bytes(3, "little") * 256 + bytes(64)
    return struct.pack("<HHHBBBxHHII", 0, 1, 1, 16, 16, 0, 1, 24, len(image), 22) + image
