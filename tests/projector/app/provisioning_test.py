"""Which Flash control is used, and the system libraries that the carried one needs."""

import unittest

from tests.support import flash_standin, win32
from tests.support.projector import IDNO, IDYES, Projector, install_control, uninstall_control

CARRIED = flash_standin.control_file().read_bytes()
NO_PLAYER = "Failed to load the Macromedia Flash Player!"


def projector(**keywords):
    return Projector(register_control=False, **keywords)


def install_version(*version):
    file = win32.host_path(r"C:\installed " + ".".join(map(str, version)) + ".ocx")
    file.write_bytes(flash_standin.with_version(*version))
    install_control(file)


def file_in_use(running):
    """The name of the file that the control's code came from."""
    creation, = [call for call in running.control.calls() if call.startswith("create ")]
    return creation.rstrip('"').split("\\")[-1]


class Choice(unittest.TestCase):
    def test_the_installed_control_is_used_when_it_is_new_enough(self):
        for version, expected in (((7, 0, 19, 0), "flash.ocx"), ((6, 9, 99, 0), "flash.ocx"),
                                  ((7, 0, 32, 0), "installed 7.0.32.0.ocx"),
                                  ((8, 0, 0, 0), "installed 8.0.0.0.ocx")):
            install_version(*version)
            with self.subTest(version), projector(flash_control=CARRIED) as running:
                self.assertEqual(expected, file_in_use(running))
                self.assertEqual(expected == "flash.ocx",
                                 (running.run_temp_folder() / "flash.ocx").exists())

    def test_an_old_control_is_better_than_none(self):
        install_version(7, 0, 19, 0)
        with projector(
                resources={("TOLVEX", "FP"): b"damaged, and not worth a message"}) as running:
            self.assertEqual("installed 7.0.19.0.ocx", file_in_use(running))

    def test_the_carried_control_runs_scripts_and_leaves_nothing_behind(self):
        uninstall_control()
        with projector(flash_control=CARRIED) as running:
            self.assertEqual(["2"], running.evaluate("trace(1 + 1);"))
            running.close()
            self.assertEqual([], list(running.temp.iterdir()))

    def test_without_any_the_start_up_script_runs_and_may_silence_the_message(self):
        uninstall_control()
        for result, message, status in ("true", NO_PLAYER, 1), ("false", None, 0):
            with self.subTest(result), projector(initialize=f"trace('ran'); return {result};",
                                                 wait_for_start=False) as running:
                if message:
                    self.assertEqual(message, running.answer_message_box().text)
                running.wait_for_exit(status=status)
                self.assertEqual(["ran"], running.trace())
                self.assertEqual([], list(running.temp.iterdir()))


class SupportLibraries(unittest.TestCase):
    def setUp(self):
        uninstall_control()

    def take_away(self, name):
        """Gives the library's bytes. Its file is shared with other sandboxes, so it only moves."""
        library = win32.host_path(rf"C:\windows\system32\{name}")
        kept = library.rename(library.with_suffix(".kept"))
        self.addCleanup(kept.replace, library)
        return library, kept.read_bytes()

    def test_a_missing_library_is_written_to_the_system_folder(self):
        library, _ = self.take_away("urlmon.dll")
        with projector(flash_control=CARRIED, support={"$3": b"carried library"}) as running:
            self.assertEqual("flash.ocx", file_in_use(running))
        written = library.with_name("URLMON.DLL")
        self.assertEqual(b"carried library", written.read_bytes())
        written.unlink()

    def test_a_placeholder_for_it_rules_out_the_carried_control(self):
        self.take_away("urlmon.dll")
        with projector(flash_control=CARRIED, resources={("SUPPORT", "$3"): b"\0"},
                       wait_for_start=False) as running:
            self.assertEqual(NO_PLAYER, running.answer_message_box().text)

    def test_an_old_automation_library_is_replaced_only_with_consent(self):
        library, current = self.take_away("oleaut32.dll")
        # Without Wine's mark in it, the file itself is loaded and not the library of that name.
        old = flash_standin.with_version(2, 10, 0, 0,
                                         current.replace(b"Wine builtin DLL", bytes(16)))
        library.write_bytes(old)
        with projector(flash_control=CARRIED, support={"$2": current}, wait_for_start=False,
                       dll_overrides="oleaut32=n,b") as running:
            self.assertEqual(
                "The OleAut32.dll in your system is too old to run this application. Do you want "
                "to update it?\n\nIf you decide to update the dll, be sure to close any other "
                "running applications.", running.answer_message_box(IDNO).text)
            self.assertEqual(NO_PLAYER, running.answer_message_box().text)
            running.wait_for_exit(status=1)
            self.assertTrue(library.read_bytes() == old)

            running.start()
            running.answer_message_box(IDYES)
            running.wait_for_call("put Playing(true)")
            self.assertTrue(library.read_bytes() == current)


if __name__ == "__main__":
    unittest.main()
