"""Writes shaped.swf. From the repository's root: python3 -B -m examples.shaped.make_movie"""

from pathlib import Path

from tools.lib import swf

Path(__file__).with_name("shaped.swf").write_bytes(
    swf.movie(320, 220, background=0xFFF3C4, frames=[[swf.fscommand("Nuvel_Run", "Start")]]))
