"""Streams over files larger than a 32-bit process can hold twice, or at all."""
import unittest
import zlib

from tests.support.projector import ProjectorCase, quoted
from tests.support.win32 import windows_path

MEGABYTE = 1 << 20


class LargeFilesTest(ProjectorCase):
    def sparse_file(self, size):
        path = self.folder / f"{size}.bin"
        with open(path, "wb") as file:
            file.truncate(size)
            file.seek(size - 3)
            file.write(b"end")
        return quoted(windows_path(path))

    def test_a_file_of_300_mb_is_read_whole(self):
        size = 300 * MEGABYTE
        told = self.projector.evaluate(f"""
            var s = StringStream.readFromFile({self.sparse_file(size)});
            trace(s.length + " " + s.crc);
            s.close();
            """)
        self.assertEqual(told, [f"{size} {zlib.crc32(bytes(size - 3) + b'end')}"])

    def test_more_than_memory_holds_is_the_catchable_out_of_memory(self):
        file = self.sparse_file(3500 * MEGABYTE)
        told = self.projector.evaluate(f"""
            var f = new FileStream({file});
            try {{ f.read(3000000000); }} catch (e) {{ trace(e); }}
            try {{ StringStream.readFromFile({file}); }} catch (e) {{ trace(e); }}
            f.pos = 3500 * 1048576 - 3;
            trace(f.read(10));
            f.close();
            """)
        self.assertEqual(told, ["Runtime error: Out of memory"] * 2 + ["end"])


if __name__ == "__main__":
    unittest.main()
