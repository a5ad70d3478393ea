"""What a test script says it prints.

    trace(1 + 1);  // expect: 2
    throw "up";    // expect error: up

Each "expect" is one line of the trace, in order. "expect error" is a line of the text with which
the script fails; a script that has none must run to its end.
"""

import re
from pathlib import Path


def _comments(path, keyword):
    source = Path(path).read_bytes().decode("latin-1")
    return re.findall(rf"// {keyword}: ?([^\r\n]*)", source)


def expected_output(path):
    return _comments(path, "expect")


def expected_errors(path):
    return _comments(path, "expect error")


def output_lines(data):
    """The lines of a trace's bytes, however many carriage returns end them."""
    lines = data.decode("latin-1").split("\n")
    if not lines[-1]:
        lines.pop()
    return [line.rstrip("\r") for line in lines]
