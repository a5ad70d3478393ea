"""projector.exe must load on Windows 95, and Wine would load it whatever it imported.

Windows refuses to start a program that imports a function which its libraries do not export.
windows95_exports.txt lists what Windows 95 exports, as far as the projector needs it. The toolchain
keeps that list honest where it can: its headers name every function of it, and its list of the
C runtime of that time names every function of the C runtime's part.
"""

import functools
import os
import re
import subprocess
import unittest
from collections import defaultdict
from pathlib import Path

TOOLCHAIN = "i686-w64-mingw32-"
LIST = Path(__file__).with_name("windows95_exports.txt")
HEADERS = ["winsock", "windows", "commctrl", "olectl", "shlobj", "mmsystem", "winspool"]
# That runtime has these, and the toolchain's list of its exports leaves them out.
ALSO_IN_THE_RUNTIME = {"_fileno", "_lock", "_unlock"}

# Documented as later than Windows 95, with the first Windows of each family that has it. Some are
# what the projector looks up at run time, and the others are usual mistakes.
LATER = {
    ("advapi32.dll", "RegGetValueA"): "Vista",
    ("comctl32.dll", "TaskDialog"): "Vista",
    ("gdi32.dll", "GetTextExtentExPointI"): "2000",
    ("kernel32.dll", "CreateWaitableTimerA"): "98, NT 4",
    ("kernel32.dll", "FindFirstVolumeW"): "2000",
    ("kernel32.dll", "GetDiskFreeSpaceExA"): "95 OSR2, NT 4",
    ("kernel32.dll", "GetFileAttributesExA"): "98, NT 4",
    ("kernel32.dll", "GetFileSizeEx"): "2000",
    ("kernel32.dll", "GetLongPathNameA"): "98, 2000",
    ("kernel32.dll", "GetTickCount64"): "Vista",
    ("kernel32.dll", "IsDebuggerPresent"): "98, NT 4",
    ("kernel32.dll", "SwitchToThread"): "NT 4",
    ("ole32.dll", "CoInitializeEx"): "98, NT 4",
    ("shell32.dll", "SHGetFolderPathA"): "Me, 2000",
    ("user32.dll", "AnimateWindow"): "98, 2000",
    ("user32.dll", "EndMenu"): "98, 2000",
    ("user32.dll", "GetAncestor"): "98, 2000",
    ("user32.dll", "GetMonitorInfoA"): "98, 2000",
    ("user32.dll", "MonitorFromWindow"): "98, 2000",
    ("user32.dll", "SetLayeredWindowAttributes"): "2000",
    ("user32.dll", "TrackMouseEvent"): "98, NT 4",
    ("user32.dll", "UpdateLayeredWindow"): "2000",
    ("ws2_32.dll", "WSAStartup"): "95 with Windows Sockets 2, NT 4",
}


def run(tool, *arguments, source=None):
    return subprocess.run([TOOLCHAIN + tool, *arguments], input=source, check=True,
                          stdout=subprocess.PIPE, text=True).stdout


@functools.cache
def windows95_exports():
    """Each library's set of functions."""
    exports, library = defaultdict(set), None
    for line in LIST.read_text().splitlines():
        if line.startswith("["):
            library = line.strip("[]")
        elif line and not line.startswith("#"):
            exports[library].add(line)
    return exports


@functools.cache
def declared_functions():
    source = "".join(f"#include <{header}.h>\n" for header in HEADERS)
    declarations = run("g++-win32", "-E", "-P", "-xc++", "-DWINVER=0x0400",
                       "-D_WIN32_WINNT=0x0400", "-", source=source)
    return set(re.findall(r"(\w+)\s*\(", declarations))


@functools.cache
def runtime_functions():
    library = run("g++-win32", "-print-file-name=libmsvcrt40.a").strip()
    return set(re.findall(r" I __imp__(\w+)", run("nm", library))) | ALSO_IN_THE_RUNTIME


def imports_of(program):
    """Every (library, function) of the import table."""
    for table in run("objdump", "-p", program).split("DLL Name: ")[1:]:
        library, _, *rows = table.split("\n\n")[0].splitlines()
        for row in rows:
            yield library.lower(), row.split()[2]


class ImportsTest(unittest.TestCase):
    def test_the_projector_imports_only_what_windows_95_exports(self):
        imports = list(imports_of(Path(os.environ["TOLVEX_BIN"]) / "projector.exe"))
        self.assertIn(("user32.dll", "CreateWindowExA"), imports)
        missing = [f"{function} of {library}" for library, function in imports
                   if function not in windows95_exports()[library]]
        self.assertEqual([], missing, "imports that Windows 95 lacks")

    def test_the_list_holds_no_later_function(self):
        exports = windows95_exports()
        self.assertEqual([], [entry for entry in LATER if entry[1] in exports[entry[0]]])

    def test_the_toolchain_knows_every_function_of_the_list(self):
        unknown = [(library, function) for library, functions in windows95_exports().items()
                   for function in functions
                   if function not in (runtime_functions() if library == "msvcrt.dll"
                                       else declared_functions())]
        self.assertEqual([], unknown)


if __name__ == "__main__":
    unittest.main()
