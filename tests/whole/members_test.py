"""Misuses every member of every class. None may crash or hang the projector."""

import unittest

from tests.support.projector import Projector
from tests.whole.classes import members_by_class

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

# These open a dialog, or act on the machine or beyond it, or end the trace that this test reads.
LEFT_OUT = {
    "Dialogs": "msgBox fileOpen fileSave chooseColor chooseFont browse",
    "Shell": "runAndWait open explore print emptyRecycleBin setDesktopWallpaper",
    "SysInfo": "powerOff logOff reboot shutdown displaySetting",
    "Inet": "ping mxfind isInetConnected",
    "Application": "traceToFile",
    "Printer": "print printPreview",
    "DirectX": "setDisplayMode",
    "Image": "twainSelectSource twainAcquire",
}

# These take much time whatever their arguments, so they are used once.
SLOW = {"Window.fly()", "Shortcut.save()", "Inet.getIPConfig()", "SysInfo.cpuSpeed",
        "_Clipboard_.copyBitmap_Screen()", "Image.captureScreen()", "Image.captureMovie()"}

# The only text is an address of this machine, in case it is taken for a host's name.
PRELUDE = """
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

wrong = [undefined, null, true, -1, 7, 1.5, NaN, '127.0.0.1', [], {}, nothing, Math];

function closed(object) { object.close(); object.destroy(); return object; }
function deleted(object) { var other = object; delete object; return other; }
"""


def use_of(member):
    """A function that uses the member of `o` with each of the values."""
    name = member.removesuffix("()")
    if name == member:
        return f"function (o, values) {{ o.{name}; for (var v in values) {{ o.{name} = v; o.{name}; }} }}"
    call = f"o.{name}" if name else "o"
    return (f"function (o, values) {{ {call}(); for (var v in values) "
            f"try {{ {call}(v); {call}(v, v, v, v, v, v, v); }} catch (error) {{}} }}")


def instance_of(name):
    return INSTANCES.get(name, f"new {name}()")


def misuse_of(name, members):
    instance = instance_of(name)
    lines = [f"use = {use_of('()')}; use({name}, wrong);",
             f"for (var v in wrong) try {{ new {name}(v); new {name}(v, v, v); }} catch (error) {{}}"]
    for member in members:
        if member.removesuffix("()") in LEFT_OUT.get(name, "").split():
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
