"""Times DataFile.save of one array, at lengths that double. Work that grows with the data takes
twice as long at each step; work that grows with its square, four times."""

import sys

from tests.support.projector import Projector, quoted
from tests.support.win32 import windows_path

LENGTHS = [1000, 2000, 4000, 8000]
GOAL = 3  # the most that a doubling may cost, with room for the noise of a loaded machine


def main():
    with Projector() as projector:
        file = quoted(windows_path(projector.folder / "saved.ini"))
        times = []
        for length in LENGTHS:
            told = projector.evaluate(f"""
                DataFile.remove({file});
                saved = [];
                for (var i = 0; i < {length}; i++) saved[i] = "value " + i;
                var start = new Date().getTime();
                DataFile.save({file}, "saved");
                trace(new Date().getTime() - start);
                """)
            times.append(max(int(told[-1]), 1) / 1000)
            print(f"{length} values: {times[-1]:.2f} s")
    growth = max(later / earlier for earlier, later in zip(times, times[1:]))
    print(f"the most that a doubling cost: {growth:.1f} times (the goal is at most {GOAL})")
    return growth <= GOAL


sys.exit(not main())
