"""The half of tools/run-script that runs inside the sandbox."""

import math
import sys
from pathlib import Path

from tests.support.projector import script_projector
from tools.lib.builder import CompileError


def main(script):
    with script_projector(script.read_bytes(), cwd=Path.cwd()) as projector:
        try:
            projector.wait_for_exit(math.inf)
        finally:
            for line in projector.trace():
                sys.stdout.buffer.write(line.encode("latin-1") + b"\n")
        if not (projector.folder / "finished").exists():
            sys.exit("error: the script did not run to its end")


if __name__ == "__main__":
    try:
        main(Path(sys.argv[1]))
    except (AssertionError, CompileError) as error:
        sys.exit(str(error))
