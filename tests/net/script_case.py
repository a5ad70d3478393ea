"""A test that runs scripts in the projector, with a scratch folder that both sides can reach."""
import tempfile
import textwrap
import unittest
from pathlib import Path

from tests.support import projector, win32


class ScriptCase(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def path(self, name):
        """The scratch file's path, as a string in a script."""
        return projector.quoted(win32.windows_path(self.folder / name))

    def write(self, name, data):
        (self.folder / name).write_bytes(data)
        return self.path(name)

    def read(self, name):
        return (self.folder / name).read_bytes()

    def run_script(self, source):
        run = projector.run_script(source)
        self.assertTrue(run.finished, f"the script stopped after tracing {run.trace}")
        return run.trace

    def expect(self, source, lines):
        self.assertEqual(self.run_script(source), textwrap.dedent(lines).strip().splitlines())
