"""Writes mail.swf. From the repository's root: python3 -B -m examples.mail.make_movie"""

from pathlib import Path

from tools.lib import swf

Path(__file__).with_name("mail.swf").write_bytes(
    swf.movie(480, 160, background=0xE6EEF4, frames=[[swf.fscommand("Nuvel_Run", "Send")]]))
