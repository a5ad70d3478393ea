"""Writes hello.swf. From the repository's root: python3 -B -m examples.hello.make_movie"""

from pathlib import Path

from tools.lib import swf

Path(__file__).with_name("hello.swf").write_bytes(
    swf.movie(480, 320, background=0xF4EFE2, frames=[[swf.fscommand("Nuvel_Run", "Hello")]]))
