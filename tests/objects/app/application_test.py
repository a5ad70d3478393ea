"""Application and the projector's global functions, in the real projector."""

import struct
import unittest

from tests.support import win32
from tests.support.projector import Projector, quoted
from tests.support.win32 import HKEY_CLASSES_ROOT, windows_path
from tools.lib import swf

WM_QUIT = 0x12
WM_SETCURSOR = 0x20
WM_GETTEXTLENGTH = 0x0E

HELPERS = """
    A = Application;
    frame = parseInt(FlashPlayer.getVariable("$parent"));
    control = parseInt(FlashPlayer.getVariable("$window"));
"""


def cursor_file():
    """A black cursor of 32 by 32 pixels."""
    image = struct.pack("<IiiHH24x", 40, 32, 64, 1, 1) + bytes(4) + b"\xff\xff\xff\0" + bytes(256)
    return struct.pack("<HHHBBBxHHII", 0, 2, 1, 32, 32, 2, 0, 0, len(image), 22) + image


def file_url(folder):
    return "file:///" + windows_path(folder).replace("\\", "/") + "/"


def class_value(key):
    value = win32.read_registry(HKEY_CLASSES_ROOT, key)
    return value and win32.text_of(value)


class RunningProjectorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.projector = cls.enterClassContext(Projector(
            initialize=HELPERS, identity="Tolvex/Application test", arguments=["a b", "'c d'"],
            options={"caption": "Seven !", "border": "none"},
            movies={"one.swf": swf.movie(), "two.swf": swf.movie()}, plug_ins={"extra.dll": b"x"},
            masks={"Slit": [(10, 20, 30, 40)]}, scripts={"Other": "trace('other sees ', shared);"},
            archive={"art": {"hand.cur": cursor_file(), "cut.cur": cursor_file()[:-1]}},
            files={"sub/file.txt": ""}))
        cls.evaluate = staticmethod(cls.projector.evaluate)

    def values(self, *expressions):
        return self.evaluate("".join(f"trace({expression});" for expression in expressions))

    def test_it_knows_its_command_line_and_its_place(self):
        exe, temp = windows_path(self.projector.exe), self.projector.run_temp_folder()
        line, *values = self.values("A.cmdLine", "new Application().cmdItems[0]", "getExeName()",
                                    "getAppDir()", "getMovies().join('|')", "A().toString()",
                                    "A.isScr, A.isPreview, A.traceWnd === null")
        self.assertIn(' "a b" ', line)
        self.assertEqual(values, [
            "a b", exe, exe.removesuffix("projector.exe"),
            f"{windows_path(temp / 'one.swf')}|{windows_path(temp / 'two.swf')}",
            "[object Application]", "falsefalsetrue"])

    def test_the_base_path_becomes_a_file_url(self):
        folder, temp = self.projector.folder, self.projector.run_temp_folder()
        self.assertEqual(self.values("A.getBasePath() === null"), ["true"])
        for argument, expected in [
                ("", folder), ("'MOVIES'", temp), ("'Attachments'", temp / "_extra"),
                (quoted(windows_path(folder / "sub")), folder / "sub"),
                # These three change nothing.
                ("'missing'", folder / "sub"), ("'projector.exe'", folder / "sub"), ("5", folder / "sub")]:
            self.assertEqual(self.evaluate(f"A.setBasePath({argument}); trace(A.getBasePath());"),
                             [file_url(expected)], argument)
        self.assertTrue((temp / "_extra").is_dir())

    def test_associate_quotes_the_program_and_keeps_a_foreign_binding(self):
        win32.write_registry(HKEY_CLASSES_ROOT, ".taken", "", "Foreign")
        win32.write_registry(HKEY_CLASSES_ROOT, ".self", "", ".self")
        self.evaluate("A.associate('.free', 'Ours'); A.associate('.self', 'Ours');"
                      "A.associate('.taken', 'Spare'); A.associate('.unfit', 1);")
        exe = windows_path(self.projector.exe)
        self.assertEqual([class_value(key) for key in (".free", ".self", ".taken", ".unfit")],
                         ["Ours", "Ours", "Foreign", None])
        self.assertEqual(class_value(r"Spare\DefaultIcon"), f"{exe},1")
        self.assertEqual(class_value(r"Ours\shell\open\command"), f'"{exe}" "%1"')

    def test_intervals_call_until_they_are_cleared(self):
        self.evaluate("""
            function count_down() {
                if (--this.left > 0) return;
                A.clearInterval(second);
                trace(this.text, ticks);
            }
            function tick(step, text) {
                ticks += step;
                if (ticks < 3) throw 'an error does not stop the timer';
                A.clearInterval(first);
                var counter = new Object();
                counter.left = 5; counter.text = text; counter.run = count_down;
                second = A.setInterval(counter, 'run', 10);
            }
            ticks = 0;
            first = A.setInterval(tick, 10, 1, ['ticks', ' '].join(':'));
            new Application();""")
        self.projector.wait_for_trace("ticks: 3")
        self.assertEqual(self.values("A.setInterval(tick, '10')", "A.setInterval(A, 10)",
                                     "A.setInterval(A, 'toString', 1.5)", "A.clearInterval(12345)"),
                         ["0", "0", "0", "undefined"])

    def test_process_msg_runs_other_scripts_meanwhile(self):
        self.assertEqual(self.evaluate("""
            FlashPlayer.setVariable('$postFSCommand', 'Nuvel_Eval trace(2)');
            trace(1); trace(processMsg());"""), ["1", "2", "true"])

    def test_invoke_runs_a_resource_in_the_same_engine(self):
        self.assertEqual(self.evaluate("shared = 5; invoke('other'); invoke('missing'); invoke(1);"),
                         ["other sees 5"])

    def test_send_message_gives_the_result(self):
        self.assertEqual(self.values(f"A.sendMessage(frame, {WM_GETTEXTLENGTH})", "A.sendMessage(frame)"),
                         ["7", "undefined"])

    def test_focus_and_capture_go_to_the_control(self):
        self.assertEqual(self.evaluate("""
            A.setFocus = 1; A.setFocus = false; trace(A.setFocus);
            A.captureMouse = 'yes'; trace(A.captureMouse);
            A.captureMouse = 0; trace(A.captureMouse);"""), ["true", "true", "false"])

    def test_a_custom_cursor_stays_until_it_is_cleared(self):
        # Without a cursor of the script's, the system is left to answer for no part of a window.
        asks = f"A.sendMessage(control, {WM_SETCURSOR}, control, 1)"
        for value, is_custom in [("'missing.cur'", "0"), ("'art/cut.cur'", "0"),
                                 ("'art/hand.cur'", "1"), ("'missing.cur'", "1"), ("5", "1"),
                                 ("null", "0")]:
            self.assertEqual(self.evaluate(f"A.cursor = {value}; trace({asks});"), [is_custom], value)

    def test_hiding_the_cursor_is_counted(self):
        self.assertEqual(self.evaluate("""
            Dll.registerFunction('user32', 'ShowCursor', 'show', 'stdcall', 'long', 'long');
            function count() { show(1); return show(0); }
            var before = count();
            A.cursor = 'hide'; A.cursor = 'HIDE'; A.cursor = null; trace(count() - before);
            A.cursor = 'missing.cur'; A.cursor = ''; trace(count() - before);"""), ["-2", "0"])

    def test_the_profile_holds_texts(self):
        self.evaluate("writeProfile('Game', 'score', 12.5); writeProfile('Game', 'blank', '');"
                      "writeProfile('Game', 'score');")
        self.assertEqual(win32.read_registry(win32.HKEY_CURRENT_USER,
                                             r"Software\Tolvex\Application test\Game", "score"), b"12.5\0")
        self.assertEqual(self.values(*[f"readProfile('Game', {entry})" for entry in ("'score'", "'blank'", "1")]),
                         ["12.5", "undefined", "undefined"])

    def test_additional_files_come_from_the_archive(self):
        path, missing = self.values("getAdditionalFile('art/hand.cur')", "getAdditionalFile('none') === null")
        self.assertEqual((win32.host_path(path).read_bytes(), missing), (cursor_file(), "true"))

    def test_set_windowless_shapes_the_window(self):
        frame = self.projector.frame
        self.evaluate("setWindowless('Slit')")
        self.assertEqual(self.projector.wait_until(frame.region), [(10, 20, 30, 40)])
        self.evaluate("setWindowless()")
        self.projector.wait_until(lambda: frame.region() is None)

    def test_the_uri_functions_are_bound(self):
        self.assertEqual(self.values("encodeURI('a b/')", "encodeURIComponent('a b/')",
                                     "decodeURI('%20%2F')", "decodeURIComponent('%20%2F')"),
                         ["a%20b/", "a%20b%2F", " %2F", " /"])


class LifeCycleTest(unittest.TestCase):
    def loaded_movie(self, hook):
        script = f"""
            Application.onGetMovie = function(answer) {{ {hook} }};
            Application.onGetMovie = null;
            Application.onMovieLoaded = function(path) {{ trace(path); }};
            trace(typeof Application.onGetMovie, ' ', Application.onGetFlashPlayer);"""
        with Projector(initialize=script, files={"chosen.swf": swf.movie()}) as projector:
            hooks, path = projector.trace()
        self.assertEqual(hooks, "function undefined")
        return path.rpartition("\\")[2]

    def test_a_hook_chooses_the_movie_with_a_text_and_a_true_result(self):
        self.assertEqual(self.loaded_movie("answer.value = 'chosen' + '.swf'; answer = 0; return 1;"),
                         "chosen.swf")
        for hook in "answer.value = 'chosen.swf';", "answer.value = 5; return true;":
            self.assertEqual(self.loaded_movie(hook), "blank.swf", hook)

    def test_a_hook_is_not_asked_once_its_engine_was_told_to_end(self):
        script = """
            Application.onGetMovie = function(answer) { trace('asked'); };
            FlashPlayer.setVariable('$fscommand', 'Nuvel_Quit');"""
        with Projector(initialize=script) as projector:
            self.assertEqual(projector.trace(), [])

    def test_a_timer_that_is_always_due_does_not_keep_its_engine_from_ending(self):
        script = """
            function tick() {
                trace('tick');
                FlashPlayer.setVariable('$fscommand', 'Nuvel_Quit');
                for (var start = new Date().getTime(); new Date().getTime() < start + 50;) {}
            }
            Application.setInterval(tick, 10);"""
        with Projector(initialize=script) as projector:
            projector.wait_for_trace("tick")
            for _ in range(5):
                projector.frame.send(0)  # each is answered between two turns of the message loop
            self.assertEqual(projector.trace(), ["tick"])

    def test_timers_end_with_their_engine(self):
        script = "function tick() { trace('old'); } Application.setInterval(tick, 10);"
        with Projector(initialize=script) as projector:
            projector.wait_for_trace("old")
            projector.fscommand("Nuvel_Quit")
            projector.fscommand("Nuvel_Eval", """
                trace('new engine'); ticks = 0;
                function tick() { if (++ticks == 10) trace('done'); }
                Application.setInterval(tick, 10);""")
            projector.wait_for_trace("done")
            self.assertEqual(projector.trace()[-2:], ["new engine", "done"])

    def test_the_trace_file_is_replaced_and_dropped(self):
        script = """
            Application.traceToFile('a.txt'); trace('a long line that the second opening removes');
            Application.traceToFile('a.txt'); trace('kept');
            trace('two\\r\\nlines\\n', 'and', String.fromCharCode(0), 'more');
            Application.traceToFile('no/such/folder'); trace('dropped');
            Application.traceToFile('b.txt'); Application.traceToFile(); trace('dropped');
            return false;"""
        with Projector(initialize=script, wait_for_start=False) as projector:
            projector.wait_for_exit()
            # One line end each, and the traced text as it is.
            self.assertEqual([(projector.folder / name).read_bytes() for name in ("a.txt", "b.txt")],
                             [b"kept\r\ntwo\r\nlines\nand\0more\r\n", b""])

    def test_process_msg_tells_of_the_end_and_the_program_then_ends_once(self):
        # The movie is in the temporary folder, which must last until the script has returned.
        for request in ("Application.sendMessage(frame, 0x10)",
                        f"FlashPlayer.setVariable('$postMessage', '{WM_QUIT}')"):
            with self.subTest(request), Projector(initialize=HELPERS) as projector:
                projector.fscommand("Nuvel_Eval", f"""
                    {request};
                    while (processMsg()) {{}}
                    trace(FlashPlayer.getMovieInfo(getMovies()[0]).version);""")
                projector.wait_for_exit()
                self.assertEqual(projector.trace(), ["7"])
                self.assertEqual(list(projector.temp.iterdir()), [])


if __name__ == "__main__":
    unittest.main()
