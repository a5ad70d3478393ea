"""The half of tools/run-script that runs inside the sandbox.

usage: run_script.py [--seconds N] FILE

Prints each line of the trace as soon as the projector has written it. Without --seconds it waits
for the projector to end; with it, it ends the projector after N seconds.
"""

import argparse
import math
import sys
import time
from pathlib import Path

from tests.support.projector import script_projector
from tools.lib.builder import CompileError


def stream_trace(projector, seconds):
    """Prints the trace as it grows, until the projector ends or the time is up. The time counts
    from the start of the scripts, which is when the trace begins."""
    printed = 0
    projector.wait_until(lambda: projector.process.poll() is not None or projector.trace_started(),
                         "the scripts to start")
    deadline = time.monotonic() + seconds
    while True:
        ended = projector.process.poll() is not None
        lines = projector.trace()
        for line in lines[printed:]:
            sys.stdout.buffer.write(line.encode("latin-1") + b"\n")
        sys.stdout.flush()
        printed = len(lines)
        if ended or time.monotonic() > deadline:
            return ended
        time.sleep(0.05)


def main(script, seconds):
    # With a time limit the projector stays, as a real one would, for the script's timers.
    with script_projector(script.read_bytes(), quit=seconds == math.inf, cwd=Path.cwd()) as projector:
        ended = stream_trace(projector, seconds)
        if ended and projector.process.returncode != 0:
            sys.exit(f"error: the projector failed with status {projector.process.returncode}")
        # The script's last statement leaves a mark; a runtime error ends it before that.
        finished = (projector.folder / "finished").exists()
        if not finished and not ended:
            sys.exit(f"error: after {seconds:g} s the script had not reached its end: it is still "
                     "running, or a runtime error stopped it")
        if not finished:
            sys.exit("error: the script stopped before its end: a runtime error, or a call that "
                     "ended it (tools/run-script --native tells the error of an engine-only script)")
        if not ended:
            print(f"== still running after {seconds:g} s; ended it", file=sys.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=math.inf)
    parser.add_argument("file", type=Path)
    arguments = parser.parse_args()
    try:
        main(arguments.file, arguments.seconds)
    except (AssertionError, CompileError) as error:
        sys.exit(str(error))
