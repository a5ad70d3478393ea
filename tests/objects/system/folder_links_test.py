"""Folder walks over links made from outside: a link to a folder is never walked into."""
import unittest

from tests.support.projector import ProjectorCase, quoted
from tests.support.win32 import windows_path


class FolderLinksTest(ProjectorCase):
    def setUp(self):
        super().setUp()
        self.work = self.folder
        self.tree = self.work / "tree"
        (self.tree / "sub").mkdir(parents=True)
        (self.tree / "a.txt").write_bytes(b"x" * 10)
        (self.tree / "sub" / "b.txt").write_bytes(b"y" * 20)
        (self.work / "elsewhere").mkdir()
        (self.work / "elsewhere" / "c.txt").write_bytes(b"z" * 1000)

    def evaluate(self, source):
        path = quoted(windows_path(self.tree))
        return self.projector.evaluate(f"var tree = new Folder({path}); {source}")

    def test_size_and_copy_leave_out_links_to_the_tree_itself_and_to_elsewhere(self):
        for links in [{"sub/self": "."}, {"sub/self": ".", "sub/again": "."}, {"sub/up": ".."},
                      {"sub/root": str(self.tree)}, {"out": str(self.work / "elsewhere")}]:
            with self.subTest(links):
                for name, target in links.items():
                    (self.tree / name).symlink_to(target)
                copy = self.work / "copy"
                told = self.evaluate(
                    f"trace(tree.size); trace(tree.copy({quoted(windows_path(copy))}));")
                self.assertEqual(told, ["30", "true"])
                copied = sorted(str(path.relative_to(copy)) for path in copy.rglob("*"))
                self.assertEqual(copied, ["a.txt", "sub", "sub/b.txt"])
                for name in links:
                    (self.tree / name).unlink()
                for path in sorted(copy.rglob("*"), reverse=True):
                    path.rmdir() if path.is_dir() else path.unlink()

    def test_a_link_named_as_the_folder_itself_is_walked(self):
        (self.work / "link").symlink_to(self.tree)
        told = self.projector.evaluate(
            f"trace(new Folder({quoted(windows_path(self.work / 'link'))}).size);")
        self.assertEqual(told, ["30"])


if __name__ == "__main__":
    unittest.main()
