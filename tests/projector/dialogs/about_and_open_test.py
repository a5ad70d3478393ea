"""The About box with its pictures and links, and the Open dialog."""

import struct
import unittest

from tests.projector.dialogs import dialogs
from tests.support import win32
from tests.support.projector import IDCANCEL, IDOK, Projector, uninstall_control, xdotool
from tools.lib import swf

ID_ABOUT, ID_FILE_OPEN = 32780, 57601
PICTURE, NAME, VERSION, NOTICE, WEB_LINK, MAIL_LINK = 6000, 6003, 6004, 6005, 6010, 6011
LOCATION, BROWSE = 1005, 1008
RED, GREEN, BLUE = 0xFF0000, 0x00FF00, 0x0000FF


def bitmap(left, right):
    """A BMP file of two pixels."""
    row = left.to_bytes(3, "little") + right.to_bytes(3, "little") + bytes(2)
    return struct.pack("<2sI4xIIiiHH24x", b"BM", 54 + len(row), 54, 40, 2, 1, 1, 24) + row


def open_about(projector):
    projector.frame.post(win32.WM_SYSCOMMAND, ID_ABOUT)
    return dialogs.Dialog(projector, "About")


class AboutPicture(unittest.TestCase):
    def test_each_kind_of_picture(self):
        face = dialogs.system_colour(dialogs.COLOR_BTNFACE)
        picture = ("about.bmp", bitmap(GREEN, BLUE))
        for flags, file, left, right in [
            ([], picture, RED, GREEN),
            (["file", "movie"], picture, GREEN, BLUE),
            (["file", "transparent"], picture, face, BLUE),
            ("file", ("about.swf", swf.movie(background=0x406080)), 0x406080, 0x406080),
            ("movie", picture, 0x102030, 0x102030),
            ("file", ("about.bmp", b"no picture"), face, face),
        ]:
            with self.subTest(flags=flags, file=file[0]), Projector(
                    options={"about": flags, "about_file": file}, background=bitmap(RED, GREEN),
                    movies={"movie.swf": swf.movie(background=0x102030)}) as projector:
                about = open_about(projector)
                about.wait_for_pixel(PICTURE, about.control(PICTURE).client_size()[0] - 5, 5, right)
                about.wait_for_pixel(PICTURE, 5, 5, left)
                about.close(IDOK)
                calls = projector.control.calls()
                created = sum(call.startswith("create") for call in calls)
                self.assertEqual(created - 1, calls.count("destroy"))

    def test_a_picture_cut_short_is_left_out(self):
        face = dialogs.system_colour(dialogs.COLOR_BTNFACE)
        whole = bitmap(GREEN, BLUE)
        for cut in 2, 14, 30, 54, len(whole) - 1:  # signature, file header, info header, pixels
            for place in "about file", "background":
                options = {"about": []}
                if place == "about file":
                    options = {"about": "file", "about_file": ("about.bmp", whole[:cut])}
                background = whole[:cut] if place == "background" else whole
                with self.subTest(cut=cut, place=place), Projector(
                        options=options, background=background) as projector:
                    about = open_about(projector)
                    about.wait_for_pixel(PICTURE, 5, 5, face)
                    about.close(IDOK)
                    self.assertEqual(["alive"], projector.evaluate("trace('alive');"))

    def test_without_a_control_for_its_movie_it_warns_and_still_opens(self):
        with Projector(options={"about": "movie"}) as projector:
            uninstall_control()
            projector.frame.post(win32.WM_SYSCOMMAND, ID_ABOUT)
            dialogs.Dialog(projector, "About me")
            self.assertIn("control is not installed", projector.answer_message_box().text)
            dialogs.Dialog(projector, "About").close(IDOK)

    def test_the_movie_can_quit_under_it(self):
        with Projector(options={"about": "movie"}) as projector:
            open_about(projector)
            projector.fscommand("quit")
            projector.wait_for_exit()


class AboutTexts(unittest.TestCase):
    def setUp(self):
        self.record = win32.host_path(r"C:\opened.txt")
        for scheme in "probe", "mailto":
            win32.write_registry(win32.HKEY_CLASSES_ROOT, scheme + r"\shell\open\command", "",
                                 r"cmd.exe /c echo %1>>C:\opened.txt")

    def opened(self):
        return self.record.read_text().split() if self.record.exists() else []

    def test_texts_and_links(self):
        for version, address, version_line, mail_target in [
            ("2.5", "me@example.org", "Version 2.5", "mailto:me@example.org"),
            ("version 3", "MailTo:you@example.org", "version 3", "MailTo:you@example.org"),
        ]:
            self.record.unlink(missing_ok=True)
            options = {"product": "Cat & Mouse", "version": version, "notice": "Free",
                       "web_text": "W" * 25, "web_target": "probe:home",
                       "mail_text": "Mail", "mail_target": address}
            with self.subTest(version=version), Projector(options=options) as projector:
                about = open_about(projector)
                self.assertEqual(["Cat & Mouse", version_line, "Free"],
                                 [about.text(control) for control in (NAME, VERSION, NOTICE)])
                self.assertGreater(about.control(WEB_LINK).client_size()[0], 240)
                self.assertLess(about.control(MAIL_LINK).client_size()[0], 40)

                about.point_at(WEB_LINK)
                xdotool("mousedown", 1)
                about.point_at(NAME)
                xdotool("mouseup", 1)
                about.click(MAIL_LINK)
                about.wait_until(self.opened, "the mail link to open")
                self.assertEqual([mail_target], self.opened())
                about.click(WEB_LINK)
                about.wait_until(lambda: self.opened() == [mail_target, "probe:home"])


class Open(unittest.TestCase):
    def test_a_projector_without_movies_opens_the_one_that_the_user_names(self):
        files = {"typed.swf": swf.movie(400, 200), "chosen.swf": swf.movie(300, 100)}
        with Projector(movies={}, files=files) as projector:
            def ask():
                left, top, _, _ = projector.control_window.rect()
                xdotool("mousemove", left + 10, top + 10, "click", 1, "key", "ctrl+o")
                return dialogs.Dialog(projector, "Open")

            dialog = ask()
            dialog.type(LOCATION, "typed.swf")
            dialog.close(IDCANCEL)
            self.assertFalse(any("put Movie" in call for call in projector.control.calls()))

            dialog = ask()
            dialog.type(LOCATION, "typed.swf")
            dialog.close(IDOK)
            projector.wait_until(lambda: projector.frame.client_size() == (400, 200), "the movie")

            dialog = ask()
            dialog.click(BROWSE)
            dialogs.choose_file(dialog, projector.folder / "chosen")
            dialog.wait_until(lambda: dialog.text(LOCATION).endswith("\\chosen.swf"), "the path")
            dialog.close(IDOK)
            projector.wait_until(lambda: projector.frame.client_size() == (300, 100), "the movie")

    def test_one_with_movies_does_not_ask(self):
        with Projector() as projector:
            projector.frame.send(win32.WM_COMMAND, ID_FILE_OPEN)
            self.assertEqual([], win32.top_windows(win32.DIALOG_CLASS))


if __name__ == "__main__":
    unittest.main()
