"""Packs and runs the real projector, for tests inside tools/sandbox.

    with Projector(options={"border": "none"}) as projector:
        projector.evaluate("trace(1 + 1)")       # gives ["2"]
        projector.frame.rect()                   # see win32.Window
        projector.fscommand("quit")
        projector.wait_for_exit()

    run_script("trace('hi')").trace              # ["hi"]

Everything here waits for a condition, and fails with what the projector has traced when the time
is up.
"""

import contextlib
import functools
import itertools
import os
import shutil
import subprocess
import tempfile
import time
import unittest
from collections import namedtuple
from pathlib import Path

from tests.support import expectations, flash_standin, win32
from tests.support.win32 import windows_path
from tools.lib import builder, swf

TIME_LIMIT = 90  # seconds, for one thing to happen on a loaded machine
FLASH_CONTROL_ID = 1113
FLASH_CLASS_KEY = r"CLSID\{D27CDB6E-AE6D-11CF-96B8-444553540000}"
MESSAGE_BOX_TEXT_ID = 0xFFFF
IDOK, IDCANCEL, IDYES, IDNO = 1, 2, 6, 7

MessageBox = namedtuple("MessageBox", "caption text")
ScriptRun = namedtuple("ScriptRun", "trace finished")


def quoted(text):
    """The text as a string in a script."""
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def compiler():
    """The native nuvel, which the Windows build makes beside itself."""
    return Path(os.environ["TOLVEX_BIN"]).parents[1] / "native/bin/nuvel"


def sandbox_folder():
    """A new folder, which goes with the sandbox, on the projector's drive Z:."""
    return Path(tempfile.mkdtemp(dir=Path(os.environ["WINEPREFIX"]).parent))


def install_control(file=None):
    """Registers the stand-in control, or another copy of it, as the machine's Flash control."""
    _register_control()
    win32.write_registry(win32.HKEY_CLASSES_ROOT, FLASH_CLASS_KEY + r"\InProcServer32", "",
                         windows_path(file or flash_standin.control_file()))
    win32.write_registry(win32.HKEY_CLASSES_ROOT, FLASH_CLASS_KEY + r"\InProcServer32",
                         "ThreadingModel", "Apartment")


def uninstall_control():
    _register_control()
    win32.delete_registry_key(win32.HKEY_CLASSES_ROOT, FLASH_CLASS_KEY + r"\InProcServer32")


@functools.cache
def _register_control():
    copy = win32.host_path(r"C:\flash_standin.ocx")  # a request cannot name a path with blanks
    shutil.copy(flash_standin.control_file(), copy)
    if win32.call(r"C:\flash_standin.ocx", "DllRegisterServer") != 0:
        raise OSError("the stand-in control did not register")


def _set_user_variable(name, value):
    """Gives the value that it had. None stands for no value."""
    key = win32.HKEY_CURRENT_USER, "Environment"
    before = win32.read_registry(*key, name)
    if value is None:
        win32.call("shlwapi", "SHDeleteValueA", *key, name)
    else:
        win32.write_registry(*key, name, value)
    return before and win32.text_of(before)


def xdotool(*arguments):
    """Real input, such as xdotool("mousemove", 10, 20, "click", 1) or xdotool("key", "ctrl+q")."""
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


def screenshot(path):
    subprocess.run(["import-im6", "-silent", "-window", "root", path], check=True)


def screen_pixel(x, y):
    """The colour there, as 0xRRGGBB."""
    command = ["import-im6", "-silent", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8"]
    return int.from_bytes(subprocess.check_output([*command, "rgb:-"]), "big")


def tray_icon_place():
    """The middle of the icon in Wine's own notification area, or None."""
    for tray in win32.top_windows("__winex11_standalone_tray"):
        for icon in tray.children():
            left, top, right, bottom = icon.rect()
            return (left + right) // 2, (top + bottom) // 2
    return None


class Projector:
    """One packed projector. `with` starts it, waits for its start-up, and cleans up after it.

    The keywords are those of builder.Contents. Unless they say otherwise it has one blank movie and
    a profile of its own. Its Initialize script turns tracing on and then goes on with `initialize`;
    with None it has no such script. `files` are written beside it, in `folder`, which is also its
    working directory unless `cwd` is given. `image` is the bytes of an executable to run as it is,
    and `exe` the path of one to run where it is, with its own folder as its working directory.
    """

    _numbers = itertools.count(1)

    def __init__(self, *, initialize="", files=None, arguments=(), environment=None, cwd=None,
                 register_control=True, wait_for_start=True, image=None, exe=None,
                 dll_overrides="", **contents):
        self.folder = sandbox_folder()
        self.temp = self.folder / "temp"  # where the projector makes its temporary folder
        self.temp.mkdir()
        self.exe = Path(exe) if exe else self.folder / "projector.exe"
        self.control = flash_standin.Probe(self.folder / "control")
        self.process = None
        self._trace_file = self.folder / "trace.txt"
        self._traced = None, 0, []  # the file, how much of it was read, and its lines
        self._command = [win32.WINE, self.exe, *arguments]
        self._cwd = cwd or self.exe.parent
        self._environment = {"TMP": windows_path(self.temp), **self.control.environment,
                             **(environment or {})}
        self._dll_overrides = dll_overrides
        self._clean_up = contextlib.ExitStack()
        self._register_control = register_control
        self._wait_for_start = wait_for_start

        if not exe:
            self.exe.write_bytes(image or self._pack(initialize, contents))
        for name, data in (files or {}).items():
            (self.folder / name).parent.mkdir(parents=True, exist_ok=True)
            (self.folder / name).write_bytes(
                data.encode("cp1252") if isinstance(data, str) else data)

    def _pack(self, initialize, contents):
        contents.setdefault("identity", f"Tolvex/Test {os.getpid()}-{next(self._numbers)}")
        contents.setdefault("movies", {"blank.swf": swf.movie()})
        if initialize is not None:
            tracing = f"Application.traceToFile({quoted(windows_path(self._trace_file))}); "
            contents["scripts"] = {"Initialize": tracing + initialize,
                                   **contents.get("scripts", {})}
        exe = Path(os.environ["TOLVEX_BIN"], "projector.exe")
        return builder.build(builder.Contents(**contents), exe, compiler())

    def __enter__(self):
        with contextlib.ExitStack() as on_failure:
            on_failure.push(self)
            self.start()
            on_failure.pop_all()
        return self

    def __exit__(self, *_):
        if self.process and self.process.poll() is None:
            frame = self.find_frame()
            self.process.kill()
            self.process.wait()
            while frame and frame.exists():  # or the next projector's tests might find it
                time.sleep(0.01)
        self._clean_up.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self):
        """May be called again once the projector has ended."""
        if self._register_control:
            install_control()
        self._trace_file.unlink(missing_ok=True)
        for file in self.control.folder.iterdir():
            file.unlink()
        self.__dict__.pop("frame", None)
        # Wine lets the user's variables in the registry prevail over those that it inherits.
        for name, value in self._environment.items():
            self._clean_up.callback(_set_user_variable, name, _set_user_variable(name, value))
        environment = os.environ | {"WINEDLLOVERRIDES": self._dll_overrides}
        with open(self.folder / "output.txt", "w") as output:
            self.process = subprocess.Popen(self._command, cwd=self._cwd, stdin=subprocess.DEVNULL,
                                            stdout=output, stderr=output, env=environment)
        if self._wait_for_start:
            self.wait_until(lambda: self.frame.is_visible(), "the window to show")
            self.frame.send(0)  # is answered once the message loop runs

    @functools.cached_property
    def frame(self):
        return self.wait_until(self.find_frame, "the main window")

    @property
    def control_window(self):
        return self.frame.child(FLASH_CONTROL_ID)

    def run_temp_folder(self):
        """The folder that the running projector extracts its files into."""
        return self.run_temp_folder_in(self.temp)

    @staticmethod
    def run_temp_folder_in(parent):
        """The same, where the environment names another parent than `temp`."""
        folder, = parent.iterdir()
        return folder

    def trace_started(self):
        """Whether the Initialize script has opened the trace."""
        return self._trace_file.exists()

    def trace(self):
        """The whole lines traced so far, each byte as the character of that number."""
        # Only what was added since the last call is read, so that waiting on a long trace is cheap.
        file, read, lines = self._traced
        try:
            with open(self._trace_file, "rb") as trace:
                status = os.fstat(trace.fileno())
                if (status.st_ino, status.st_dev) != file or status.st_size < read:
                    file, read, lines = (status.st_ino, status.st_dev), 0, []
                trace.seek(read)
                data = trace.read()
        except FileNotFoundError:
            file, read, lines, data = None, 0, [], b""
        whole = data[:data.rfind(b"\n") + 1]
        lines = lines + expectations.output_lines(whole)
        self._traced = file, read + len(whole), lines
        return list(lines)

    def fscommand(self, command, argument=""):
        self.control.fscommand(command, argument)

    def evaluate(self, source):
        """Runs the source in the projector's engine and gives what was traced until it ended."""
        start = len(self.trace())
        mark = f"-- evaluated {next(self._numbers)}"
        self.fscommand("Nuvel_Eval", f"eval({quoted(source)}); trace('{mark}');")
        self.wait_for_trace(mark)
        lines = self.trace()
        return lines[start:lines.index(mark)]

    def wait_until(self, condition, what="a condition", limit=TIME_LIMIT):
        """Gives the condition's first true value. The projector's end is a failure."""
        deadline = time.monotonic() + limit
        while True:
            ended = self.process.poll() is not None
            if value := condition():
                return value
            if ended or time.monotonic() > deadline:
                raise AssertionError(f"gave up waiting for {what}\n{self.report()}")
            time.sleep(0.03)

    def wait_for_trace(self, line):
        self.wait_until(lambda: line in self.trace(), f"the trace line {line!r}")

    def wait_for_call(self, line):
        """Until the stand-in control has recorded the line."""
        self.wait_until(lambda: line in self.control.calls(), f"the call {line!r}")

    def wait_for_paint(self):
        """Until the movie, as it now is, has been drawn and has reached the screen."""
        self.wait_until(lambda: not win32.user32("GetUpdateRect", self.control_window, None, False),
                        "the movie to be drawn")
        self.frame.send(0)
        time.sleep(0.2)  # Wine hands the pixels to the display when it next waits for a message

    def wait_for_window(self, class_name=win32.DIALOG_CLASS):
        return self.wait_until(lambda: win32.top_windows(class_name), f"a {class_name} window")[0]

    def answer_message_box(self, button=IDOK):
        """Waits for a message box, presses one of its buttons, and gives what it said."""
        box = self.wait_until(lambda: [box for box in win32.top_windows(win32.DIALOG_CLASS)
                                       if box.child(MESSAGE_BOX_TEXT_ID)], "a message box")[0]
        said = MessageBox(box.text(), box.child(MESSAGE_BOX_TEXT_ID).text())
        box.post(win32.WM_COMMAND, button)
        self.wait_until(lambda: not box.exists(), "the message box to close")
        return said

    def wait_for_exit(self, limit=TIME_LIMIT, status=0):
        """Until the projector has ended; a crash, or any other status, is a failure."""
        self.wait_until(lambda: self.process.poll() is not None, "the projector to end", limit)
        if self.process.returncode != status:
            raise AssertionError(f"the projector failed\n{self.report()}")

    def close(self):
        """As the user would."""
        self.frame.post(win32.WM_CLOSE)
        self.wait_for_exit()

    def report(self):
        boxes = [box.child(MESSAGE_BOX_TEXT_ID) or box
                 for box in win32.top_windows(win32.DIALOG_CLASS)]
        return "\n".join([f"exit status: {self.process.poll()}",
                          *(f"dialog: {box.text()}" for box in boxes),
                          *(f"trace: {line}" for line in self.trace()[-30:]),
                          (self.folder / "output.txt").read_text(errors="replace")])

    @staticmethod
    def find_frame():
        """The main window, or None while there is none."""
        return next((window for window in win32.top_windows() if window.child(FLASH_CONTROL_ID)),
                    None)


class ProjectorCase(unittest.TestCase):
    """Tests that share one projector, each with a new `folder` of its own."""

    @classmethod
    def setUpClass(cls):
        cls.projector = cls.enterClassContext(Projector())

    def setUp(self):
        self.folder = sandbox_folder()


def script_projector(source, *, quit=True, **keywords):
    """A projector whose movie runs one script and quits; start it with `with`, as any other.

    If the script gets to its end it makes the file "finished" in the projector's folder. With
    `quit` false the movie leaves the projector running, for the script's timers and windows.
    """
    source = source.encode("cp1252") if isinstance(source, str) else source
    builder.compile_script(source, compiler())  # as it is: the ending below could mend an error
    commands = [swf.fscommand("Nuvel_Run", "Main")] + [swf.fscommand("quit")] * quit
    keywords["movies"] = {"blank.swf": swf.movie(frames=[commands]), **keywords.get("movies", {})}
    keywords["scripts"] = {"Main": source + _ENDING, **keywords.get("scripts", {})}
    return Projector(wait_for_start=False, **keywords)


# A file of its own, so that the trace goes on for what the script leaves running.
_ENDING = b'\n;new FileStream(getAppDir() + "finished", "w").close();'


def run_script(source, *, limit=TIME_LIMIT, **keywords):
    """Runs one script in a projector of its own. The other keywords are Projector's."""
    with script_projector(source, **keywords) as projector:
        projector.wait_for_exit(limit)
        return ScriptRun(projector.trace(), (projector.folder / "finished").exists())
