"""Writes tray.swf. From the repository's root: python3 -B -m examples.tray.make_movie"""

from pathlib import Path

from tools.lib import swf

Path(__file__).with_name("tray.swf").write_bytes(
    swf.movie(320, 160, background=0xE2EEF4, frames=[[swf.fscommand("Nuvel_Run", "Start")]]))
