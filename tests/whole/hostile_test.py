"""Gives every member of every class what a hostile script would: texts longer than any buffer,
texts with a NUL inside, numbers out of every range, objects where texts belong, and nothing at all.
The projector must survive each call, and the members that hand texts to the system must answer as
they do when the system fails."""

import unittest

from tests.objects.system.device_servers import print_server, sound_server
from tests.support import win32
from tests.support.projector import Projector, quoted
from tests.whole.classes import (MAKERS, SLOW, instance_of, is_always_left_out, is_left_out,
                                 script_classes)

VALUES = MAKERS + """
function repeated(length) {
  var text = "A";
  while (text.length * 2 <= length) text += text;
  return text + text.substring(0, length - text.length);
}
function shown(value) {
  if (value === null) return "null";
  return value === undefined ? "undefined" : "" + value;
}
nul = "a" + String.fromCharCode(0) + "b";
// No path fits one of these.
long_texts = [repeated(260), repeated(520), repeated(1000), repeated(33000), repeated(1000000)];
hostile = ["", nul].concat(long_texts).concat(
    [-1, -2147483649, 2147483648, 4294967296, 9223372036854775807, 1e300, -1e300, 0.5, -0.5,
     40000, 65547, NaN, Infinity, {}, [1, 2], nothing, Math]);
"""

# A number is the time that this takes, so it is given only texts.
TAKES_ITS_TIME = {"Window.fly2()"}

# What makes the object use what its properties were given.
EXERCISE = {
    "MCI": "o.command = 'open'; o.command = 'play'; o.command = 'save'; o.command = 'close';",
    "Shortcut": "o.save();",
    "URLShortcut": "o.save();",
}

# A Printer with a page to draw on exists only while a job runs.
IN_A_JOB = {"Printer": "page"}
JOB = """
Printer.onPreparePrinting = function () { this.pageCount = 1; this.silent = true; };
Printer.onPrint = function () { page = this; %s };
Printer.print();
"""

FILLERS = ['"a"', "1"]
MOST_ARGUMENTS = 6


def calls_of(call, alone=False):
    """No arguments; then each value alone, and unless `alone` in each place among ordinary
    arguments."""
    forms = [f"{call}(v)"]
    for filler in [] if alone else FILLERS:
        for place in range(MOST_ARGUMENTS):
            arguments = [filler] * MOST_ARGUMENTS
            arguments[place] = "v"
            forms.append(f"{call}({', '.join(arguments)})")
    tries = " ".join(f"try {{ {form}; }} catch (error) {{}}" for form in forms)
    return f"try {{ {call}(); }} catch (error) {{}} for (var v in values) {{ {tries} }}"


def use_of(class_name, member):
    """A function that uses the member of `o` with each of the values."""
    name = member.removesuffix("()")
    if name != member:
        alone = f"{class_name}.{member}" in SLOW
        return f"function (o, values) {{ {calls_of(f'o.{name}', alone)} }}"
    exercise = EXERCISE.get(class_name, "")
    return (f"function (o, values) {{ for (var v in values) "
            f"try {{ o.{name} = v; o.{name}; {exercise} }} catch (error) {{}} }}")


def sweep_of(script_class):
    """Pieces of script, each named by what it uses."""
    name = script_class.name
    instance = IN_A_JOB.get(name, instance_of(name))
    if script_class.can_call:
        yield f"{name}()", f"use = function (values) {{ {calls_of(name)} }}; use(hostile);"
    if script_class.can_construct:
        yield f"new {name}()", f"use = function (values) {{ {calls_of(f'new {name}')} }}; use(hostile);"
    job = []
    for member in script_class.members:
        if is_always_left_out(name, member):
            continue
        limited = is_left_out(name, member) or f"{name}.{member}" in TAKES_ITS_TIME | SLOW
        values = "long_texts" if limited else "hostile"
        source = f"use = {use_of(name, member)}; use({instance}, {values});"
        if member in script_class.static:
            source += f" use({name}, {values});"
        if name in IN_A_JOB:
            job.append(f"trace({quoted(f'@ {name}.{member}')}); {source}")
        else:
            yield f"{name}.{member}", source
    if job:
        yield f"{name} in a job", JOB % " ".join(job)


def restart(projector):
    if projector.process.poll() is None:
        projector.process.kill()
        projector.process.wait()
    projector.start()
    projector.evaluate(VALUES)


def setUpModule():
    unittest.enterModuleContext(print_server("Hostile"))
    unittest.enterModuleContext(sound_server())


class SweepTest(unittest.TestCase):
    def test_no_member_is_ended_by_its_arguments(self):
        faults = []
        projector = self.enterContext(Projector())
        projector.evaluate(VALUES)
        for script_class in script_classes():
            if script_class.name in IN_A_JOB:  # whose first job could find a window left disabled
                restart(projector)
            for label, source in sweep_of(script_class):
                try:
                    projector.evaluate(source)
                except AssertionError as error:
                    lines = str(error).splitlines()
                    seen = [line for line in lines if line.startswith(("dialog:", "wine: Unhandled"))]
                    last = [line for line in projector.trace() if line.startswith("@ ")][-1:]
                    faults.append(f"{label}: {' '.join(last + lines[:2] + seen)}")
                    restart(projector)
        self.assertEqual(faults, [])


MCIERR_UNRECOGNIZED_COMMAND, MCIERR_FILENAME_REQUIRED = 256 + 5, 256 + 48
MCIERR_DEVICE_NOT_INSTALLED, MCIERR_DEVICE_LENGTH = 256 + 50, 256 + 54


def mci_error_text(code):
    text = bytearray(256)
    win32.call("winmm", "mciGetErrorStringA", code, text, len(text))
    return win32.text_of(text)


# What each member answers for every text that is no path that the system takes: one of 260
# characters or more (MAX_PATH, with the NUL), or with a NUL inside.
FOR_PATHS = """
unfit = [repeated(260), repeated(520), repeated(1000), repeated(33000), repeated(1000000), nul];
shot = Image.captureScreen(0, 0, 9, 9);
"""
PATH_FAILURES = [
    ("Shell.findExecutable(t)", "null"),
    ("Shell.getFileVersionInfo(t)", "null"),
    ("Shell.setDesktopWallpaper(t)", "false"),
    ("new Ini(t).getString('a', 'b')", "key not found"),
    ("new Ini(t).getInt('a', 'b')", "0"),
    ("new Ini(t).getSection('a').length", "0"),
    ("new Ini(t).getSectionNames().length", "0"),
    ("new Ini(t).writeString('a', 'b', 'c')", "false"),
    ("DataFile.load(t)", "false"),
    ("DataFile.save(t, 'unfit')", "false"),
    ("new Shortcut(t)", "null"),
    ("new URLShortcut(t)", "null"),
    ("new Folder(t)", "null"),
    ("new FileStream(t, 'w')", "null"),
    ("Dll.registerFunction('kernel32' + t.substring(1), 'GetVersion')", "false"),
    ("new StringStream().saveToFile(t)", "false"),
    ("new Folder('.').copy(t)", "false"),
    ("shot.save(t + '.bmp')", "false"),
    ("Image.load(t + '.bmp')", "null"),
    ("opened(withFile(t))", f"true {mci_error_text(MCIERR_FILENAME_REQUIRED)} 0"),
]

# The same for texts longer than a counted string of the system holds (32,767 characters, with the
# NUL), or with a NUL inside. An MCI device type fits 79 characters.
FOR_TEXTS = """
unfit = [repeated(32767), repeated(33000), repeated(1000000), nul];
function opened(device) {
  device.command = "open";
  return [device.error, device.errorMsg, device.deviceID].join(" ");
}
function withType(text) { var device = new MCI(); device.deviceType = text; return device; }
function withAlias(text) { var device = new MCI(); device.alias = text; return device; }
function withFile(text) { var device = new MCI(); device.fileName = text; return device; }
function profiled(section) { writeProfile(section, "e", "v"); return readProfile(section, "e"); }
ini = new Ini(".\\\\unfit.ini");
function written(section, key, value) {
  ini.writeString(section, key, value);
  return ini.getSectionNames().length;
}
"""
TEXT_FAILURES = [
    ("Shell.getEnvironmentVariable(t)", "null"),
    ("Shell.expandEnvironmentStrings(t)", "null"),
    ("Shell.setEnvironmentVariable('a', t)", "false"),
    ("Shell.setEnvironmentVariable(t, 'a')", "false"),
    ("Shell.delEnvironmentVariable(t)", "false"),
    ("ini.getString(t, 'a')", "undefined"),
    ("ini.getString('a', t)", "undefined"),
    ("ini.getInt(t, 'a')", "undefined"),
    ("ini.getSection(t)", "undefined"),
    ("written(t, 'a', 'b')", "0"),
    ("written('a', t, 'b')", "0"),
    ("written('a', 'b', t)", "0"),
    ("RegKey.create('HKCU\\\\Software\\\\' + t)", "null"),
    ("profiled(t)", "undefined"),
    ("opened(withType(t))", f"true {mci_error_text(MCIERR_DEVICE_LENGTH)} 0"),
    ("opened(withType(t.substring(0, 80)))", f"true {mci_error_text(MCIERR_DEVICE_LENGTH)} 0"),
    ("opened(withAlias(t))", f"true {mci_error_text(MCIERR_DEVICE_LENGTH)} 0"),
]


class FailureTest(unittest.TestCase):
    def assertAnswers(self, prelude, cases):
        with Projector() as projector:
            count, = projector.evaluate(VALUES + prelude + "trace(unfit.length);")
            for expression, expected in cases:
                with self.subTest(expression):
                    answers = projector.evaluate(f"for (var t in unfit) trace(shown({expression}));")
                    self.assertEqual(answers, [expected] * int(count))

    def test_a_path_that_does_not_fit_gives_the_members_failure(self):
        self.assertAnswers(FOR_TEXTS + FOR_PATHS, PATH_FAILURES)

    def test_a_text_that_does_not_fit_gives_the_members_failure(self):
        self.assertAnswers(FOR_TEXTS, TEXT_FAILURES)


    def test_what_just_fits_is_used_whole(self):
        # Arguments are evaluated from the last, so each call that changes something has its line.
        folder = win32.host_path("C:\\" + "A" * 85 + "\\" + "A" * 85)
        folder.mkdir(parents=True)
        sections = f"[{'A' * 40000}]\r\ntype=string\r\nvalue=x\r\n[later]\r\ntype=string\r\nvalue=y\r\n"
        with Projector(files={"long.ini": sections}) as projector:
            self.assertEqual(projector.evaluate(VALUES + FOR_TEXTS + r"""
                path = "C:\\" + repeated(85) + "\\" + repeated(85) + "\\" + repeated(80) + ".ini";
                near = new Ini(path);
                near.writeString("s", "k", repeated(32766));
                near.writeString("s", repeated(32766), "v");
                trace(path.length, " ", near.getString("s", "k").length, " ",
                      near.getString("s", repeated(32766)));

                set = Shell.setEnvironmentVariable("V", repeated(32764));
                trace(set, " ", Shell.getEnvironmentVariable("V").length, " ",
                      Shell.expandEnvironmentStrings("%V%").length, " ",
                      shown(Shell.expandEnvironmentStrings("%V%%V%")));
                set = Shell.setEnvironmentVariable("V", repeated(32765));
                trace(set, " ", Shell.getEnvironmentVariable("V").length);

                kept = repeated(32766);
                saved = DataFile.save(".\\data.ini", "kept");
                unkept = repeated(32767);
                unsaved = DataFile.save(".\\data.ini", "unkept");
                kept = unkept = 0;
                loaded = DataFile.load(".\\data.ini");
                trace(saved, " ", unsaved, " ", loaded, " ", kept.length, " ", unkept);
                loaded = DataFile.load(".\\long.ini");
                trace(loaded, " ", later, " ", new Ini(".\\long.ini").getSectionNames()[0].length);

                trace(opened(withType(repeated(79))));
                trace(MCI.sendCmdString("close all" + nul.substring(1)));"""), [
                    "259 32766 v",
                    "true 32764 32764 null",
                    "false 32764",
                    "true false true 32766 0",
                    "true y 40000",
                    f"true {mci_error_text(MCIERR_DEVICE_NOT_INSTALLED)} 0",
                    mci_error_text(MCIERR_UNRECOGNIZED_COMMAND)])


if __name__ == "__main__":
    unittest.main()
