"""DirectX and Joystick: Wine's own DirectDraw, and the stand-in for DirectInput. And the other
device classes on a machine like this one, which has neither a printer nor a sound card."""

import os
import shutil
import unittest
from pathlib import Path

from tests.support import win32
from tests.support.projector import Projector

STICK = "{0000000A-000B-000C-0102-030405060708}"
PAD = "{0000000D-000B-000C-0102-030405060708}"
DIRECT_DRAW_KEY = r"CLSID\{D7B70EE0-4340-11CF-B063-0020AFC2CD35}\InprocServer32"
DIRECT_INPUT_KEY = r"CLSID\{25E609E0-B259-11CF-BFC7-444553540000}\InprocServer32"

LISTEN = """
    function listen(stick) {
      stick.onLeft = function() { seen += "left "; };
      stick.onRight = function() { seen += "right "; };
      stick.onUp = function() { seen += "up "; };
      stick.onDown = function() { seen += "down "; };
      stick.onPress = function(button) { seen += button + " "; };
      stick.onPress = 5;
      return stick;
    }"""


class DeviceTest(unittest.TestCase):
    def put_back_afterwards(self, key):
        server = win32.text_of(win32.read_registry(win32.HKEY_CLASSES_ROOT, key))
        self.addCleanup(win32.write_registry, win32.HKEY_CLASSES_ROOT, key, "", server)


class BareMachineTest(DeviceTest):
    def test_a_display_with_one_mode_refuses_the_others(self):
        with Projector() as projector:
            self.assertEqual(projector.evaluate("""
                trace(new DirectX(), " ", DirectX.restore(), " ", DirectX.canSetDisplayMode());
                trace(DirectX.setDisplayMode(1024, 768), " ", DirectX.setDisplayMode(1024, 768, "32"));
                trace(DirectX.setDisplayMode(640, 480, 32), " ", DirectX.restore());
                trace(DirectX.setDisplayMode(1024, 768, 32), " ", DirectX.joysticks.length);"""),
                ["[object DirectX] true true", "false false", "false true", "true 0"])
            projector.close()

    def test_a_mode_lasts_until_it_is_restored_or_the_engine_ends(self):
        # A desktop in a window has several modes. The test cannot see the windows on it.
        explorer = win32.HKEY_CURRENT_USER, r"Software\Wine\AppDefaults\projector.exe\Explorer"
        self.addCleanup(win32.delete_registry_key, *explorer)
        win32.write_registry(*explorer, "Desktop", "modes")
        win32.write_registry(win32.HKEY_CURRENT_USER, r"Software\Wine\Explorer\Desktops", "modes", "800x600")
        width = "trace(SysInfo.displaySetting.pelsWidth);"
        change = "trace(DirectX.setDisplayMode(640, 480, 32));" + width
        with Projector(wait_for_start=False) as projector:
            self.assertEqual(projector.evaluate(change + "DirectX.restore();" + width + change),
                             ["true", "640", "800", "true", "640"])
            projector.fscommand("Nuvel_Quit")
            self.assertEqual(projector.evaluate(width), ["800"])
            projector.fscommand("quit")
            projector.wait_for_exit()

    def test_without_directx_everything_fails_quietly(self):
        for key in DIRECT_DRAW_KEY, DIRECT_INPUT_KEY:
            self.put_back_afterwards(key)
            win32.write_registry(win32.HKEY_CLASSES_ROOT, key, "", "missing.dll")
        with Projector() as projector:
            self.assertEqual(projector.evaluate(f"""
                trace(DirectX.canSetDisplayMode(), " ", DirectX.setDisplayMode(1024, 768, 32), " ",
                      DirectX.joysticks.length, " ", DirectX.acquireJoystick("{STICK}") === null);"""),
                ["false false 0 true"])

    def test_without_a_printer_no_job_begins_and_no_preview_stays(self):
        with Projector() as projector:
            self.assertEqual(projector.evaluate("""
                Printer.onPreparePrinting = function() { this.silent = true; trace("prepare"); };
                Printer.onBeginPrinting = Printer.onEndPrinting = function() { trace("job"); };
                Printer.printerIndex = 0;
                trace(Printer.printers.length, Printer.printerIndex, Printer.orientation,
                      Printer.paperSize, Printer.copies, " ", Sound().mixerName);"""),
                ["0-1false00 undefined"])
            projector.fscommand("Nuvel_Eval", "Printer.print(); Printer.printPreview(); trace('over');")
            for _ in "print", "preview":
                self.assertIn("install a printer", projector.answer_message_box().text)
            self.assertEqual(projector.answer_message_box().text, "The command could not be carried out.")
            projector.wait_for_trace("over")
            self.assertEqual(projector.trace()[-3:], ["prepare", "prepare", "over"])
            self.assertTrue(projector.frame.is_visible())
            projector.close()


class JoystickTest(DeviceTest):
    def setUp(self):
        self.put_back_afterwards(DIRECT_INPUT_KEY)
        shutil.copy(Path(os.environ["TOLVEX_BIN"], "joystick_standin.dll"), win32.host_path("C:\\"))
        self.assertEqual(win32.call(r"C:\joystick_standin.dll", "DllRegisterServer"), 0)
        self.projector = self.enterContext(Projector(initialize=LISTEN))

    def evaluate(self, situation, source):
        (self.projector.folder / "joystick.txt").write_text(situation)
        return self.projector.evaluate(source)

    def read(self, situation):
        return self.evaluate(situation, "seen = ''; stick.read(); trace(seen);")[0].strip()

    def take_log(self):
        log = self.projector.folder / "joystick.log"
        lines = log.read_text().splitlines()
        log.unlink()
        return lines

    def test_listing_opening_and_letting_go(self):
        self.assertEqual(self.evaluate("", """
            all = DirectX.joysticks;
            trace(all.length, " ", all[0].name, " ", all[0].guid, " ", all[1].guid);
            stick = DirectX.acquireJoystick(all[0].guid);
            trace(stick, " ", stick.buttons, " ", stick.range.xMin, " ", stick.range.xMax, " ", stick.deadzone);
            trace(Joystick() === null, new Joystick("stick") === null,
                  Joystick("{0000000E-000B-000C-0102-030405060708}") === null);
            delete stick;"""), [
                f"2 Stand-in stick {STICK} {PAD}",
                "[object Joystick] Trigger,Thumb,Base -10000 10000 2000", "truetruetrue"])
        self.assertEqual(self.take_log(), [
            "format 80", "property 1: 16", "property 2: 0", "range -10000 10000", "property 5: 2000",
            "property 6: 9500", "property 9: 0", "level 9", "acquired", "unacquired", "released"])

        self.assertEqual(self.evaluate("refuse 5", f"trace(Joystick('{STICK}') === null);"), ["true"])
        self.assertEqual(self.take_log()[-2:], ["range -10000 10000", "released"])

    def test_values_and_events_follow_each_read(self):
        self.evaluate("", f"stick = listen(new Joystick('{STICK}'));")
        for situation, events in [("x -2001 y -2001", "left up"), ("x -2001 y -2001", "left up"),
                                  ("x 2000 y -2000", ""), ("x 2001 y 9000", "right down"),
                                  ("y 9000 buttons -2147483643", "down 0 2 31"),
                                  ("x 9000 lost 1", ""), ("x 9000 lost 1", ""),
                                  ("x 9000", ""), ("x 9000", "right")]:
            self.assertEqual(self.read(situation), events, situation)
        self.read("x 1 y -2 z 3 rx 4 ry 5 rz 6 u 7 v 8 pov0 9000 pov1 0 pov2 65535 buttons 2")
        self.assertEqual(self.evaluate("", """with (stick) {
            trace([x, y, z, rx, ry, rz, uaxis, vaxis, pov0, pov1, pov2, pov3]); }
            trace([stick.buttonState(0), stick.buttonState(1), stick.buttonState(33), stick.buttonState("1")]);"""),
            ["1,-2,3,4,5,6,7,8,9000,0,-1,-1", "false,true,false,false"])

        # The pad keeps its own range, whose centre is 32768.
        self.evaluate("", f"stick = listen(Joystick('{PAD}'));")
        self.assertEqual(self.read("x 30768 y 34769"), "down")
        self.evaluate("", "stick.onLeft = function() { delete stick; };")
        self.assertEqual(self.read("x 0 y 0"), "up")


if __name__ == "__main__":
    unittest.main()
