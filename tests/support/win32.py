"""The sandbox's Windows, as a test sees it: any exported function, and windows and menus.

    win32.call("user32", "GetWindowRect", handle, rect := bytearray(16))

The calls are made by a process of their own, which starts with the first one.
"""

import atexit
import functools
import itertools
import os
import struct
import subprocess
from collections import namedtuple
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
WINE = ROOT / "tools/wine"

HKEY_CLASSES_ROOT = 0x80000000
HKEY_CURRENT_USER = 0x80000001
HKEY_LOCAL_MACHINE = 0x80000002
REG_SZ = 1
REG_EXPAND_SZ = 2
REG_BINARY = 3
REG_DWORD = 4

WM_CLOSE = 0x10
WM_GETTEXT = 0x0D
WM_COMMAND = 0x111
WM_SYSCOMMAND = 0x112

GW_HWNDNEXT = 2
GW_CHILD = 5
SMTO_NORMAL = 0
WH_CALLWNDPROC = 4

# As in menu_reader.cpp.
DESCRIBE_MENU = 0xBE00
SHOWN_POPUP, SYSTEM_MENU, MENU_BAR = range(3)

DIALOG_CLASS = "#32770"
MENU_CLASS = "#32768"
SEND_LIMIT_MS = 60_000

# `text` is "-" for a separator, and `items` is None unless the item opens a menu.
MenuItem = namedtuple("MenuItem", "text id state items")


def windows_path(path):
    return "Z:" + str(Path(path).absolute()).replace("/", "\\")


def host_path(path):
    """Where a file with a Windows path on drive C: or Z: is."""
    drive = Path(os.environ["WINEPREFIX"], "drive_c") if path[0] in "Cc" else Path("/")
    return drive / path[3:].replace("\\", "/")


@functools.cache
def _server():
    process = subprocess.Popen([WINE, Path(os.environ["TOLVEX_BIN"], "win32_server.exe")],
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    atexit.register(process.communicate)
    return process


def call(library, function, *arguments):
    """Gives the signed result. A text or bytes is passed as a pointer, and a bytearray is also
    filled with what the function left in it."""
    words, buffers = [], []
    for argument in arguments:
        if isinstance(argument, str):
            argument = argument.encode("cp1252") + b"\0"
        if isinstance(argument, (bytes, bytearray)):
            buffers.append(argument)
            words.append("x" + argument.hex())
        else:
            words.append(str(int(argument or 0)))
    print(library, function, *words, file=_server().stdin, flush=True)
    result, *contents = _server().stdout.readline().split()
    if result == "missing":
        raise LookupError(f"{library} has no {function}")
    for buffer, content in zip(buffers, contents):
        if isinstance(buffer, bytearray):
            buffer[:] = bytes.fromhex(content[1:])
    return int(result)


user32 = functools.partial(call, "user32")


def text_of(buffer):
    return buffer.split(b"\0")[0].decode("cp1252")


def read_registry(root, key, name=""):
    """The bytes of a value, or None."""
    data, size = bytearray(16384), bytearray(struct.pack("<I", 16384))
    if call("shlwapi", "SHGetValueA", root, key, name, None, data, size) != 0:
        return None
    return bytes(data[:int.from_bytes(size, "little")])


def write_registry(root, key, name, value, kind=None):
    """`value` is a text or bytes, stored as REG_SZ or REG_BINARY unless `kind` says otherwise."""
    size = len(value) + 1 if isinstance(value, str) else len(value)
    kind = kind or (REG_SZ if isinstance(value, str) else REG_BINARY)
    if call("shlwapi", "SHSetValueA", root, key, name, kind, value, size) != 0:
        raise OSError(f"cannot write {key}\\{name}")


def delete_registry_key(root, key):
    call("shlwapi", "SHDeleteKeyA", root, key)


def delete_registry_value(root, key, name):
    call("shlwapi", "SHDeleteValueA", root, key, name)


def load_library(name):
    """One of the build's DLLs, loaded into the process that makes the calls."""
    return call("kernel32", "LoadLibraryA", windows_path(Path(os.environ["TOLVEX_BIN"], name)))


def _parse_menu(lines, count=None):
    for line in itertools.islice(lines, count):
        command, state, inner, text = line.split(" ", 3)
        items = None if int(inner) < 0 else list(_parse_menu(lines, int(inner)))
        yield MenuItem(text or "-", int(command), int(state), items)


@dataclass(frozen=True)
class Window:
    """Rectangles are (left, top, right, bottom), on the screen."""

    handle: int

    def __int__(self):
        return self.handle

    def exists(self):
        return user32("IsWindow", self) != 0

    def is_visible(self):
        return user32("IsWindowVisible", self) != 0

    def class_name(self):
        user32("GetClassNameA", self, name := bytearray(64), 64)
        return text_of(name)

    def text(self):
        text = bytearray(1024)
        self.send(WM_GETTEXT, len(text), text)
        return text_of(text)

    def style(self):
        return user32("GetWindowLongA", self, -16) & 0xFFFFFFFF

    def extended_style(self):
        return user32("GetWindowLongA", self, -20) & 0xFFFFFFFF

    def rect(self):
        user32("GetWindowRect", self, rect := bytearray(16))
        return struct.unpack("<4i", rect)

    def client_rect(self):
        user32("GetClientRect", self, rect := bytearray(16))
        user32("MapWindowPoints", self, None, rect, 2)
        return struct.unpack("<4i", rect)

    def client_size(self):
        left, top, right, bottom = self.client_rect()
        return right - left, bottom - top

    def region(self):
        """The rectangles of the window's shape, from its own corner; None when it has no shape."""
        region = call("gdi32", "CreateRectRgn", 0, 0, 0, 0)
        if not user32("GetWindowRgn", self, region):
            return None
        data = bytearray(call("gdi32", "GetRegionData", region, 0, None))
        call("gdi32", "GetRegionData", region, len(data), data)
        return list(struct.iter_unpack("<4i", data[32:]))

    def child(self, control_id):
        handle = user32("GetDlgItem", self, control_id)
        return Window(handle) if handle else None

    def children(self):
        found = []
        handle = user32("GetWindow", self, GW_CHILD)
        while handle:
            found.append(Window(handle))
            handle = user32("GetWindow", handle, GW_HWNDNEXT)
        return found

    def menu_items(self, which=SHOWN_POPUP):
        """Of the menu that this window of MENU_CLASS shows, or of its SYSTEM_MENU or MENU_BAR."""
        reader = load_library("menu_reader.dll")
        hook = user32("SetWindowsHookExA", WH_CALLWNDPROC,
                      call("kernel32", "GetProcAddress", reader, "MenuHook"), reader,
                      user32("GetWindowThreadProcessId", self, None))
        self.send(DESCRIBE_MENU, which)
        user32("UnhookWindowsHookEx", hook)
        answer = host_path(r"C:\menu.txt")
        lines = answer.read_text("cp1252").splitlines()
        answer.unlink()
        return list(_parse_menu(iter(lines)))

    def send(self, message, wparam=0, lparam=0):
        result = bytearray(4)
        user32("SendMessageTimeoutA", self, message, wparam, lparam, SMTO_NORMAL,
               SEND_LIMIT_MS, result)
        return int.from_bytes(result, "little", signed=True)

    def post(self, message, wparam=0, lparam=0):
        user32("PostMessageA", self, message, wparam, lparam)


def top_windows(class_name=None):
    """The visible top-level windows of a class; without one, all top-level windows."""
    if class_name is None:
        return Window(user32("GetDesktopWindow")).children()
    found, handle = [], 0
    while handle := user32("FindWindowExA", None, handle, class_name, None):
        found.append(Window(handle))
    return [window for window in found if window.is_visible()]
