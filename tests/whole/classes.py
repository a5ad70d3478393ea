"""The projector's script classes, as its own member tables list them, and how the suites that use
every member get an instance of each."""

import os
import subprocess
from dataclasses import dataclass
from pathlib import Path

from tests.support import win32


@dataclass
class ScriptClass:
    name: str
    members: list  # a method's name ends in "()"
    static: set  # the members that need no instance
    can_construct: bool
    can_call: bool


def script_classes():
    """In the order of registration. A function has no members."""
    listing = subprocess.check_output([win32.WINE, Path(os.environ["TOLVEX_BIN"], "list_members.exe")],
                                      text=True)
    for name, *words in map(str.split, listing.splitlines()):
        members = [word.removeprefix("@") for word in words if not word.startswith("+")]
        static = {word.removeprefix("@") for word in words if word.startswith("@")}
        yield ScriptClass(name, members, static, "+new" in words, "+call" in words)


def members_by_class():
    return {script_class.name: script_class.members for script_class in script_classes()}


# How to get an instance, where `new Name()` does not do. One call may end or change it.
INSTANCES = {
    "Math": "Math",
    "RegExp": "new RegExp('(1)', 'g')",
    "Array": "[3, 'a', [1]]",
    "Function": "nothing",
    "String": "Object('1.2')",
    "Folder": "new Folder('scratch')",
    "Drive": "new Drive('c:')",
    "ActiveXObject": "new ActiveXObject('Scripting.Dictionary')",
    "Enumerator": "new Enumerator(new ActiveXObject('Scripting.Dictionary'))",
    "RegKey": r"RegKey.create('HKCU\\Software\\Scratch')",
    "Ini": r"new Ini('.\\scratch.ini')",
    "Shortcut": "new Shortcut('scratch.lnk')",
    "URLShortcut": "new URLShortcut('scratch.url')",
    "ActiveXControl": "createControl('ShockwaveFlash.ShockwaveFlash')",
    "Window": "Window.create('STATIC')",
    "MovieClip": "FlashPlayer._root",
    "IPConfig": "Inet.getIPConfig()",
    "Socket": "openSocket()",
    "Image": "Image.captureScreen(0, 0, 9, 9)",
    "Joystick": "joystick()",
    "_SOund_Playback_": "Sound().playback",
    "_SOund_Recording_": "Sound().recording",
    "DllParam": "new DllParam(4, 1)",
    "DllFunction": "dllFunction()",
    "DiskInfo": "disk()",
}


def instance_of(name):
    return INSTANCES.get(name, f"new {name}()")


# These open a dialog, or act on the machine or beyond it, or end the trace that the suites read,
# whatever they are given.
ALWAYS_LEFT_OUT = {
    "Dialogs": "msgBox fileOpen fileSave chooseColor chooseFont browse",
    "Shell": "emptyRecycleBin",
    "SysInfo": "powerOff logOff reboot shutdown displaySetting",
    "Inet": "ping mxfind isInetConnected",
    "Application": "traceToFile",
    "Printer": "print printPreview",
    "DirectX": "setDisplayMode",
    "Image": "twainSelectSource twainAcquire",
}


# These take much time whatever their arguments.
SLOW = {"Window.fly()", "Shortcut.save()", "Inet.getIPConfig()", "SysInfo.cpuSpeed",
        "_Clipboard_.copyBitmap_Screen()", "Image.captureScreen()", "Image.captureMovie()"}


# These do so too, but only with texts that fit: with none of them they must do nothing.
LEFT_OUT_BUT_FOR_UNFIT_TEXTS = {"Shell": "runAndWait open explore print setDesktopWallpaper"}


def is_always_left_out(name, member):
    return member.removesuffix("()") in ALWAYS_LEFT_OUT.get(name, "").split()


def is_left_out(name, member):
    return (is_always_left_out(name, member) or
            member.removesuffix("()") in LEFT_OUT_BUT_FOR_UNFIT_TEXTS.get(name, "").split())


# The functions that INSTANCES use. The only text is an address of this machine, in case it is
# taken for a host's name.
MAKERS = """
function nothing() {}
function openSocket() { var s = new Socket(); s.create(0, $SOCK_DGRAM, 63, '127.0.0.1'); return s; }
function dllFunction() { Dll.registerFunction('kernel32', 'GetVersion'); return GetVersion; }
function built(file) { return 'Z:' + Shell.getEnvironmentVariable('TOLVEX_BIN') + '/' + file; }
function joystick() {
  ActiveXObject.register(built('joystick_standin.dll'));
  return new Joystick('{0000000A-000B-000C-0102-030405060708}');
}
function disk() {
  Dll.registerFunction(built('system_probe.dll'), 'Intercept');
  Intercept();
  return new DiskInfo(1);
}
function closed(object) { object.close(); object.destroy(); return object; }
function deleted(object) { var other = object; delete object; return other; }
"""
