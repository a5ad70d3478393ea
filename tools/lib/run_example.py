"""The half of tools/run that runs inside the sandbox.

usage: run_example.py PROJECTOR.exe [SCREENSHOT.png]
"""

import math
import sys
from pathlib import Path

from tests.support import win32
from tests.support.projector import Projector, screenshot


def main(exe, picture=None):
    if picture:  # there is no window manager to draw the caption
        win32.write_registry(win32.HKEY_CURRENT_USER, r"Software\Wine\X11 Driver", "Decorated", "N")
    with Projector(image=Path(exe).read_bytes()) as projector:
        if picture is None:
            return projector.wait_for_exit(math.inf)
        projector.wait_until(lambda: any(call.startswith("SetVariable(")
                                         for call in projector.control.calls()),
                             "the example's script to answer the movie")
        projector.wait_for_paint()
        screenshot(picture)
        projector.close()
        if any(projector.temp.iterdir()):
            sys.exit("error: the projector left its temporary folder behind")
        print(picture)


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except AssertionError as error:
        sys.exit(f"error: {error}")
