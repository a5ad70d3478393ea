"""No writable object lives outside a record: each one in the product's own object files is named
below, with the reason that it cannot belong to a record.

State belongs to the record that owns its lifetime (the engine's context, the application), so
what the linker places in .data or .bss is either made by the compiler and the runtime, or one of
the few objects that Windows forces on us, such as the one pointer that a hook procedure without a
context argument needs to find its record.

usage: namespace_state_test.py [unittest options] NM COMPILER OBJECT_LIST
"""

import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

NM = CXX = OBJECT_LIST = None

# By the name of the source file and the symbol, as c++filt writes it.
ALLOWED = {
    ("application.cpp", "tolvex::(anonymous namespace)::the_application"):
        "The application object, which CWinApp sets when it is made and clears when it ends. "
        "Window procedures, hook procedures and COM methods, which Windows calls with no context "
        "of ours, reach the application through it: the main window's end, a dialog's owner, the "
        "caption of an error's message box.",
    ("popup_window.cpp", "tolvex::(anonymous namespace)::active_hook"):
        "The menu hook's procedure has no argument for a context, nor has the menus' window "
        "procedure, which is put in front of the system's. It points to the MenuHook of the run, "
        "which sets and clears it.",
    ("print_job.cpp", "tolvex::(anonymous namespace)::waiting_dialog"):
        "A printer's abort procedure has no argument for a context. It points to the status "
        "dialog of the innermost print job, which sets and clears it.",
    ("window.cpp", "tolvex::CWnd::CreationScope::active_"):
        "A CBT hook's procedure has no argument for a context. It points to the creation scope "
        "that installed the hook, which sets and clears it.",
}

# A message map is a constant table. It is made on first use only because it names the table of
# its class's base through a call, and nothing writes to it after that.
MESSAGE_MAP = re.compile(r"::GetMessageMap\(\) const::map$")

# What the compiler makes: section symbols, and the guard variables, virtual tables, VTTs and type
# information of the Itanium names.
MADE_BY_THE_COMPILER = re.compile(r"^(\.|__ZG[VR]|__ZT[VTICS])")

WRITABLE_SECTION_TYPES = set("bBdD")


def demangled(names):
    """The names as c++filt of the same toolchain writes them. Every name in the objects of 32-bit
    Windows begins with an underscore that is not part of it."""
    filt = str(NM).removesuffix("nm") + "c++filt"
    output = subprocess.run([filt, "--no-strip-underscore"],
                            input="\n".join(name.removeprefix("_") for name in names), text=True,
                            check=True, capture_output=True).stdout
    return output.splitlines()


def writable_objects(objects):
    """(source file name, demangled symbol) for each object in .data or .bss that the compiler did
    not make."""
    symbols = []
    listing = subprocess.run([NM, "-A", *objects], text=True, check=True, capture_output=True)
    for line in listing.stdout.splitlines():
        path, _, symbol = line.rpartition(":")
        fields = symbol.split()
        if len(fields) == 3 and fields[1] in WRITABLE_SECTION_TYPES \
                and not MADE_BY_THE_COMPILER.match(fields[2]):
            symbols.append((Path(path).name.removesuffix(".obj"), fields[2]))
    names = demangled([name for _, name in symbols])
    return {(source, name) for (source, _), name in zip(symbols, names)}


def not_allowed(found):
    return sorted(entry for entry in found
                  if entry not in ALLOWED and not MESSAGE_MAP.search(entry[1]))


class ScannerTest(unittest.TestCase):
    """The scanner finds what a program would write to, and nothing that the compiler made."""

    def test_it_finds_writable_objects_and_leaves_out_the_compilers(self):
        source = """
            #include <string>
            struct Shape { virtual ~Shape(); };
            Shape::~Shape() {}
            int counter;
            static int hidden = 3;
            const int kLimit = 4;
            constexpr char kName[] = "name";
            namespace { int* pointer = &hidden; }
            void Point(int* at) { pointer = at; }
            int Next() { static int calls; return ++calls + *pointer + kLimit + kName[0]; }
            const std::string& Text() { static const std::string text(40, 'x'); return text; }
        """
        with tempfile.TemporaryDirectory() as folder:
            object_file = Path(folder, "fixture.cpp.obj")
            subprocess.run([CXX, "-O2", "-std=c++20", "-x", "c++", "-c", "-", "-o", object_file],
                           input=source, text=True, check=True)
            found = {name for _, name in writable_objects([object_file])}
        self.assertEqual(found, {"counter", "hidden", "(anonymous namespace)::pointer",
                                 "Next()::calls", "Text[abi:cxx11]()::text"})


class NamespaceStateTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        objects = Path(OBJECT_LIST).read_text().split()
        cls.found = writable_objects(objects)

    def test_every_writable_object_is_allowed(self):
        self.assertEqual(not_allowed(self.found), [])

    def test_every_allowance_is_still_needed(self):
        stale = sorted(entry for entry in ALLOWED if entry not in self.found)
        self.assertEqual(stale, [])


if __name__ == "__main__":
    *options, NM, CXX, OBJECT_LIST = sys.argv[1:]
    unittest.main(argv=sys.argv[:1] + options)
