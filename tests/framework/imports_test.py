"""projector.exe must load on Windows XP, and Wine would load it whatever it imported.

The compiler's own libraries import functions too, so compiling for XP does not settle this. Two
things of the toolchain stand in for an XP machine: what its headers declare when told to aim at
XP, and the exports of the C runtime of XP's year, msvcr70.
"""

import functools
import os
import re
import subprocess
import unittest
from pathlib import Path

TOOLCHAIN = "i686-w64-mingw32-"

XP_LIBRARIES = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
    "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "version.dll",
    "winmm.dll", "winspool.drv", "ws2_32.dll",
}
HEADERS = ["winsock2", "windows", "commctrl", "olectl", "shlobj", "shlwapi", "ws2tcpip"]

# The headers declare these for every version, though they came after XP.
DECLARED_TOO_EARLY = re.compile(
    r"Reg(GetValue|DeleteTree|CopyTree|SetKeyValue|DeleteKeyValue|DeleteKeyEx)[AW]|Fls[A-Z].*"
    r"|.*Wow64(Fs)?.*Redirection|GetThreadId|inet_(ntop|pton)|Inet(Ntop|Pton)W")
# XP has these, and the toolchain's list for msvcr70 leaves them out.
ALSO_IN_XP_RUNTIME = {"_fileno"}


def run(tool, *arguments, source=None):
    return subprocess.run([TOOLCHAIN + tool, *arguments], input=source, check=True,
                          stdout=subprocess.PIPE, text=True).stdout


@functools.cache
def system_functions():
    source = "".join(f"#include <{header}.h>\n" for header in HEADERS)
    declarations = run("g++-win32", "-E", "-P", "-xc++", "-D_WIN32_WINNT=0x0501", "-", source=source)
    names = re.findall(r"(\w+)\s*\(", declarations)
    return {name for name in names if not DECLARED_TOO_EARLY.fullmatch(name)}


@functools.cache
def runtime_functions():
    library = run("g++-win32", "-print-file-name=libmsvcr70.a").strip()
    return set(re.findall(r" I __imp__(\w+)", run("nm", library))) | ALSO_IN_XP_RUNTIME


def xp_has(library, function):
    if library not in XP_LIBRARIES:
        return False
    return function in (runtime_functions() if library == "msvcrt.dll" else system_functions())


def imports_of(program):
    """Every (library, function) of the import table."""
    for table in run("objdump", "-p", program).split("DLL Name: ")[1:]:
        library, _, *rows = table.split("\n\n")[0].splitlines()
        for row in rows:
            yield library.lower(), row.split()[2]


class ImportsTest(unittest.TestCase):
    def test_the_projector_imports_only_what_xp_has(self):
        imports = list(imports_of(Path(os.environ["TOLVEX_BIN"]) / "projector.exe"))
        self.assertIn(("user32.dll", "CreateWindowExA"), imports)
        self.assertEqual([entry for entry in imports if not xp_has(*entry)], [])

    def test_later_functions_are_recognised(self):
        later = [
            ("advapi32.dll", "RegGetValueA"),
            ("bcrypt.dll", "BCryptGenRandom"),
            ("comctl32.dll", "TaskDialog"),
            ("kernel32.dll", "AcquireSRWLockExclusive"),
            ("kernel32.dll", "GetTickCount64"),
            ("kernel32.dll", "InitializeConditionVariable"),
            ("msvcrt.dll", "_localtime32"),
            ("msvcrt.dll", "rand_s"),
            ("shell32.dll", "SHGetKnownFolderPath"),
            ("user32.dll", "SetProcessDPIAware"),
            ("ws2_32.dll", "inet_ntop"),
        ]
        self.assertEqual([entry for entry in later if xp_has(*entry)], [])


if __name__ == "__main__":
    unittest.main()
