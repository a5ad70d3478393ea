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


def main(target, picture, seconds):
    trace_file = Path(os.environ["WINEPREFIX"]).parent / "run-trace.txt"
    program = program_of(target, trace_file)
    before = files_beside(program)
    if picture:  # there is no window manager to draw the caption
        win32.write_registry(win32.HKEY_CURRENT_USER, r"Software\Wine\X11 Driver", "Decorated", "N")
    with Projector(exe=program) as projector:
        if picture is None:
            projector.wait_for_exit(math.inf)
        else:
            let_it_run(projector, seconds)
            projector.wait_for_paint()
            screenshot(picture)
            projector.close()
            print(picture)
            for line in trace_lines(trace_file):
                print(line)
        for file, stamp in files_beside(program).items():
            if before.get(file) != stamp and file != picture:
                print(f"== it wrote {file}", file=sys.stderr)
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
