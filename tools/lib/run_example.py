"""The half of tools/run that runs inside the sandbox.

usage: run_example.py [--seconds N] FOLDER|PROJECTOR.exe [SCREENSHOT.png]

A folder is packed here, with its trace turned on, into build/run/NAME/; an executable runs as it
is, and traces only what its own scripts ask for. Either runs where it lies, so that what it writes
beside itself stays there, as it would for its user. Without a screenshot's path it runs until its
window is closed.
"""

import argparse
import math
import os
import shutil
import sys
import time
from pathlib import Path

from tests.support import expectations, win32
from tests.support.projector import Projector, compiler, quoted, screenshot
from tests.support.win32 import windows_path
from tools.lib import builder, description, pe
from tools.lib.builder import CompileError

# Without --seconds: until the example's script has answered its movie, or this long.
ANSWER_LIMIT = 5
# For the window to show, to paint and to close. A script that does not end holds it, and then the
# trace so far and a plain word are better than the tests' long patience.
STUCK_LIMIT = 20


def image_of(folder, trace_file):
    """The packed projector of `folder`, whose Initialize script first starts the trace."""
    contents = description.read_description(folder)
    # On the first line, so that the compiler counts the lines of the source as they are.
    tracing = f"Application.traceToFile({quoted(windows_path(trace_file))}); ".encode("cp1252")
    name = next((name for name in contents.scripts if name.upper() == "INITIALIZE"), "Initialize")
    source = contents.scripts.get(name, b"")
    contents.scripts[name] = tracing + (source.encode("cp1252") if isinstance(source, str) else source)
    exe = Path(os.environ["TOLVEX_BIN"], "projector.exe")
    return builder.build(contents, exe, compiler())


def is_projector(image):
    """Whether the image is a projector of ours, packed or not: it has an identity."""
    try:
        return ("TOLVEX", "ID") in pe.read_resources(image)
    except Exception:  # any fault in the format says no as well
        return False


def program_of(target, trace_file):
    """The executable to run: the target itself, or the folder packed into a folder of its own."""
    if target.is_file():
        if not is_projector(target.read_bytes()):
            raise description.DescriptionError(f"{target}: is no projector of ours")
        return target
    image = image_of(target, trace_file)
    place = Path(os.environ["TOLVEX_BIN"]).parents[1] / "run" / target.name
    shutil.rmtree(place, ignore_errors=True)
    place.mkdir(parents=True)
    (place / "projector.exe").write_bytes(image)
    return place / "projector.exe"


def files_beside(program):
    return {file: file.stat().st_mtime_ns for file in program.parent.iterdir() if file.is_file()}


def trace_lines(trace_file):
    data = trace_file.read_bytes() if trace_file.exists() else b""
    return expectations.output_lines(data[:data.rfind(b"\n") + 1])


def let_it_run(projector, seconds):
    if seconds == math.inf:
        answered = lambda: any(call.startswith("SetVariable(") for call in projector.control.calls())
        deadline = time.monotonic() + ANSWER_LIMIT
        projector.wait_until(lambda: answered() or time.monotonic() > deadline, "the start")
    else:
        deadline = time.monotonic() + seconds
        projector.wait_until(lambda: time.monotonic() > deadline, f"{seconds:g} seconds to pass")


def within_limit(projector, condition, what):
    try:
        projector.wait_until(condition, what, STUCK_LIMIT)
        return True
    except AssertionError:
        return False


def shown(projector):
    frame = projector.find_frame()
    return frame is not None and frame.is_visible()


def painted(projector):
    """Whether the movie has been drawn, and the window answers: Wine hands the pixels over when
    it next waits for a message."""
    if win32.user32("GetUpdateRect", projector.control_window, None, False):
        return False
    answer = bytearray(4)
    if not win32.user32("SendMessageTimeoutA", projector.frame, 0, 0, 0, 0, 1000, answer):
        return False
    time.sleep(0.2)
    return True


def stuck(projector, what):
    """The words for a projector that did not do `what` in time."""
    if projector.process.poll() is not None:
        return f"the projector ended, with status {projector.process.returncode}, before it could {what}"
    dialogs = [line for line in projector.report().splitlines() if line.startswith("dialog:")]
    return "\n".join([f"the projector did not {what} within {STUCK_LIMIT} s: is a script still "
                       "running?", *dialogs])


def run_and_screenshot(projector, picture, seconds, trace_file):
    """Gives what went wrong, or None."""
    if not within_limit(projector, lambda: shown(projector), "the window to show"):
        return stuck(projector, "show its window")
    let_it_run(projector, seconds)
    fault = None
    if not within_limit(projector, lambda: painted(projector), "the movie to be drawn"):
        fault = stuck(projector, "draw its movie")
    screenshot(picture)
    projector.frame.post(win32.WM_CLOSE)
    if not fault and not within_limit(projector, lambda: projector.process.poll() is not None,
                                      "the projector to end"):
        fault = stuck(projector, "close")
    print(picture)
    return fault


def main(target, picture, seconds):
    trace_file = Path(os.environ["WINEPREFIX"]).parent / "run-trace.txt"
    program = program_of(target, trace_file)
    before = files_beside(program)
    if picture:  # there is no window manager to draw the caption
        win32.write_registry(win32.HKEY_CURRENT_USER, r"Software\Wine\X11 Driver", "Decorated", "N")
    with Projector(exe=program, wait_for_start=False) as projector:
        fault = None
        if picture is None:
            projector.wait_for_exit(math.inf)
        else:
            fault = run_and_screenshot(projector, picture, seconds, trace_file)
            for line in trace_lines(trace_file):
                print(line)
        for file, stamp in files_beside(program).items():
            if before.get(file) != stamp and file != picture:
                print(f"== it wrote {file}", file=sys.stderr)
        if fault:
            sys.exit(f"error: {fault}")
        if projector.process.returncode != 0:
            sys.exit(f"error: the projector ended with status {projector.process.returncode}")
        if any(projector.temp.iterdir()):
            sys.exit("error: the projector left its temporary folder behind")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=math.inf)
    parser.add_argument("target", type=Path)
    parser.add_argument("picture", type=Path, nargs="?")
    arguments = parser.parse_args()
    try:
        main(arguments.target, arguments.picture, arguments.seconds)
    except CompileError as error:
        sys.exit(str(error))
    except (AssertionError, description.DescriptionError) as error:
        sys.exit(f"error: {error}")
