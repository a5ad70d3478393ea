"""FlashPlayer and MovieClip, in the real projector over the stand-in control."""

import struct
import unittest

from tests.support.projector import Projector, uninstall_control
from tools.lib import swf

MOVIE = swf.movie(400, 300, rate=12.5, version=6, compressed=True, frames=[
    [swf.stop()], [swf.label("two")], [swf.label("greet"), swf.fscommand("Nuvel_Eval", "trace('hi')")]])

HELPERS = """
    P = FlashPlayer;
    function calls() { return P.getVariable("$calls"); }
    function show(value) {
        if (typeof value == "string") return "'" + value + "'";
        return value === null ? "null" : "" + value;
    }
    function fields(object) {
        var list = [];
        for (var name in object) list.push(name + "=" + show(object[name]));
        list.sort();
        return list.join(" ");
    }
"""

# A script's expression, what it gives, and what the control receives. Each row may rely on the last.
METHODS = [
    ("setZoomRect(1, 2, 3, 4)", "true", "SetZoomRect(1, 2, 3, 4)"),
    ("zoom(2)", "true", "Zoom(2)"),
    ("pan(5, -6, 1)", "true", "Pan(5, -6, 1)"),
    ("forward()", "true", "Forward()"),
    ("currentFrame()", "1", "CurrentFrame()"),
    ("back()", "true", "Back()"),
    ("play()", "true", "Play()"),
    ("isPlaying()", "true", "IsPlaying()"),
    ("stop()", "true", "Stop()"),
    ("stopPlay()", "true", "StopPlay()"),
    ("gotoFrame(1)", "true", "GotoFrame(1)"),
    ("rewind()", "true", "Rewind()"),
    ("percentLoaded()", "100", "PercentLoaded()"),
    ("frameLoaded(3)", "false", "FrameLoaded(3)"),
    ("flashVersion()", "458752", "FlashVersion()"),
    ("loadMovie(2, 'b.swf')", "true", 'LoadMovie(2, "b.swf")'),
    ("setVariable('a', 'caf\xe9')", "true", 'SetVariable("a", "caf\xe9")'),
    ("getVariable('a')", "'caf\xe9'", 'GetVariable("a")'),
    ("targetGotoLabel('/c', 'two')", "true", 'TGotoLabel("/c", "two")'),
    ("targetCurrentLabel('/c')", "'two'", 'TCurrentLabel("/c")'),
    ("targetGotoFrame('/c', 0)", "true", 'TGotoFrame("/c", 0)'),
    ("targetCurrentFrame('/c')", "0", 'TCurrentFrame("/c")'),
    ("targetPlay('/c')", "true", 'TPlay("/c")'),
    ("targetStopPlay('/c')", "true", 'TStopPlay("/c")'),
    ("targetSetProperty('/c', 6, '50')", "true", 'TSetProperty("/c", 6, "50")'),
    ("targetGetProperty('/c', 6)", "'50'", 'TGetProperty("/c", 6)'),
    ("targetSetPropertyNum('/c', 0, 2.5)", "true", 'TSetPropertyNum("/c", 0, 2.5)'),
    ("targetGetPropertyNum('/c', 0)", "2.5", 'TGetPropertyNum("/c", 0)'),
    ("targetCallFrame('/c', 1)", "true", 'TCallFrame("/c", 1)'),
    ("targetCallLabel('/c', 'two')", "true", 'TCallLabel("/c", "two")'),
    ("totalFrames", "3", "get TotalFrames"),
    ("toString()", "'[object FlashPlayer]'", ""),
]

UNFIT_CALLS = ["zoom(2.0)", "zoom()", "pan(1, 2)", "setVariable('a', 1)", "loadMovie('b.swf', 1)",
               "targetSetPropertyNum('/c', 0, 5)", "getObject('o')", "getObject('o', 'a', 1)",
               "putArray('a', 'b')", "putObject('o', [1])", "movieToWindow(1, 2, 3)"]

# A script's property, the control's, and a value.
PROPERTIES = [
    ("quality", "Quality", "2"), ("scaleMode", "ScaleMode", "3"), ("alignMode", "AlignMode", "5"),
    ("backgroundColor", "BackgroundColor", "255"), ("frameNum", "FrameNum", "1"),
    ("playing", "Playing", "false"), ("loop", "Loop", "false"), ("menu", "Menu", "false"),
    ("deviceFont", "DeviceFont", "true"), ("embedMovie", "EmbedMovie", "true"),
    ("wmode", "WMode", "'Opaque'"), ("salign", "SAlign", "'LT'"), ("base", "Base", "''"),
    ("scale", "Scale", "'NoScale'"), ("bgColor", "BGColor", "'FF0000'"),
    ("quality2", "Quality2", "'Low'"), ("SWRemote", "SWRemote", "'remote'"),
    ("flashVars", "FlashVars", "'a=1'"), ("movie", "Movie", "'movie.swf'"),
]


class FlashPlayerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        appended = b"MZ" + bytes(99) + MOVIE + struct.pack("<II", 0, len(MOVIE))
        cls.projector = cls.enterClassContext(Projector(
            initialize=HELPERS, movies={"main.swf": MOVIE},
            options={"border": "none", "size_mode": "custom", "width": 800, "height": 300},
            files={"movie.swf": MOVIE, "player.exe": appended, "movie.txt": MOVIE}))

    def setUp(self):
        self.projector.evaluate("P.setVariable('$fail', 'false'); P.unbindAll(); P.movie = 'movie.swf';"
                                "P.stop(); calls();")

    def check(self, *rows):
        """Each row is an expression, its value as show() gives it, and perhaps the control's calls."""
        lines = self.projector.evaluate("".join(f"trace(show({row[0]})); trace(calls());" for row in rows))
        lines = [line for line in lines if not line.startswith("Warning: using undefined property")]
        self.assertEqual(len(lines), 2 * len(rows), lines)
        for row, value, calls in zip(rows, lines[::2], lines[1::2]):
            self.assertEqual((row[0], value, calls)[:len(row)], row)

    def test_each_method_reaches_its_member(self):
        self.check(*[("P." + call, value, received) for call, value, received in METHODS])

    def test_arguments_that_do_not_fit_reach_nothing(self):
        self.check(*[("P." + call, "undefined", "") for call in UNFIT_CALLS],
                   ("P.quality = '1'", "'1'", ""), ("P.loop = 1.5", "1.5", ""),
                   ("P.base = 1", "1", ""), ("P.totalFrames = 1", "1", ""))

    def test_each_property_reaches_its_member(self):
        rows = [("P.menu = 5", "5", "put Menu(true)")]
        for name, member, value in PROPERTIES:
            sent = value.replace("'", '"')
            rows += [(f"P.{name} = {value}", value, f"put {member}({sent})"),
                     (f"P.{name}", value, f"get {member}")]
        self.check(*rows)

    def test_what_a_failing_control_gives(self):
        results = {
            "false": ["play()", "isPlaying()", "frameLoaded(0)", "setVariable('a', 'b')", "loop"],
            "-1": ["currentFrame()", "percentLoaded()", "targetCurrentFrame('/')", "totalFrames"],
            "0": ["flashVersion()", "backgroundColor"],
            "undefined": ["getVariable('a')", "getArray('a')", "targetGetPropertyNum('/', 0)", "wmode"],
        }
        self.check(("P.setVariable('$fail', 'true')",),
                   *[("P." + call, value) for value, calls in results.items() for call in calls])

    def test_a_call_can_come_back_as_an_fscommand(self):
        self.assertEqual(self.projector.evaluate("trace(P.targetCallLabel('/', 'greet'))"), ["hi", "true"])

    def test_arrays_and_objects_travel_as_variables(self):
        self.projector.evaluate("""
            P.setVariable('list', ',x,,12,');
            sparse = [1.5]; sparse[200] = 'z';
            record = new Object(); record.z = true; record.skip = null; record.f = calls;
            record.inner = new Object(); record.a = [1, 2]; record.n = 7; record.nan = NaN;
            calls();""")
        self.check(
            ("P.getArray('list').join('|')", "'x|12'"),
            ("P.putArray('s', sparse)", "undefined", 'SetVariable("s.0", "1.5"); SetVariable("s.200", "z")'),
            ("P.putObject('o', record)", "undefined",
             'SetVariable("o.z", "true"); SetVariable("o.a", "1,2"); SetVariable("o.n", "7"); SetVariable("o.nan", "NaN")'),
            ("fields(P.getObject('o', 'n', 'missing', 'z'))", "'n='7' z='true''"))

    def test_a_pulled_text_becomes_the_value_that_it_reads_as(self):
        values = {"12": "12", " -7": "-7", "": "0", "12.5": "12.5", "1e3": "1000", "true": "true",
                  "false": "false", "3000000000": "3000000000", "99999999999999999999": "1e+20",
                  **{text: f"'{text}'" for text in ("True", "12abc", "12 ", "0x10", "NaN", "-")}}
        self.projector.evaluate("""
            P.bindData('v');
            function pull(text) { P.setVariable('v', text); P.updateData(); return P.v; }""")
        self.check(*[(f"pull('{text}')", value) for text, value in values.items()],
                   ("P.zoom(pull('2'))", "true"), ("P.zoom(pull('2.0'))", "undefined"))

    def test_bound_values_reach_the_movie_only_when_pushed(self):
        self.check(
            # One-letter names hash to their codes: "a" and "r" share bucket 12, and "f" has bucket 0.
            ("P.bindData('a', 5, 'R', 'f', 'A')", "undefined", ""),
            ("P.A = 'one' + 1", "'one1'", ""),
            ("new FlashPlayer().r = 2", "2", ""),
            ("P.updateData(true)", "undefined", 'GetVariable("f"); GetVariable("R"); GetVariable("a")'),
            ("P.updateData(0)", "undefined",
             'SetVariable("f", "undefined"); SetVariable("R", "2"); SetVariable("a", "one1")'),
            ("P.other = 1",), ("P.other", "undefined"))

    def test_a_push_gives_back_the_very_text_of_each_value_that_no_script_changed(self):
        texts = {"price": "1234567.5", "code": "007", "thousand": " 1e3", "flag": "true", "word": "x"}
        texts_set = "".join(f"P.bindData('{name}'); P.setVariable('{name}', '{text}');"
                            for name, text in texts.items())
        self.projector.evaluate(
            texts_set + "P.bindData('stored'); P.setVariable('stored', '1.50'); P.updateData();"
            "P.stored = P.stored; P.updateData(false);")
        self.check(*[(f"P.getVariable('{name}')", f"'{text}'") for name, text in texts.items()],
                   ("P.getVariable('stored')", "'1.5'"))

    def test_a_push_survives_a_value_that_unbinds_everything(self):
        self.projector.evaluate("""
            P.bindData('a', 'f'); trap = new Object();
            trap.toString = function() { P.unbindAll(); return 'gone'; };
            P.f = trap;""")
        self.check(("P.updateData(false)", "undefined", 'SetVariable("f", "gone")'))

    def test_paths_lead_through_movie_clips(self):
        self.projector.evaluate("""
            P.bindData('a.b.x', 'a.c', 'size.w'); P.setVariable('a.b.x', '12'); P.updateData();
            clip = P.A.b; clip.own = 1; P.a.c = 'set';""")
        self.check(
            ("clip.toString()", "'[object MovieClip]'"), ("clip.X", "12"), ("P['a.b.x']", "12"),
            ("clip.own", "1"), ("P.a.b.own", "undefined"), ("P['a.c']", "'set'"),
            ("P.size.toString()", "'[object MovieClip]'"), ("P.siz", "undefined"),
            ("P.unbindData('A.B.X', 'unknown')",), ("P.a.b", "undefined"), ("P.a.c", "'set'"),
            ("P.unbindData('a.c')",), ("P.a", "undefined"), ("MovieClip.x", "undefined"))

    def test_movie_coordinates_follow_the_scale_mode(self):
        edges = ["bottom=50 left=210 right=300 top=0", "bottom=-50 left=21 right=200 top=-150",
                 "bottom=50 left=21 right=200 top=0", "bottom=50 left=210 right=300 top=0"]
        for mode, expected in enumerate(edges):
            self.check((f"P.scaleMode = {mode}",),
                       ("fields(P.movieToWindow(10.7, '100', 'none', 50))", f"'{expected}'"))

    def test_movie_info_comes_from_the_header(self):
        length, = struct.unpack_from("<I", MOVIE, 4)
        for name in "movie.swf", "player.exe":
            self.check(
                (f"info = P.getMovieInfo('{name}')",),
                ("fields(info.frameSize)", "'xMax=400 xMin=0 yMax=300 yMin=0'"),
                ("[info.rate, info.frameCount, info.version, info.size].join()", f"'12,3,6,{length}'"))
        self.check(*[(f"P.getMovieInfo({path})", "null") for path in ("'none.swf'", "'movie.txt'", "1")])


class WithoutControlTest(unittest.TestCase):
    def test_it_is_an_inert_ordinary_object(self):
        uninstall_control()
        script = """
            P = FlashPlayer; P.quality = 'mine'; P.other = 2;
            trace(P.play(), ' ', P.toString(), ' ', P.quality, ' ', P.other);
            trace(Application.getBasePath() === null, ' ', Application.setFocus);
            return false;"""
        with Projector(initialize=script, register_control=False, wait_for_start=False) as projector:
            projector.wait_for_exit()
            self.assertEqual(projector.trace(), ["undefined undefined mine 2", "true false"])


if __name__ == "__main__":
    unittest.main()
