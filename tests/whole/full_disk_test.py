"""Every member that writes a file, on a disk that is full: it tells the failure, and the file that
was there before is whole. And a stream sent beyond the end that a disk allows writes nothing.

The disks are mounted in the suite's own mount namespace (see CMakeLists.txt), so that they go when
the suite ends however it ends. That takes root, as CI has.
"""
import contextlib
import email.policy
import errno
import os
import struct
import subprocess
import unittest
from email.message import EmailMessage

from tests.support.projector import Projector, quoted, sandbox_folder
from tests.support.win32 import windows_path

DISK_SIZE = 512 * 1024
NEW_SIZE = 20_000  # bytes that no file's last page has room for
COPIED = "copy"  # the folder that Folder.copy writes into

OLD_TEXT = b"old content\r\n" * 100
OLD_INI = b"[kept]\r\nkey=old value\r\nother=1\r\n\r\n[gone]\r\nkey=2\r\n" * 40

# What each member is asked to write, as the body of a function that gives what the member told.
# TARGET is the file on the full disk. OLD_INI is there before the Ini and DataFile rows, OLD_TEXT
# before the others. Written in place, a file keeps what it had before the write; written as a
# whole, it stays as it was.
IN_PLACE = [
    ("FileStream.put", "for (var i = 0; i < N; i++) f.put(65); return f.flush();"),
    ("FileStream.putShort", "for (var i = 0; i < N; i++) f.putShort(1); return f.flush();"),
    ("FileStream.putFloat", "for (var i = 0; i < N; i++) f.putFloat(1); return f.flush();"),
    ("FileStream.write", "f.write(text()); return f.flush();"),
    ("FileStream.writeLine", "f.writeLine(text()); return f.flush();"),
    ("FileStream.writeString", "f.writeString(text()); return f.flush();"),
    ("FileStream.writeUnicodeString", "f.writeUnicodeString(text()); return f.flush();"),
    ("FileStream.close", "f.write(text()); return f.close();"),
]
AS_A_WHOLE = [
    ("StringStream.saveToFile",
     "var s = new StringStream(); s.write(text()); return s.saveToFile(TARGET);"),
    ("Image.save BMP", "return Image.load(SOURCE + 'picture.bmp').save(TARGET);"),
    ("Image.save JPEG", "return Image.load(SOURCE + 'picture.bmp').save(TARGET);"),
    ("Image.save PNG", "return Image.load(SOURCE + 'picture.bmp').save(TARGET);"),
    ("Mail.save", "return mail().save(TARGET);"),
    ("Mail.saveAttachment", "return mail().saveAttachment(0, TARGET);"),
    ("Mail.saveHtmlItem", "return mail().saveHtmlItem(0, TARGET);"),
    ("File.copy", "return new File(SOURCE + 'large.bin').copy(TARGET);"),
    ("Folder.copy", "return new Folder(SOURCE + 'tree').copy(FOLDER);"),
    ("Shortcut.save", "var s = new Shortcut(TARGET); s.targetPath = SOURCE + 'large.bin';"
                      "return s.save();"),
    ("URLShortcut.save", "var s = new URLShortcut(TARGET); s.url = 'http://localhost/' + text();"
                         "return s.save();"),
    ("DataFile.save", "saved = {a: text(), b: [1, 2]}; return DataFile.save(TARGET, 'saved');"),
    ("Ini.writeString", "return new Ini(TARGET).writeString('kept', 'key', text());"),
    ("Ini.writeSection", "return new Ini(TARGET).writeSection('kept', ['key=' + text()]);"),
    ("Ini.deleteKey", "return new Ini(TARGET).deleteKey('kept', 'other');"),
    ("Ini.deleteSection", "return new Ini(TARGET).deleteSection('gone');"),
]
ROWS = [(member, "var f = new FileStream(TARGET, 'ab');" + body, True) for member, body in IN_PLACE]
ROWS += [(member, body, False) for member, body in AS_A_WHOLE]
EXTENSIONS = {"Image.save BMP": ".bmp", "Image.save JPEG": ".jpg", "Image.save PNG": ".png"}

PRELUDE = f"""
var N = {NEW_SIZE};
function text() {{ var s = "0123456789"; while (s.length < N) s += s; return s; }}
function mail() {{ var m = new Mail(); m.load(SOURCE + "rich.eml"); return m; }}
"""


def bitmap(width, height):
    """A 24-bit BMP, its rows of blue, green and red bytes padded to four."""
    row = bytes(i % 256 for i in range(3 * width)) + bytes(-3 * width % 4)
    pixels = row * height
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835,
                         0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0,
                       14 + len(header)) + header + pixels


def rich_mail():
    """With an HTML item and an attachment, each larger than what is free."""
    message = EmailMessage(email.policy.SMTP)
    message["From"], message["To"], message["Subject"] = "ann@x.test", "bob@x.test", "Figures"
    message.set_content("figures attached")
    message.add_alternative("<p><img src='cid:logo'></p>", "html")
    message.get_payload(1).add_related(os.urandom(NEW_SIZE), "image", "gif", cid="<logo>",
                                       disposition="inline", params={"name": "logo.gif"})
    message.add_attachment(os.urandom(NEW_SIZE), "application", "x-figures",
                           filename="data.bin")
    return message.as_bytes()


def mount(test, folder, *arguments):
    folder.mkdir()
    subprocess.run(["mount", *arguments, folder], check=True)
    test.addClassCleanup(subprocess.run, ["umount", folder], check=True)


class FullDisk:
    """A tmpfs that can be filled to its last page, and emptied again."""

    def __init__(self, test, folder):
        self.folder = folder
        mount(test, folder, "-t", "tmpfs", "-o", f"size={DISK_SIZE}", "tmpfs")
        self._filler = folder / "filler"

    def fill(self):
        """Until not one byte more fits: whole pages first, then what a page has left."""
        descriptor = os.open(self._filler, os.O_WRONLY | os.O_CREAT | os.O_APPEND)
        try:
            for size in 65536, 4096, 1:
                with contextlib.suppress(OSError):
                    while os.write(descriptor, bytes(size)) == size:
                        pass
        finally:
            os.close(descriptor)
        probe = self.folder / "probe"
        try:
            probe.write_bytes(b"x")
        except OSError as error:
            if error.errno != errno.ENOSPC:
                raise
        else:
            raise AssertionError("the disk is not full")
        finally:
            probe.unlink()

    def files(self):
        return set(self.folder.rglob("*"))

    def empty(self):
        for path in sorted(self.folder.rglob("*"), reverse=True):
            path.rmdir() if path.is_dir() and not path.is_symlink() else path.unlink()


class FullDiskTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        work = sandbox_folder()
        cls.source = work / "source"
        (cls.source / "tree").mkdir(parents=True)
        (cls.source / "picture.bmp").write_bytes(bitmap(100, 70))
        (cls.source / "rich.eml").write_bytes(rich_mail())
        (cls.source / "large.bin").write_bytes(os.urandom(NEW_SIZE))
        (cls.source / "tree" / "kept.txt").write_bytes(os.urandom(NEW_SIZE))

        cls.disk = FullDisk(cls, work / "disk")
        source = quoted(windows_path(cls.source) + "\\")
        cls.projector = Projector(initialize=f"var SOURCE = {source};" + PRELUDE)
        cls.enterClassContext(cls.projector)

    def test_every_writing_member_tells_of_a_full_disk_and_keeps_the_file(self):
        for member, body, in_place in ROWS:
            with self.subTest(member):
                target, kept, old = self.prepare(member)
                self.disk.fill()
                before = self.disk.files()
                self.assertEqual(self.run_row(body, target), ["false"])
                now = kept.read_bytes()
                self.assertEqual(now[:len(old)] if in_place else now, old)
                self.assertEqual(self.disk.files() - before, set(), "left behind")

    def test_with_room_every_writing_member_writes_and_tells_so(self):
        for member, body, in_place in ROWS:
            with self.subTest(member):
                target, kept, old = self.prepare(member)
                before = self.disk.files()
                self.assertEqual(self.run_row(body, target), ["true"])
                now = kept.read_bytes()
                self.assertNotEqual(now, old)
                if in_place:
                    self.assertEqual(now[:len(old)], old)
                self.assertEqual(self.disk.files() - before - {target}, set(), "left behind")

    def prepare(self, member):
        """The target, and the file that was there before the member writes, with what it holds."""
        self.disk.empty()
        target = self.disk.folder / ("target" + EXTENSIONS.get(member, ""))
        kept = self.disk.folder / COPIED / "kept.txt" if member == "Folder.copy" else target
        old = OLD_INI if member.startswith(("Ini", "DataFile")) else OLD_TEXT
        kept.parent.mkdir(exist_ok=True)
        kept.write_bytes(old)
        return target, kept, old

    def run_row(self, body, target):
        names = {"TARGET": target, "FOLDER": self.disk.folder / COPIED}
        source = "".join(f"var {name} = {quoted(windows_path(path))};"
                         for name, path in names.items())
        return self.projector.evaluate(f"function row() {{ {source} {body} }} trace(row());")


class FarPositionTest(unittest.TestCase):
    """On ext2 of 1 KiB blocks, whose files end before 16 GiB."""

    @classmethod
    def setUpClass(cls):
        work = sandbox_folder()
        image = work / "ext2.img"
        subprocess.run(["mkfs.ext2", "-q", "-F", "-b", "1024", image, "1024"], check=True)
        cls.folder = work / "ext2"
        mount(cls, cls.folder, "-o", "loop", image)
        cls.projector = cls.enterClassContext(Projector())

    def test_a_position_beyond_what_the_disk_can_seek_writes_nothing_until_a_seek_succeeds(self):
        file = self.folder / "kept.txt"
        file.write_bytes(OLD_TEXT)
        told = self.projector.evaluate(f"""
            var f = new FileStream({quoted(windows_path(file))});
            f.pos = 1e30;
            trace(f.pos);
            f.write("lost");
            trace(f.put(65) + " " + f.readLine() + " " + f.flush());
            f.pos = 4;
            trace(f.pos + " " + f.readLine() + " " + f.flush());
            trace(f.close());
            """)
        self.assertEqual(told, ["-1", "false  false", "4 content false", "false"])
        self.assertEqual(file.read_bytes(), OLD_TEXT)


if __name__ == "__main__":
    unittest.main()
