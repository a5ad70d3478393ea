"""MCI: real files through Wine's drivers, and the exact commands behind each verb and property."""

import io
import subprocess
import tempfile
import unittest
import wave
from pathlib import Path

from tests.objects.system.device_servers import import_functions, sound_server
from tests.support.projector import Projector, screen_pixel


def setUpModule():
    unittest.enterModuleContext(sound_server())


def silence(milliseconds):
    with wave.open(data := io.BytesIO(), "wb") as file:
        file.setparams((1, 2, 8000, 0, "NONE", ""))
        file.writeframes(bytes(16 * milliseconds))
    return data.getvalue()


def red_then_blue():
    """A video of 64 by 48 pixels with five frames of each."""
    with tempfile.TemporaryDirectory() as folder:
        clips = "color=red:64x48:10:0.5[a];color=blue:64x48:10:0.5[b];[a][b]concat"
        subprocess.run(["ffmpeg", "-v", "error", "-filter_complex", clips, "-c:v", "msvideo1",
                        "clip.avi"], cwd=folder, stdin=subprocess.DEVNULL, check=True)
        return Path(folder, "clip.avi").read_bytes()


class MciTest(unittest.TestCase):
    def test_a_wave_file_plays_to_its_notification(self):
        with Projector(files={"tone.wav": silence(400), "long.wav": silence(60_000)}) as projector:
            self.assertEqual(projector.evaluate("""
                function opened(file) {
                  var device = new MCI();
                  device.fileName = file; device.command = "Open";
                  device.onNotify = function(code) {
                    this.notify = false; trace(this.alias, " ", code, " ", this.position);
                  };
                  return device;
                }
                missing = opened("missing.wav");
                trace(missing.error, " ", missing.deviceID, " ", missing.errorMsg.length > 9);
                tone = opened("tone.wav");
                trace(tone.error, " ", tone.length, " ", tone.canPlay, " ", tone.canStep, " ", tone.mode);
                trace(MCI.sendCmdString("status _Nuvel_MCI_1 length"), " ", tone.playerWindow.visible);
                trace(MCI.sendCmdString("status nothing length").length > 9, " ",
                      MCI.getDevices().join().toLowerCase().indexOf("waveaudio") >= 0);"""),
                ["true 0 true", "false 400 true false 525", "400 false", "true true"])
            projector.evaluate("tone.notify = true; tone.command = 'PLAY';")
            projector.wait_for_trace("_Nuvel_MCI_1 1 400")

            projector.evaluate("""tone.onNotify = function() { delete tone; trace("deleted"); };
                                  tone.notify = true; tone.command = "prev";""")
            projector.wait_for_trace("deleted")

            # Ending the engine closes a device that is playing, which sends its notification.
            projector.evaluate("song = opened('long.wav'); song.notify = true; song.command = 'play';")
            projector.fscommand("Nuvel_Quit")
            self.assertEqual(projector.evaluate("trace(MCI.sendCmdString('sysinfo all quantity open'));"), ["0"])
            self.assertEqual(projector.control_window.children(), [])
            projector.close()
            self.assertFalse([line for line in projector.trace() if line.startswith("_Nuvel_MCI_2")])

    def test_a_second_open_closes_the_device_of_the_first(self):
        def open_devices():
            return projector.evaluate("trace(MCI.sendCmdString('sysinfo all quantity open'));")

        opening = """m = new MCI(); m.fileName = 'tone.wav'; m.command = 'open';
                     trace(m.alias, ' ', m.error, ' ', m.length);"""
        with Projector(files={"tone.wav": silence(400), "long.wav": silence(900)}) as projector:
            self.assertEqual(projector.evaluate(opening + """
                m.fileName = 'long.wav'; m.command = 'open'; trace(m.error, ' ', m.length);
                m.command = 'open'; trace(m.error, ' ', m.length);"""),
                ["_Nuvel_MCI_0 false 400", "false 900", "false 900"])
            self.assertEqual(open_devices(), ["1"])
            projector.fscommand("Nuvel_Quit")
            self.assertEqual(open_devices(), ["0"])
            self.assertEqual(projector.evaluate(opening), ["_Nuvel_MCI_0 false 400"])

    def test_a_video_shows_in_its_window(self):
        with Projector(files={"clip.avi": red_then_blue()}) as projector:
            self.assertEqual(projector.evaluate("""
                video = MCI(); video.deviceType = "avivideo"; video.fileName = "clip.avi";
                video.left = 20.7; video.top = 30; video.width = 500; video.command = "open";
                trace(video.error, " ", video.canStep, " ", video.length, " ", video.playerWindow.className);"""),
                ["false true 10 Tolvex_Playback_Window"])
            window, = projector.control_window.children()
            left, top, _, _ = projector.control_window.client_rect()
            self.assertEqual(window.rect(), (left + 20, top + 30, left + 84, top + 78))

            def wait_for_color(x, y, color):
                projector.wait_until(lambda: screen_pixel(left + x, top + y) & 0xE0E0E0 == color, "the frame")

            wait_for_color(80, 74, 0xE00000)
            projector.evaluate("video.command = 'play';")
            wait_for_color(80, 74, 0x0000E0)
            projector.evaluate("video.playerWindow.width = 200;")
            wait_for_color(215, 74, 0x0000E0)

            # A source that does not start at the corner keeps its own size.
            self.assertEqual(projector.evaluate("""
                video.command = "where"; trace(video.width, " ", video.height);
                MCI.sendCmdString("put " + video.alias + " source at 8 8 32 24");
                video.command = "where"; video.command = "close";
                trace(video.width, " ", video.height, " ", video.deviceID);"""), ["64 48", "32 24 0"])
            self.assertFalse(window.is_visible())

    def test_commands_behind_verbs_and_properties(self):
        # The device, then the command and its flags in hexadecimal: see probe/interception.cpp.
        cases = [
            ("m.command = 'open'", "0: 803 400 _Nuvel_MCI_0; 7: 80B 100 3"),
            ("m.command = 'rewind'; m.command = 5; m.length = 1", ""),
            ("m.command = 'play'", "7: 806 0 -1 -1"),
            ("m.from = 5; m.to = 9; m.to = 1.5; m.command = 'play'", "7: 806 C 5 9"),
            ("m.command = 'record'", "7: 80F 10C 5 9"),
            ("m.command = 'seek'; m.recordMode = 1; m.command = 'record'", "7: 807 8 9; 7: 80F 208 -1 9"),
            ("m.command = 'prev'; m.command = 'next'", "7: 807 100 9; 7: 807 200 9"),
            ("m.frames = 3; m.command = 'step'; m.command = 'back'", "7: 80E 20000 3; 7: 80E 10000 3"),
            ("m.command = 'pause'; m.command = 'resume'; m.command = 'stop'", "7: 809 0; 7: 855 0; 7: 808 0"),
            ("m.command = 'eject'; m.timeFormat = 10", "7: 80D 100 0 0; 7: 80D 400 10 0"),
            ("m.channel = 1", "7: 80D 2800 0 1; 7: 80D 4800 0 2"),
            ("m.channel = 2", "7: 80D 4800 0 1; 7: 80D 2800 0 2"),
            ("m.channel = 3; m.channel = 0", "7: 80D 2800 0 0"),
            ("m.fileName = 12; m.command = 'save'; m.command = 'update'", "7: 813 100 12; 7: 854 30000"),
            ("x = m.canEject; x = m.canPlay; x = m.canRecord", "7: 80B 100 7; 7: 80B 100 8; 7: 80B 100 1"),
            ("x = m.start; x = m.tracks; x = m.timeFormat", "7: 814 300 2 0; 7: 814 100 3 0; 7: 814 100 6 0"),
            ("m.track = 4; x = m.trackLength; x = m.trackPosition", "7: 814 110 1 4; 7: 814 110 2 4"),
            ("m.notify = true; m.wait = 1; m.wait = 'no'; m.command = 'close'", "7: 804 3"),
            ("m.sharable = true; m.deviceType = 'cd'; m.alias = 'mine'; m.command = 'open'",
             "0: 803 2703 mine; 7: 80B 103 3"),
            ("delete m", "7: 804 0"),
        ]
        probe = import_functions("system_probe.dll", Intercept="long", TakeCalls="string")
        with Projector(initialize=probe + "m = new MCI();") as projector:
            self.assertEqual(projector.evaluate("""
                trace(m, m.onNotify === null, m.alias === null, m.from, " ", Intercept());
                time = MCI.makeTMSF(258, 3, 4, 5);
                trace(time, " ", [MCI.tmsfTrack(time), MCI.tmsfMinute(time), m.tmsfSecond(time), MCI.tmsfFrame(time)]);
                trace([MCI.hmsHour(time), MCI.hmsMinute(time), MCI.hmsSecond(time),
                       MCI.msfMinute(time), MCI.msfSecond(time), MCI.msfFrame(time)]);
                trace(MCI.makeHMS(1, 2, 3), " ", MCI.makeMSF(1, 2), " ", MCI.hmsHour("1"));
                // A field keeps to its byte, as the first one always did, and changes no other.
                trace([MCI.makeHMS(1, 300, 2), MCI.makeHMS(1, -1, 2), MCI.makeMSF(0, 256, -2),
                       MCI.makeTMSF(1, 2, 0x1FF, 200)]);"""),
                ["[object MCI]truetrue-1 1", "84148994 2,3,4,5", "2,3,4,2,3,4", "197121 undefined undefined",
                 "142337,196353,16646144,-922811903"])
            traced = projector.evaluate("".join(
                f"{source}; trace(Dll.getPointerStringValue(TakeCalls()));" for source, _ in cases))
            self.assertEqual([(source, calls) for (source, _), calls in zip(cases, traced)], cases)


if __name__ == "__main__":
    unittest.main()
