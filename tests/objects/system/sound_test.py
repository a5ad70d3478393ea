"""Sound and the start-up mute: on Wine's mixer, and on the stand-in for one with source lines."""

import unittest

from tests.objects.system.device_servers import import_functions, sound_server
from tests.support.projector import Projector

STAND_IN = import_functions("mixer_standin.dll", MixerInstall="long string",
                            MixerTurn="long long long", MixerFail="long long")
LINES = {"master": 1, "wave": 3, "midi": 4, "CD": 5, "lineIn": 6, "microphone": 7}
SOURCE_LIST = 103


def setUpModule():
    unittest.enterModuleContext(sound_server())


def with_stand_in(model, initialize="", **keywords):
    return Projector(initialize=f"{STAND_IN} MixerInstall('{model}'); {initialize}", **keywords)


def read_log(projector):
    log = projector.folder / "mixer.log"
    return log.read_text().splitlines() if log.exists() else []


def take_log(projector):
    """Only while the projector is idle: a line that is being written would be lost."""
    lines = read_log(projector)
    (projector.folder / "mixer.log").unlink(missing_ok=True)
    return lines


def events_of(projector, source):
    """What is traced once the notifications that the source causes have been delivered."""
    start = len(projector.trace())
    projector.evaluate(source)
    projector.evaluate("")
    return [line for line in projector.trace()[start:] if not line.startswith("--")]


class WineMixerTest(unittest.TestCase):
    def test_master_volume_and_mute(self):
        with Projector(options={"misc": ["mute"]}) as projector:
            self.assertEqual(projector.evaluate("""
                sound = new Sound(); out = Sound.playback;
                trace(sound, out, Sound.recording, Sound.mixerName.length > 0);
                trace(out.masterMute); out.masterMute = 0; trace(out.masterMute);
                out.masterVolume = 50; trace(out.masterVolume[0]);  // Wine reads out one channel
                out.CDVolume = 10; trace(out.CDVolume);"""), [
                    "[object Sound][object Sound.playback][object Sound.recording]true",
                    "true", "false", "49", "undefined"])


class StandInTest(unittest.TestCase):
    def test_each_playback_control_has_its_line_and_its_event(self):
        with with_stand_in("mux", "sound = Sound(); out = sound.playback;") as projector:
            self.assertEqual(take_log(projector), ["open"])
            source, events, log = "", [], []
            for name, line in LINES.items():
                event = "on" + name[0].upper() + name[1:]
                half = {"CD": "200 200", "microphone": "32767"}.get(name, "32767 32767")
                source += f"""
                    out.{event}Mute = function() {{ trace("{name} ", this.playback.{name}Mute); }};
                    out.{event}VolumeChange = function() {{ trace("{name} ", out.{name}Volume); }};
                    out.{name}Mute = "yes"; out.{name}Volume = 50;"""
                events += [f"{name} true", f"{name} " + {"CD": "50,50", "microphone": "49"}.get(name, "49,49")]
                log += [f"set {line}1: 1", f"set {line}2: {half}"]
            self.assertEqual(events_of(projector, source + "MixerTurn(22, 0);"), events)
            self.assertEqual(take_log(projector), log)

    def test_forms_of_a_volume_and_failed_calls(self):
        with with_stand_in("mux", "sound = Sound(); out = sound.playback;") as projector:
            self.assertEqual(projector.evaluate("""
                out.CDVolume = [30]; out.CDVolume = []; out.CDVolume = [10.9, "90", 5];
                trace(sound.mixerName, " ", out.CDVolume);
                out.microphoneVolume = [100, 0]; out.CDVolume = 150;
                MixerFail(1); out.waveMute = true;
                trace(out.waveMute, " ", out.waveVolume, " ", Sound.recording.lineInSelect);"""),
                ["Stand-in mixer 10,90", "undefined 0,0 undefined"])
            self.assertEqual(take_log(projector), ["open", "set 52: 160 160", "set 52: 120 280",
                                                   "set 72: 65535", "set 52: 400 400"])

    def test_recording_sources_on_both_kinds_of_list(self):
        listen = """
            sound = new Sound(); rec = Sound.recording;
            rec.onLineInSelect = function() { trace("line ", rec.lineInSelect); };
            rec.onMicrophoneSelect = function() { trace("microphone ", rec.microphoneSelect); };
            rec.onLineInVolumeChange = function() { trace("line ", rec.lineInVolume); };
            rec.onMicrophoneVolumeChange = function() { trace("microphone ", rec.microphoneVolume); };
            rec.onLineInSelect = null;"""
        for model, written in ("mux", "1 1 0"), ("mixer", "0 1 0"):
            with self.subTest(model), with_stand_in(model, listen) as projector:
                self.assertEqual(events_of(projector, "rec.lineInSelect = true;"),
                                 ["line true", "microphone false"])
                self.assertEqual(events_of(projector, f"MixerTurn({SOURCE_LIST}, 2);"),
                                 ["line false", "microphone true"])
                self.assertEqual(events_of(projector, "rec.microphoneVolume = 0; rec.lineInVolume = 20;"),
                                 ["microphone 0", "line 20,20"])
                projector.evaluate("rec.microphoneSelect = false;")
                self.assertEqual(take_log(projector), ["open", f"set 103: {written}", "set 132: 0",
                                                       "set 122: 13107 13107", "set 103: 0 0 0"])

    def test_what_the_mixer_lacks_is_undefined_and_never_written(self):
        with with_stand_in("bare", "sound = new Sound();") as projector:
            self.assertEqual(projector.evaluate("""
                Sound.playback.CDMute = true; Sound.recording.lineInSelect = true;
                trace(Sound.playback.CDMute, " ", Sound.recording.lineInSelect);"""),
                ["undefined undefined"])
            self.assertEqual(take_log(projector), ["open"])

    def test_the_mixer_and_its_handlers_go_with_the_last_sound_or_the_engine(self):
        listen = "sound = new Sound(); Sound.playback.onWaveMute = function() { trace('event'); };"
        state = "trace(Sound.mixerName, ' ', typeof Sound.playback.onWaveMute);"
        with with_stand_in("mux") as projector:
            self.assertEqual(projector.evaluate(state)[-1], "undefined undefined")
            self.assertEqual(events_of(projector, listen + "MixerTurn(31, 1);"), ["event"])
            projector.evaluate("sound = null;")
            projector.evaluate("")
            self.assertEqual(take_log(projector), ["open", "close"])
            self.assertEqual(projector.evaluate("sound = Sound();" + state), ["Stand-in mixer undefined"])

            # The notification is still in the queue when the engine ends.
            projector.evaluate(listen + """MixerTurn(31, 0);
                                           FlashPlayer.setVariable("$fscommand", "Nuvel_Quit");""")
            projector.wait_until(lambda: "close" in read_log(projector), "the mixer to close")
            self.assertEqual(projector.evaluate("sound = Sound();" + state), ["Stand-in mixer undefined"])

    def test_the_start_up_mute_is_undone_only_where_it_changed_something(self):
        for before, log in ("", ["set 11: 1", "set 11: 0"]), ("MixerTurn(11, 1);", []):
            with self.subTest(before), with_stand_in("mux", before, options={"misc": ["mute"]}) as projector:
                self.assertEqual(projector.evaluate("s = Sound(); trace(s.playback.masterMute);"), ["true"])
                projector.close()
                lines = take_log(projector)
                self.assertEqual([line for line in lines if line.startswith("set")], log)
                self.assertEqual(lines.count("open"), lines.count("close"))


if __name__ == "__main__":
    unittest.main()
