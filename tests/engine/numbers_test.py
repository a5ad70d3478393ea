"""Numbers against Python: text read as a number, as float() reads it, and the Math functions, as
the math module computes them, on random inputs. Both run in the engine of this build."""

import math
import os
import random
import subprocess
import tempfile
import unittest
from fractions import Fraction
from pathlib import Path

from tests.support.expectations import output_lines

BIN = Path(os.environ["TOLVEX_BIN"])
NATIVE = (BIN / "nuvel").exists()
NUVEL = [BIN / "nuvel"] if NATIVE else [Path(__file__).parents[2] / "tools/wine", BIN / "nuvel.exe"]


def run(statements):
    """What the engine traces for the statements, one line each."""
    with tempfile.NamedTemporaryFile("w", suffix=".nvs", delete=False) as script:
        script.write("\n".join(statements))
    try:
        output = subprocess.run([*NUVEL, script.name], capture_output=True, check=True).stdout
    finally:
        os.unlink(script.name)
    return output_lines(output)


def exact(expression):
    """A statement that traces the number as 17 significant digits, which Python reads back."""
    return f"trace(({expression}).format('%.17g'));"


def as_float(text):
    return float(text)  # which also reads "inf" and "nan"


def digits(rng, most):
    return "".join(rng.choice("0123456789") for _ in range(rng.randint(1, most)))


def decimal_text(rng):
    """A decimal number in any of its written forms, often with more digits than 64 bits hold.

    Its whole part has no leading zero, which makes the digits octal in the language."""
    whole = (rng.choice("123456789") + digits(rng, 30)[1:] if rng.random() < 0.8 else
             rng.choice(["", "0"]))
    fraction = "." + digits(rng, 25) if rng.random() < 0.6 or not whole else ""
    if whole and fraction and rng.random() < 0.1:
        fraction = "."
    exponent = ""
    if rng.random() < 0.6:
        exponent = rng.choice("eE") + rng.choice(["", "+", "-"]) + str(rng.randint(0, 280))
    return rng.choice(["", "", "-", "+"]) + whole + fraction + exponent


class TextToNumber(unittest.TestCase):
    def test_decimal_texts_read_as_python_reads_them(self):
        rng = random.Random(19)
        texts = [decimal_text(rng) for _ in range(4000)]
        texts += ["10000000000000000000e-19", "12345678901234567890.5e-10",
                  "99999999999999999999e10", "9223372036854775808.5", "-18446744073709551616e-20"]
        # Three ways into the same conversion, each given every text in turn.
        forms = ["'{}' - 0", "Number('{}')", "parseFloat('{}')"]
        cases = [(forms[i % 3].format(text), text) for i, text in enumerate(texts)]
        traced = run(exact(expression) for expression, _ in cases)
        self.assertEqual(len(cases), len(traced))
        wrong = [(expression, line, float(text)) for (expression, text), line in zip(cases, traced)
                 if as_float(line) != float(text)]
        self.assertEqual([], wrong[:20], f"{len(wrong)} of {len(cases)} differ")


# Each function with the inputs it is tried on: small, large and, for some, huge.
def uniform(low, high):
    return lambda rng: rng.uniform(low, high)


def any_size(largest_exponent):
    return lambda rng: rng.choice([-1, 1]) * 10 ** rng.uniform(-8, largest_exponent)


UNARY = {
    "abs": (math.fabs, any_size(300)),
    "acos": (math.acos, uniform(-1, 1)),
    "asin": (math.asin, uniform(-1, 1)),
    "atan": (math.atan, any_size(300)),
    "ceil": (lambda x: float(math.ceil(x)), any_size(20)),
    "cos": (math.cos, any_size(22)),
    "exp": (math.exp, uniform(-700, 700)),
    "floor": (lambda x: float(math.floor(x)), any_size(20)),
    "log": (math.log, lambda rng: 10 ** rng.uniform(-300, 300)),
    # floor(x + 0.5), taken exactly: the sum of the two doubles would round.
    "round": (lambda x: float(math.floor(Fraction(x) + Fraction(1, 2))), any_size(17)),
    "sin": (math.sin, any_size(22)),
    "sqrt": (math.sqrt, lambda rng: 10 ** rng.uniform(-300, 300)),
    "tan": (math.tan, any_size(22)),
}
BINARY = {
    "atan2": (math.atan2, any_size(100), any_size(100)),
    "max": (max, any_size(300), any_size(300)),
    "min": (min, any_size(300), any_size(300)),
    "pow": (math.pow, lambda rng: 10 ** rng.uniform(-3, 3), uniform(-40, 40)),
}


def close(got, wanted):
    """Within two units in the last place: the C libraries round differently, but no more."""
    return got == wanted or abs(got - wanted) <= 2 * math.ulp(wanted)


class MathFunctions(unittest.TestCase):
    def check(self, name, function, argument_lists):
        statements = [exact(f"Math.{name}({', '.join(map(repr, arguments))})")
                      for arguments in argument_lists]
        traced = run(statements)
        self.assertEqual(len(statements), len(traced))
        wrong = [(arguments, line, function(*arguments))
                 for arguments, line in zip(argument_lists, traced)
                 if not close(as_float(line), function(*arguments))]
        self.assertEqual([], wrong[:10], f"{len(wrong)} of {len(statements)} differ")

    def test_each_function_gives_what_python_gives(self):
        rng = random.Random(5)
        for name, (function, draw) in UNARY.items():
            with self.subTest(name):
                self.check(name, function, [(draw(rng),) for _ in range(300)])
        for name, (function, *draws) in BINARY.items():
            with self.subTest(name):
                self.check(name, function, [tuple(draw(rng) for draw in draws)
                                            for _ in range(300)])

    def test_large_arguments_are_reduced_exactly(self):
        wanted = [math.sin(1e22), math.cos(1e22), math.sin(1e300), math.cos(2.0 ** 1000)]
        traced = run([exact("Math.sin(1e22)"), exact("Math.cos(1e22)"), exact("Math.sin(1e300)"),
                      exact("Math.cos(Math.pow(2, 1000))")])
        self.assertEqual(wanted, [float(line) for line in traced])


if __name__ == "__main__":
    unittest.main()
