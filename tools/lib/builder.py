"""Makes a projector: a copy of projector.exe with its own settings, movies, scripts and files."""

import hashlib
import subprocess
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

from tools.lib import formats, pe


class CompileError(Exception):
    """Holds the compiler's messages."""


@dataclass
class Contents:
    """What goes into a projector. Unless said otherwise, a dict maps names to bytes."""

    identity: str = "Tolvex/Projector"  # the key and the profile in the registry
    options: dict = field(default_factory=dict)  # changes to formats.DEFAULT_OPTIONS
    movies: dict = field(default_factory=dict)
    plug_ins: dict = field(default_factory=dict)
    embed_movies: bool = True  # or only name them, to be found beside the executable
    random_start: bool = False
    masks: dict = field(default_factory=dict)  # names to lists of (left, top, right, bottom)
    scripts: dict = field(default_factory=dict)  # names to source, as bytes or text
    menus: dict = field(default_factory=dict)  # names to the items of formats.menu()
    background: bytes = None  # a BMP file
    flash_control: bytes = None
    support: dict = field(default_factory=dict)  # "$1" to "$4"
    archive: dict = None  # the tree of formats.archive()
    resources: dict = field(default_factory=dict)  # (type, name) to raw bytes, or None to leave out


def build(contents, exe, compiler):
    """The bytes of the projector. `exe` is projector.exe and `compiler` the native nuvel."""
    image = Path(exe).read_bytes()
    resources = pe.read_resources(image) | resources_of(contents, compiler)
    image = pe.with_resources(image, {k: data for k, data in resources.items() if data is not None})
    no_archive = formats.u32(0)
    return image + (no_archive if contents.archive is None else formats.archive(contents.archive))


def resources_of(contents, compiler=None):
    settings = formats.settings(contents.options)
    masks = {name: formats.mask(rectangles) for name, rectangles in contents.masks.items()}
    packed = {
        "TOLVEX": {"ST": settings, "ML": _movie_list(contents), "RG": formats.mask_list(masks),
                   "BK": contents.background, "FP": contents.flash_control},
        "NUVEL": {name: compile_script(text, compiler, name)
                  for name, text in contents.scripts.items()},
        "SUPPORT": contents.support,
        "MENUS": {name: formats.menu(items) for name, items in contents.menus.items()},
    }
    return {
        ("TOLVEX", "ID"): contents.identity.encode("cp1252") + b"\0",
        # New settings get a new stamp, which makes the projector drop the user's older copy.
        ("TOLVEX", "CS"): hashlib.md5(settings).digest(),
        **{(kind, name.upper()): formats.packed_block(data)
           for kind, group in packed.items() for name, data in group.items() if data is not None},
        **contents.resources,
    }


def compile_script(source, compiler, name=None):
    """The compiled image. A compile error's text names the script, when it is given a name."""
    with tempfile.TemporaryDirectory() as folder:
        source_file, image_file = Path(folder, "script.nvs"), Path(folder, "script.nvc")
        source_file.write_bytes(source.encode("cp1252") if isinstance(source, str) else source)
        run = subprocess.run([compiler, "--compile", image_file, source_file], capture_output=True)
        if run.returncode != 0:
            text = run.stderr.decode("cp1252", "replace").strip()
            raise CompileError(text.replace("error: ", f"error: the script {name}, ", 1)
                               if name else text)
        return image_file.read_bytes()


def _movie_list(contents):
    entries = [(formats.KIND_MOVIE, *item) for item in contents.movies.items()]
    entries += [(formats.KIND_PLUG_IN, *item) for item in contents.plug_ins.items()]
    flags = formats.MOVIES_EXTRACTED if contents.embed_movies else 0
    flags |= formats.MOVIES_RANDOM_START if contents.random_start else 0
    return formats.movie_list(entries, flags)
