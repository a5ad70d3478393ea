"""Private print and sound servers. Wine finds them in the environment, so each has to be started
before the first Windows process of its sandbox."""

import contextlib
import os
import socket
import subprocess
import tempfile
import time
from pathlib import Path
from unittest import mock

from tests.support.projector import TIME_LIMIT, quoted
from tests.support.win32 import windows_path


def import_functions(library, **signatures):
    """Script text that makes global functions of the cdecl exports of one of the build's DLLs."""
    path = quoted(windows_path(Path(os.environ["TOLVEX_BIN"], library)))
    return "".join(f'Dll.registerFunction({path}, "{name}", "{name}", "cdecl", '
                   f'{", ".join(map(quoted, types.split()))});' for name, types in signatures.items())


@contextlib.contextmanager
def _serving(command, address, **keywords):
    with subprocess.Popen(command, stdin=subprocess.DEVNULL, **keywords) as process:
        try:
            deadline = time.monotonic() + TIME_LIMIT
            with socket.socket(socket.AF_UNIX) as probe:
                while probe.connect_ex(str(address)) != 0:
                    if process.poll() is not None or time.monotonic() > deadline:
                        raise RuntimeError(f"{command[0]} did not start")
                    time.sleep(0.05)
            yield
        finally:
            process.terminate()


@contextlib.contextmanager
def sound_server():
    """PulseAudio, with one output that leads nowhere."""
    with tempfile.TemporaryDirectory() as folder:
        address = Path(folder, "socket")
        command = ["pulseaudio", "-n", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm",
                   "--realtime=no", "--high-priority=no", "--log-target=null",
                   "-L", "module-null-sink",
                   "-L", f"module-native-protocol-unix auth-anonymous=1 socket={address}"]
        private = {"PATH": os.environ["PATH"], "HOME": folder, "XDG_RUNTIME_DIR": folder,
                   "WINEPREFIX": os.environ["WINEPREFIX"]}  # by which the sandbox knows its own
        with (_serving(command, address, env=private, stderr=subprocess.DEVNULL),
              mock.patch.dict(os.environ, PULSE_SERVER=f"unix:{address}")):
            yield


# Letter, in points, and the margin that the printers cannot reach.
PAPER = 612, 792
MARGIN = 18
PRINTER_DPI = 300

_PPD = """*PPD-Adobe: "4.3"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*NickName: "Test printer"
*LanguageLevel: "2"
*ColorDevice: True
*TTRasterizer: Type42
*LandscapeOrientation: Plus90
*DefaultResolution: 300dpi
*OpenUI *PageSize: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A5/A5: "<</PageSize[420 595]>>setpagedevice"
*CloseUI: *PageSize
*ImageableArea Letter/Letter: "18 18 594 774"
*ImageableArea A5/A5: "18 18 402 577"
*PaperDimension Letter/Letter: "612 792"
*PaperDimension A5/A5: "420 595"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
*Font Helvetica: Standard "(001.006S)" Standard ROM
*cupsFilter: "application/postscript 0 -"
"""

_CUPS_FILES = """ServerRoot {0}
RequestRoot {0}/spool
TempDir {0}/spool/tmp
StateDir {0}/state
CacheDir {0}/state
AccessLog /dev/null
PageLog /dev/null
ErrorLog {0}/errors
Printcap {0}/printcap
FileDevice Yes
"""

_CUPS_SETTINGS = """Listen {0}/socket
Browsing No
DirtyCleanInterval 0
<Policy default>
<Limit All>
Order deny,allow
</Limit>
</Policy>
"""

_QUEUE = """<{0} {1}>
DeviceURI file:///dev/null
State Stopped
Accepting Yes
</{0}>
"""


@contextlib.contextmanager
def print_server(default, *others):
    """CUPS, with queues of these names. They are stopped, so each job stays in the folder that this
    gives, as the PostScript that Wine made."""
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        for part in "ppd", "spool/tmp", "state":
            (folder / part).mkdir(parents=True)
        for queue in default, *others:
            (folder / f"ppd/{queue}.ppd").write_text(_PPD)
        (folder / "printers.conf").write_text(
            _QUEUE.format("DefaultPrinter", default) +
            "".join(_QUEUE.format("Printer", queue) for queue in others))
        (folder / "files.conf").write_text(_CUPS_FILES.format(folder))
        (folder / "cupsd.conf").write_text(_CUPS_SETTINGS.format(folder))
        command = ["/usr/sbin/cupsd", "-f", "-c", folder / "cupsd.conf", "-s", folder / "files.conf"]
        with (_serving(command, folder / "socket"),
              mock.patch.dict(os.environ, CUPS_SERVER=str(folder / "socket"))):
            yield folder / "spool"
