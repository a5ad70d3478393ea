"""The stand-in Flash control, as a test sees it. standins/flash/README.md says what it does."""

import os
import struct
from pathlib import Path

_VERSION_SIGNATURE = struct.pack("<II", 0xFEEF04BD, 0x10000)


def control_file():
    """The control as it was built, with file version 7.0.32.0."""
    return Path(os.environ["TOLVEX_BIN"], "flash_standin.ocx")


def with_version(major, minor, build, revision, library=None):
    """The bytes of a copy of the control, or of another library, that has another file version."""
    before, signature, after = (library or control_file().read_bytes()).rpartition(_VERSION_SIGNATURE)
    version = struct.pack("<4H", minor, major, revision, build)
    return before + signature + version + after[len(version):]


class Probe:
    """Watches and steers the controls of a process that was started with `environment` added."""

    def __init__(self, folder):
        self.folder = Path(folder).resolve()
        self.folder.mkdir(parents=True, exist_ok=True)
        self.environment = {"FLASH_STANDIN_FOLDER": "Z:" + str(self.folder).replace("/", "\\")}

    def calls(self):
        """Every line that has been recorded so far."""
        log = self.folder / "calls.txt"
        return log.read_text("utf-8", "replace").splitlines() if log.exists() else []

    def fscommand(self, command, argument=""):
        """Has the movie send the command, as soon as the process next handles its messages."""
        with open(self.folder / "commands", "ab") as commands:
            commands.write(f"{command}\0{argument}\0".encode())
