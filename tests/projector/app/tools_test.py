"""The commands that people run: tools/run and tools/run-script."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from tests.support.projector import run_script
from tests.support.win32 import ROOT
from tools.lib import swf

TICKING = """trace('started');
function tick() { trace('tick'); }
Application.setInterval(tick, 200);
"""


class Commands(unittest.TestCase):
    def test_run_shows_the_example_and_saves_a_screenshot(self):
        environment = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        output = subprocess.check_output([ROOT / "tools/run"], env=environment, text=True)
        picture = output.splitlines()[0]
        middle = subprocess.check_output(
            ["convert-im6", picture, "-crop", "1x1+512+400", "-depth", "8", "rgb:-"])
        self.assertEqual("e04020", middle.hex())  # the stand-in control's figure

    def test_run_takes_a_folder_of_ones_own_and_prints_its_trace(self):
        environment = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        with tempfile.TemporaryDirectory() as folder:
            Path(folder, "mine.swf").write_bytes(swf.movie())
            Path(folder, "start.nvs").write_text(TICKING)
            Path(folder, "projector.toml").write_text(
                'movies = ["mine.swf"]\n[scripts]\nInitialize = "start.nvs"\n')
            run = subprocess.run([ROOT / "tools/run", "--seconds", "2", folder], env=environment,
                                 capture_output=True, text=True)
            picture, *trace = run.stdout.splitlines()
            self.assertEqual(0, run.returncode, run.stderr)
            self.assertTrue(Path(picture).is_file())
            self.assertEqual("started", trace[0])
            self.assertGreaterEqual(trace.count("tick"), 3)

    def test_run_gives_the_trace_and_a_plain_error_when_a_script_holds_the_window(self):
        environment = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        with tempfile.TemporaryDirectory() as folder:
            Path(folder, "mine.swf").write_bytes(swf.movie())
            Path(folder, "start.nvs").write_text("trace('looping');\nwhile (true) {}\n")
            Path(folder, "projector.toml").write_text(
                'movies = ["mine.swf"]\n[scripts]\nInitialize = "start.nvs"\n')
            run = subprocess.run([ROOT / "tools/run", "--seconds", "1", folder], env=environment,
                                 capture_output=True, text=True)
            self.assertEqual((1, "looping\n"), (run.returncode, run.stdout))
            self.assertIn("error: the projector did not show its window within", run.stderr)

    def test_run_takes_a_packed_projector_where_it_lies_and_refuses_another_program(self):
        environment = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        with tempfile.TemporaryDirectory() as parent:
            folder = Path(parent, "my projector")
            folder.mkdir()
            folder.joinpath("mine.swf").write_bytes(swf.movie())
            folder.joinpath("start.nvs").write_text(
                'Application.traceToFile(getAppDir() + "my trace.txt");\ntrace("packed");\n')
            folder.joinpath("projector.toml").write_text(
                'movies = ["mine.swf"]\n[scripts]\nInitialize = "start.nvs"\n')
            exe = Path(parent, "my projector.exe")
            subprocess.run([ROOT / "tools/pack", folder, exe], check=True)
            run = subprocess.run([ROOT / "tools/run", "--seconds", "0", exe], env=environment,
                                 capture_output=True, text=True)
            self.assertEqual((0, [str(exe.with_suffix(".png"))]),
                             (run.returncode, run.stdout.splitlines()), run.stderr)
            self.assertEqual("packed\n", Path(parent, "my trace.txt").read_text())
            self.assertIn(f"it wrote {parent}/my trace.txt", run.stderr)

            exe.write_bytes(b"MZ" + bytes(500))
            run = subprocess.run([ROOT / "tools/run", exe], env=environment, capture_output=True,
                                 text=True)
            self.assertEqual(1, run.returncode)
            self.assertIn(f"error: {exe}: is no projector of ours", run.stderr)

    def test_the_commands_say_how_to_use_them_and_refuse_what_they_cannot_use(self):
        for command in "run", "run-script", "pack", "member-index":
            with self.subTest(command=command):
                run = subprocess.run([ROOT / "tools" / command, "--help"], capture_output=True,
                                     text=True)
                self.assertIn(f"usage: tools/{command}", run.stdout + run.stderr)
        refused = {
            ("run", ""): "error: '' is neither an example, nor a folder",
            ("run-script", "--seconds", "0", "x.nvs"): "error: --seconds 0 gives the script no time",
            ("member-index", "docs"): "error: usage: tools/member-index",
        }
        for (command, *arguments), message in refused.items():
            with self.subTest(command=command, arguments=arguments):
                run = subprocess.run([ROOT / "tools" / command, *arguments], capture_output=True,
                                     text=True)
                self.assertEqual(1, run.returncode)
                self.assertIn(message, run.stderr)

    def run_script(self, source, *options):
        with tempfile.TemporaryDirectory() as folder:
            Path(folder, "main.nvs").write_text(source)
            Path(folder, "other.nvs").write_text("trace('other');")
            return subprocess.run([ROOT / "tools/run-script", *options, "main.nvs"], cwd=folder,
                                  capture_output=True, text=True)

    def test_run_script_prints_the_trace_and_tells_whether_the_end_was_reached(self):
        endings = {"// no line end": True, "throw 'up'; trace('never');": False}
        for options in [], ["--native"]:
            for ending, succeeds in endings.items():
                with self.subTest(options=options, ending=ending):
                    run = self.run_script("evals('other.nvs'); trace(1, 2);" + ending, *options)
                    self.assertEqual(("other\n12\n", succeeds), (run.stdout, run.returncode == 0))

    def test_run_script_with_seconds_keeps_the_projector_for_its_timers(self):
        run = self.run_script(TICKING, "--seconds", "2")
        lines = run.stdout.splitlines()
        self.assertEqual((0, "started"), (run.returncode, lines[0]))
        self.assertGreaterEqual(lines.count("tick"), 3)
        failed = self.run_script(TICKING + "throw 'up';", "--seconds", "1")
        self.assertEqual((1, "started"), (failed.returncode, failed.stdout.splitlines()[0]))
        endless = self.run_script("trace('looping'); while (true) {}", "--seconds", "1")
        self.assertEqual((1, "looping\n"), (endless.returncode, endless.stdout))
        self.assertIn("after 1 s the script had not reached its end", endless.stderr)

    def test_the_stress_switch_makes_the_scripts_collect_at_every_chance(self):
        # The stream that nobody holds is closed by the collection, which writes its buffer out.
        source = """var path = getAppDir() + "dropped.txt";
        var dropped = new FileStream(path, "w");
        dropped.write("written");
        dropped = null;
        var o = {};
        o.a = "a" + 1;
        trace("[", new FileStream(path, "r").readLine(), "]");"""
        inherited = os.environ.pop("TOLVEX_STRESS", None)  # as under tools/test --stress
        try:
            for environment, line in ({}, "[]"), ({"TOLVEX_STRESS": "1"}, "[written]"):
                with self.subTest(environment=environment):
                    self.assertEqual([line], run_script(source, environment=environment).trace)
        finally:
            if inherited is not None:
                os.environ["TOLVEX_STRESS"] = inherited

    def test_pack_names_the_key_and_line_of_a_fault_in_the_description(self):
        faults = {
            'movies = []\nmovie = ["x.swf"]\n': "projector.toml:2: movie: is no key here",
            '[options]\n\ncaption = 5\n': "projector.toml:3: options.caption: must be text",
            'options = { shape = "round" }\n': "projector.toml:1: options.shape: cannot be",
            'embed_movies = "yes"\n': "projector.toml:1: embed_movies: must be true or false",
            '[scripts]\nMain = 3\n': "projector.toml:2: scripts.Main: must be a file",
            'caption = "Mine"\n': "projector.toml:1: caption: is an option: put it under [options]",
            '[options]\nidentity = "a/b"\n': "projector.toml:2: options.identity: belongs at the top",
            'movies = ["gone.swf"]\n': "projector.toml:1: movies: there is no gone.swf in",
            'archive = "projector.toml"\n': "archive: must name a folder, and projector.toml is",
            'movies = ["."]\n': "projector.toml:1: movies: must name a file, and . is none",
        }
        for text, message in faults.items():
            with self.subTest(text=text), tempfile.TemporaryDirectory() as folder:
                Path(folder, "projector.toml").write_text(text)
                run = subprocess.run([ROOT / "tools/pack", folder, Path(folder, "out.exe")],
                                     capture_output=True, text=True)
                self.assertEqual(1, run.returncode)
                self.assertIn(message, run.stderr)
                self.assertFalse(Path(folder, "out.exe").exists())
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.run([ROOT / "tools/pack", folder, Path(folder, "out.exe")],
                                 capture_output=True, text=True)
            self.assertEqual((1, f"error: {folder}: has no projector.toml\n"),
                             (run.returncode, run.stderr))
            Path(folder, "projector.toml").write_text('[scripts]\nMain = "main.nvs"\n')
            Path(folder, "main.nvs").write_text("trace(1);\nif (true {}\n")
            run = subprocess.run([ROOT / "tools/pack", folder, Path(folder, "out.exe")],
                                 capture_output=True, text=True)
            self.assertEqual((1, "error: the script Main, line 1: syntax error: missing ) after "
                                 "condition\n"), (run.returncode, run.stderr))

    def test_run_script_reports_a_compile_error(self):
        run = self.run_script("trace(1); if (true)")
        self.assertEqual(("", 1), (run.stdout, run.returncode))
        self.assertIn("error: line 0", run.stderr)


if __name__ == "__main__":
    unittest.main()
