"""The files that the projector extracts: where they go, and where they never go."""

import unittest
import zlib

from tests.support import win32
from tests.support.projector import Projector, quoted
from tools.lib import formats, swf


def files_below(folder):
    return {str(path.relative_to(folder)): path.read_bytes()
            for path in folder.rglob("*") if path.is_file()}


def additional_file(projector, name):
    """Its place on the host, or None."""
    path, = projector.evaluate(f"trace(getAdditionalFile({quoted(name)}));")
    return None if path == "undefined" else win32.host_path(path)


class Extraction(unittest.TestCase):
    def test_every_kind_of_file_stays_inside_the_temporary_folder_and_goes_with_it(self):
        movie, square = swf.movie(), [(0, 0, 9, 9)]
        with Projector(
                movies={"..\\out.swf": movie, "in.swf": movie},
                plug_ins={"in.dll": b"plug-in", "../../out.dll": b"out"},
                masks={"..\\out": square, "in": square},
                options={"help_file": ("..\\out.chm", b"out"), "about_file": ("in.bmp", b"about")},
                archive={"..": {"..": {"out.txt": b"out"}}, "..\\..\\out.txt": b"out",
                         "sub": {"in.txt": b"archived"}}) as projector:
            self.assertIsNone(additional_file(projector, "../../out.txt"))
            additional_file(projector, "")
            folder = projector.run_temp_folder()  # which is all that its parent holds
            self.assertEqual(
                {"in.swf": movie, "Plug_Ins/in.dll": b"plug-in", "in.msk": formats.mask(square),
                 "in.bmp": b"about", "_extra/sub/in.txt": b"archived"}, files_below(folder))
            self.assertEqual(["1"], projector.evaluate("trace(getMovies().length);"))
            projector.close()
            self.assertEqual([], list(projector.temp.iterdir()))

    def test_an_archived_file_is_extracted_once_and_only_when_it_is_whole(self):
        large = bytes(range(256)) * 4000
        projector = Projector(
            archive={"docs": {"large.bin": large}, "crc": b"crc", "zlib": b"zlib"},
                              files={"beside.txt": "not looked at"})
        image = projector.exe.read_bytes()
        image = image.replace(formats.u32(zlib.crc32(b"crc")) + formats.u32(0, 5),
                              formats.u32(0, 0, 5))
        projector.exe.write_bytes(image.replace(zlib.compress(b"zlib"), b"\xff" * 12))
        with projector:
            file = additional_file(projector, "DOCS/large.bin")
            self.assertTrue(file.read_bytes() == large)
            file.write_bytes(b"changed")
            self.assertEqual(b"changed", additional_file(projector, "DOCS\\large.bin").read_bytes())

            self.assertIsNone(additional_file(projector, "beside.txt"))
            self.assertIsNone(additional_file(projector, "crc"))
            for _ in range(2):
                projector.fscommand("Nuvel_Eval", "getAdditionalFile('zlib');")
                self.assertEqual("The compress(uncompress) input data was corrupted",
                                 projector.answer_message_box().text)
            projector.evaluate("")
            self.assertEqual(["DOCS/large.bin"],
                             list(files_below(projector.run_temp_folder() / "_extra")))

    def test_without_an_archive_files_are_found_beside_the_program(self):
        with Projector(files={"docs/a.txt": "beside"}) as projector:
            self.assertEqual(projector.folder / "docs/a.txt",
                             additional_file(projector, "/docs/a.txt"))
            for name in "docs/b.txt", "docs/*.txt", "docs/?.txt", "*", "docs/a.tx?":
                self.assertIsNone(additional_file(projector, name), name)

    def test_names_that_windows_would_change_are_passed_over(self):
        changed = ["a.txt.", "a.txt ", "a.txt. .", "b*.txt", "b?.txt", "c|d", "c<d>", 'c"d']
        archive = {"a.txt": b"first", **{name: name.encode() for name in changed},
                   "sub.": {"in.txt": b"in a folder whose name would change"}}
        with Projector(archive=archive) as projector:
            for name in changed + ["sub./in.txt", "*.txt", "?.txt", "sub?/in.txt"]:
                self.assertIsNone(additional_file(projector, name), name)
            self.assertEqual(b"first", additional_file(projector, "a.txt").read_bytes())
            additional_file(projector, "")  # all of them
            self.assertEqual({"a.txt": b"first"},
                             files_below(projector.run_temp_folder() / "_extra"))

    def test_a_short_alias_does_not_stand_for_another_file(self):
        probe = win32.host_path(r"C:\probe")
        probe.mkdir()
        (probe / "a longer name.txt").write_bytes(b"")
        short = bytearray(260)
        win32.call("kernel32", "GetShortPathNameA", r"C:\probe\a longer name.txt", short, 260)
        alias = win32.text_of(short).split("\\")[-1]
        self.assertNotEqual("a longer name.txt", alias)
        with Projector(archive={"a longer name.txt": b"long", alias: b"alias"}) as projector:
            self.assertEqual(b"long", additional_file(projector, "a longer name.txt").read_bytes())
            self.assertIsNone(additional_file(projector, alias))

    def test_everything_goes_with_the_temporary_folder_however_deep(self):
        parent = "C:\\" + "t" * 150
        win32.host_path(parent).mkdir()
        # Folders whose paths come to each length up to the longest, with a file in each.
        guid = "{%s}" % ("0" * 36)
        run_folder = len(f"{parent}\\{guid}\\_extra\\")
        archive = {}
        for length in range(250, 259):
            names, path = [], run_folder + len("k000\\")
            while length - path > 60:
                names.append("d" * 49)
                path += 50
            tree = {"f": b"x"}
            for name in reversed([*names, "e" * (length - path - 1)]):
                tree = {name: tree}
            archive[f"k{length}"] = tree
        with Projector(environment={"TMP": parent}, archive=archive) as projector:
            projector.evaluate("getAdditionalFile('');")
            folder = projector.run_temp_folder_in(win32.host_path(parent))
            deepest = max(len(parent) + 1 + len(str(file.relative_to(folder.parent)))
                          for file in folder.rglob("f"))
            self.assertEqual(259, deepest)
            projector.close()
        self.assertEqual([], list(win32.host_path(parent).iterdir()))

    def test_a_movie_at_the_end_of_another_program_is_measured(self):
        movie = swf.movie(222, 111, compressed=True)
        other = b"MZ" + bytes(500) + movie + formats.u32(0xFA123456, len(movie))
        with Projector(movies={"other.exe": other, "other.swf": b"ours"}) as projector:
            self.assertEqual((222, 111), projector.frame.client_size())
            self.assertEqual({"other.exe": other, "other.swf": b"ours"},
                             files_below(projector.run_temp_folder()))


if __name__ == "__main__":
    unittest.main()
