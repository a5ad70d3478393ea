"""Compares the projector's start-up with that of a program that only loads the same system
libraries and shows a window. The projector's time includes running a script for the FSCommand."""

import os
import re
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

from tests.support import flash_standin, win32
from tests.support.projector import Projector, install_control
from tools.lib import swf

BIN = Path(os.environ["TOLVEX_BIN"])
ROUNDS = 11
GOAL = 1.5


def imported_libraries(*programs):
    tables = subprocess.check_output(["i686-w64-mingw32-objdump", "-p", *programs], text=True)
    return sorted(set(re.findall(r"DLL Name: (\S+)", tables.replace(".DLL", ".dll"))))


def seconds_to_start(folder, *command):
    mark = folder / "started"
    mark.unlink(missing_ok=True)
    start = time.monotonic()
    with subprocess.Popen([win32.WINE, *command], cwd=folder, stderr=subprocess.DEVNULL) as process:
        while process.poll() is None and not mark.exists():
            time.sleep(0.002)
        elapsed = time.monotonic() - start
    if not mark.exists():
        sys.exit(f"{command[0]} did not start")
    return elapsed


def main():
    install_control()
    commands = [swf.fscommand("Nuvel_Eval", "Application.traceToFile('started');"),
                swf.fscommand("quit")]
    projector = Projector(movies={"first.swf": swf.movie(frames=[commands])}, initialize=None)
    bare = shutil.copy(BIN / "bare_window.exe", projector.folder)
    libraries = imported_libraries(BIN / "projector.exe", flash_standin.control_file())

    # In turns, so that a change in the machine's load falls on both.
    rounds = [(seconds_to_start(projector.folder, projector.exe),
               seconds_to_start(projector.folder, bare, *libraries)) for _ in range(ROUNDS)]
    ours, theirs = (statistics.median(times) for times in zip(*rounds))
    print(f"to the first FSCommand {ours:.2f} s, to a bare window {theirs:.2f} s: "
          f"{ours / theirs:.2f} times (the goal is {GOAL})")
    return ours <= GOAL * theirs


sys.exit(not main())
