"""The projector's script classes, as its own member tables list them."""

import os
import subprocess
from pathlib import Path

from tests.support import win32


def members_by_class():
    """In the order of registration. A method's name ends in "()", and a function has no members."""
    listing = subprocess.check_output([win32.WINE, Path(os.environ["TOLVEX_BIN"], "list_members.exe")],
                                      text=True)
    return {name: members for name, *members in map(str.split, listing.splitlines())}
