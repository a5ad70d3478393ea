"""The start-up's failures, the options' copy in the registry, and what the exit undoes."""

import os
import struct
import unittest
from pathlib import Path

from tests.support import win32
from tests.support.projector import Projector
from tests.support.win32 import HKEY_CURRENT_USER
from tools.lib import formats, pe, swf

BIN = Path(os.environ["TOLVEX_BIN"])


def stored(profile, name):
    return win32.read_registry(HKEY_CURRENT_USER, rf"Software\{profile}\Settings", name)


def store(profile, name, value):
    win32.write_registry(HKEY_CURRENT_USER, rf"Software\{profile}\Settings", name, value)


STATUS_OF_A_FAILED_START = 1


class Failures(unittest.TestCase):
    def check_ends(self, message, status=STATUS_OF_A_FAILED_START, **keywords):
        """A message box that is not expected keeps the projector from ending."""
        with Projector(wait_for_start=False, **keywords) as projector:
            if message:
                self.assertRegex(projector.answer_message_box().text, message)
            projector.wait_for_exit(status=status)
            self.assertEqual([], list(projector.temp.iterdir()))
            return projector.trace(), projector.control.calls()

    def test_without_sockets(self):
        self.check_ends("^Failed to initialize the WIndows Socket!$", dll_overrides="ws2_32=n",
                        files={"ws2_32.dll": (BIN / "failing_sockets.dll").read_bytes()})

    def test_without_identity(self):
        self.check_ends("^Invalid application data$", resources={("TOLVEX", "ID"): None})

    def test_without_a_required_resource(self):
        for name in "CS", "ST", "RG", "ML":
            with self.subTest(name):
                self.check_ends("(?i)resource", resources={("TOLVEX", name): None})

    def test_a_resource_that_reaches_past_the_image(self):
        """As a damaged or hostile executable may state it."""
        for name, message in [("ID", "^Invalid application data$"), ("CS", "(?i)corrupt"),
                              ("ST", "(?i)corrupt"), ("ML", "(?i)corrupt"), ("RG", "(?i)corrupt")]:
            for field in "address", "size":
                with self.subTest(name=name, field=field):
                    projector = Projector(wait_for_start=False)
                    image = bytearray(projector.exe.read_bytes())
                    entry = pe.resource_entry(image, "TOLVEX", name)
                    address, size = struct.unpack_from("<II", image, entry)
                    if field == "address":
                        address = pe.image_size(image) - size // 2
                    else:
                        size = pe.image_size(image)
                    struct.pack_into("<II", image, entry, address, size)
                    projector.exe.write_bytes(image)
                    with projector:
                        self.assertRegex(projector.answer_message_box().text, message)
                        projector.wait_for_exit(status=STATUS_OF_A_FAILED_START)
                        self.assertEqual([], list(projector.temp.iterdir()))

    def test_a_temporary_folder_that_cannot_be_made_is_reported(self):
        win32.host_path(r"C:\a file").write_text("")
        for folder, message in [(r"C:\missing", "(?i)not found|cannot find"),
                                (r"C:\a file", "(?i)not found|cannot find|invalid"),
                                (r"Z:\sys", "(?i)denied"),  # where not even root makes a folder
                                ("C:\\" + "x" * 210, "(?i)too long|exceeds")]:
            with self.subTest(folder=folder):
                trace, _ = self.check_ends(message, environment={"TMP": folder},
                                           initialize="trace(1);")
                self.assertEqual([], trace)

    def test_the_start_up_script_can_refuse(self):
        trace, calls = self.check_ends(None, status=0, initialize="trace('no'); return false;")
        self.assertEqual(["no"], trace)
        self.assertEqual("destroy", calls[-1])
        self.assertFalse([call for call in calls if call.startswith("put Movie")])


class StoredOptions(unittest.TestCase):
    def test_the_copy_holds_until_the_stamp_changes(self):
        options = {"caption": "Café", "notice": "", "reserved": bytes(range(146)) * 2,
                   "help_file": ("guide.chm", b"help" * 1250), "web_text": "Home"}
        with Projector(identity=r"Maker/Game", options=options) as projector:
            self.assertEqual("Café", projector.frame.text())
            self.assertEqual(formats.settings(options), stored(r"Maker\Game", "Options"))
            stamp = stored(r"Maker\Game", "crc")
            projector.close()

            # The extra bytes would be gone if the copy were written back.
            copy = formats.settings({**options, "caption": "Mine"}) + b"extra"
            store(r"Maker\Game", "Options", copy)
            projector.start()
            self.assertEqual("Mine", projector.frame.text())
            self.assertEqual(copy, stored(r"Maker\Game", "Options"))
            self.assertEqual(b"help" * 1250,
                             (projector.run_temp_folder() / "guide.chm").read_bytes())

        with Projector(identity="Maker/Game", options={"caption": "Second"}) as projector:
            self.assertEqual("Second", projector.frame.text())
            self.assertEqual(formats.settings({"caption": "Second"}),
                             stored(r"Maker\Game", "Options"))
            self.assertNotEqual(stamp, stored(r"Maker\Game", "crc"))
            projector.close()

            store(r"Maker\Game", "Options", b"\xff" * 64)
            projector.start()
            self.assertEqual("", projector.frame.text())

    def test_damaged_settings_are_stored_as_zeros_under_the_programs_name(self):
        with Projector(identity="Solo", resources={("TOLVEX", "ST"): b"QZ" * 20}) as projector:
            self.assertEqual("", projector.frame.text())
            self.assertEqual(bytes(44), stored(r"Solo\projector", "Options")[:44])


class Running(unittest.TestCase):
    def test_as_built_it_shows_an_empty_window(self):
        with Projector(image=(BIN / "projector.exe").read_bytes()) as projector:
            self.assertEqual("Tolvex", projector.frame.text())
            self.assertFalse([call for call in projector.control.calls() if "put Movie" in call])
            projector.close()

    def test_an_overlong_tmp_gives_way_to_temp(self):
        folder = win32.host_path(r"C:\other temp")
        folder.mkdir()
        with Projector(
                environment={"TMP": "C:\\" + "x" * 257, "TEMP": "C:\\other temp/"}) as projector:
            movie, = projector.evaluate("trace(getMovies()[0]);")
            self.assertRegex(movie, r"^C:\\other temp\\\{[-0-9A-F]{36}\}\\blank.swf$")
            projector.close()
        self.assertEqual([], list(folder.iterdir()))

    def test_movies_beside_the_program_are_played_and_kept(self):
        movies = {"a.swf": swf.movie(150, 50), "b.swf": swf.movie(200, 50)}
        with Projector(movies=movies, files=movies, embed_movies=False,
                       random_start=True) as projector:
            self.assertIn(projector.frame.client_size(), [(150, 50), (200, 50)])
            projector.close()
            self.assertTrue((projector.folder / "a.swf").exists())

    def test_a_missing_movie_is_reported_and_the_window_still_opens(self):
        with Projector(movies={"gone.swf": b""}, embed_movies=False,
                       wait_for_start=False) as projector:
            self.assertIn("gone.swf", projector.answer_message_box().text)
            projector.wait_until(projector.frame.is_visible, "the window to show")

    def test_the_end_of_the_session_cleans_up(self):
        wm_endsession = 0x16
        with Projector() as projector:
            projector.frame.send(wm_endsession, False)
            self.assertEqual(["alive"], projector.evaluate("trace('alive');"))
            projector.frame.send(wm_endsession, True)
            self.assertEqual([], list(projector.temp.iterdir()))
            projector.wait_for_exit()


class Help(unittest.TestCase):
    def test_a_chm_file_is_opened_with_html_help_from_its_extracted_copy(self):
        id_help = 32778
        with Projector(options={"misc": "help file", "help_file": ("guide.CHM", b"ITSF")},
                       files={"hhctrl.ocx": (BIN / "recording_help.dll").read_bytes()},
                       dll_overrides="hhctrl.ocx=n") as projector:
            projector.frame.send(win32.WM_SYSCOMMAND, id_help)
            opened = win32.host_path((projector.folder / "opened.txt").read_text())
            self.assertEqual(projector.run_temp_folder() / "guide.CHM", opened)


class Kiosk(unittest.TestCase):
    def taskbar_is_enabled(self):
        return bool(win32.user32("IsWindowEnabled",
                                 win32.user32("FindWindowA", "Shell_traywnd", None)))

    def check(self, version, locked):
        key = r"Software\Wine\AppDefaults\projector.exe"
        win32.write_registry(HKEY_CURRENT_USER, key, "Version", version)
        self.addCleanup(win32.delete_registry_key, HKEY_CURRENT_USER, key)
        with Projector(options={"disable": ["task switching", "screen saver"]},
                       initialize="trace(SysInfo.screenSaverActive ? 'on' : 'off');") as projector:
            projector.evaluate("trace(SysInfo.screenSaverActive ? 'on' : 'off');")
            self.assertEqual(["on", "off" if locked else "on"], projector.trace()[:2])
            self.assertEqual(not locked, self.taskbar_is_enabled())
            projector.close()
        self.assertTrue(self.taskbar_is_enabled())

    def test_only_windows_9x_is_locked_and_only_until_the_exit(self):
        self.check("winxp", locked=False)
        self.check("win98", locked=True)

    def test_the_cursor_is_hidden_on_every_system(self):
        with Projector(options={"disable": "cursor"}) as projector:
            self.assertEqual(["0"], projector.evaluate("""
                Dll.registerFunction("user32", "ShowCursor", "showCursor", "stdcall", "long", "long");
                trace(showCursor(1));  // the display count, one higher than it was"""))


if __name__ == "__main__":
    unittest.main()
