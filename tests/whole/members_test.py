"""Misuses every member of every class. None may crash or hang the projector."""

import unittest

from tests.support.projector import Projector
from tests.whole.classes import MAKERS, SLOW, instance_of, is_left_out, members_by_class

PRELUDE = MAKERS + """
wrong = [undefined, null, true, -1, 7, 1.5, NaN, '127.0.0.1', [], {}, nothing, Math];
"""


def use_of(member):
    """A function that uses the member of `o` with each of the values."""
    name = member.removesuffix("()")
    if name == member:
        return f"function (o, values) {{ o.{name}; for (var v in values) {{ o.{name} = v; o.{name}; }} }}"
    call = f"o.{name}" if name else "o"
    return (f"function (o, values) {{ {call}(); for (var v in values) "
            f"try {{ {call}(v); {call}(v, v, v, v, v, v, v); }} catch (error) {{}} }}")


def misuse_of(name, members):
    instance = instance_of(name)
    lines = [f"use = {use_of('()')}; use({name}, wrong);",
             f"for (var v in wrong) try {{ new {name}(v); new {name}(v, v, v); }} catch (error) {{}}"]
    for member in members:
        if is_left_out(name, member):
            continue
        lines.append(f"use = {use_of(member)};")
        if f"{name}.{member}" in SLOW:
            lines.append(f"use({instance}, []);")
        else:
            lines.append(f"use({instance}, wrong);")
            lines += [f"use({other}, [7, '127.0.0.1']);"
                      for other in (name, f"closed({instance})", f"deleted({instance})")]
    return "\n".join(lines)


class MembersTest(unittest.TestCase):
    def test_no_member_minds_its_receiver_or_its_arguments(self):
        with Projector() as projector:
            for name, members in members_by_class().items():
                with self.subTest(name):
                    projector.evaluate(PRELUDE)
                    if members:
                        self.assertEqual(projector.evaluate(f"trace({instance_of(name)} != null);"),
                                         ["true"], "there is no instance to misuse")
                    trace = projector.evaluate(misuse_of(name, members) + "trace('survived');")
                    self.assertEqual(trace[-1:], ["survived"])
                projector.fscommand("Nuvel_Quit")
            projector.close()


if __name__ == "__main__":
    unittest.main()
