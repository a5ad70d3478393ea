"""Compiled scripts with a few bytes changed, as a movie loads them with Nuvel_File.

Each is refused (a runtime error, which is not traced) or runs; none ends the projector. The images are the examples'
scripts as the compiler makes them. The mail example is left out, since its server is a name.
"""

import random
import struct
import subprocess
import tempfile
import unittest
from pathlib import Path

from tests.support.projector import Projector, compiler, quoted

EXAMPLES = [Path(__file__).parents[3] / "examples" / name
            for name in ("hello/hello.nvs", "shaped/start.nvs", "tray/start.nvs")]
MUTANTS = 3000
BATCH = 500

# Operand sizes, from the published layout of compiled scripts.
JUMPS = {0x25, 0x26, 0x29, 0x35, 0x37, 0x38}
OPERAND_SIZE = {**{op: 4 for op in (0x21, 0x22, 0x30, 0x36, 0x51, 0x52, 0x57, 0x58, 0x59, 0x62,
                                     0x6C, 0x6D, 0x6E, *JUMPS)},
                **{op: 2 for op in (0x2E, 0x53, 0x54, 0x6F)},
                **{op: 1 for op in (0x28, 0x2A, 0x2D, 0x55, 0x56, 0x63, 0x65, 0x66, 0x70)}}
HALT = 0x6B


def sections(image):
    """{kind: bytes}, keeping the first of each kind, or None for what is no image."""
    found, position = {}, 4
    while position + 4 <= len(image) and image[position:position + 4] != b"\xff" * 4:
        if position + 12 > len(image):
            return None
        kind, offset, size = struct.unpack_from("<III", image, position)
        found.setdefault(kind & 0xFF, image[offset:offset + size])
        position += 12
    return found


def may_loop(image):
    """Whether some function could run for ever: a jump backwards, or Halt."""
    parts = sections(image)
    if parts is None or len(parts.get(2, b"")) < 4:
        return False
    code, table = parts.get(0, b""), parts[2]
    starts, position = [], 4
    while position < len(table):
        end = table.find(b"\0", position)
        if end < 0 or end + 5 > len(table):
            break
        starts.append(struct.unpack_from(">I", table, end + 1)[0])
        position = end + 5
    for start, end in zip(starts, starts[1:] + [len(code)]):
        position = start
        while position < min(end, len(code)):
            opcode = code[position]
            size = OPERAND_SIZE.get(opcode, 0)
            operand = code[position + 1:position + 1 + size]
            if opcode == HALT or (opcode in JUMPS and len(operand) == 4 and operand[0] & 0x80):
                return True
            position += 1 + size
    return False


def mutants(originals, count, seed=14):
    rng = random.Random(seed)
    while count:
        image = bytearray(rng.choice(originals))
        for _ in range(rng.randint(1, 4)):
            place = rng.randrange(4, len(image))
            image[place] = rng.choice([rng.randrange(256), image[place] ^ 1 << rng.randrange(8),
                                       0, 0xFF, 0x7F, 0x80])
        if not may_loop(image):
            count -= 1
            yield bytes(image)


def compiled_examples():
    images = []
    with tempfile.TemporaryDirectory() as folder:
        for script in EXAMPLES:
            for options in ([], ["--debug"]):
                image = Path(folder, "image.nvc")
                subprocess.run([compiler(), *options, "--compile", image, script], check=True)
                images.append(image.read_bytes())
    return images


class DamagedImages(unittest.TestCase):
    def test_no_damaged_image_ends_the_projector(self):
        images = list(mutants(compiled_examples(), MUTANTS))
        files = {f"m{number}.nvc": image for number, image in enumerate(images)}
        with Projector(files=files) as projector:
            for first in range(0, MUTANTS, BATCH):
                names = [f"m{number}.nvc" for number in range(first, first + BATCH)]
                loads = "".join(
                    f"trace({quoted(name)}); "
                    f"FlashPlayer.setVariable('$fscommand', {quoted('Nuvel_File ' + name)}); "
                    for name in names)
                with self.subTest(first=first):
                    trace = projector.evaluate(loads)
                    self.assertTrue(set(names) <= set(trace), trace[-20:])
            self.assertEqual(["2"], projector.evaluate("trace(1 + 1);"))


if __name__ == "__main__":
    unittest.main()
