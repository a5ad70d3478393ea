"""Reads and checks projector.toml, the description of a projector that tools/pack makes.

docs/description.md lists every key. A key that is not known, or a value of the wrong type, is an
error that names the key and its line, so that a misspelt key never passes for its default.
"""

import re
import tomllib
from pathlib import Path

from tools.lib import builder, formats


class DescriptionError(ValueError):
    """A fault in the description, with the file's name and the key's line."""


# What a value may be: a name of a Python type, or one of the shapes below.
TEXT, FLAG, WHOLE, FILE = "text", "true or false", "a whole number", "a file's path"
FILES, NAMED_FILES = "a list of files' paths", "a table of names and files' paths"
WORDS = "a word, a list of words, or a number"

TOP_LEVEL = {
    "identity": TEXT, "movies": FILES, "plug_ins": FILES, "embed_movies": FLAG,
    "random_start": FLAG, "background": FILE, "flash_control": FILE, "archive": "a folder's path",
    "options": "a table of options", "scripts": NAMED_FILES, "support": NAMED_FILES,
    "masks": "a table of names and lists of [left, top, right, bottom]",
    "menus": "a table of names and lists of menu items",
}

FONT_KEYS = {"face": TEXT, "height": WHOLE, "weight": WHOLE, "italic": FLAG, "underline": FLAG}
MENU_ITEM_KEYS = {"caption": TEXT, "command": TEXT, "icon": TEXT, "items": "a list of menu items",
                  **{flag: FLAG for flag in formats.MENU_FLAGS}}
SUPPORT_NAMES = {"$1", "$2", "$3", "$4"}


def option_kind(name):
    """What the option `name` may be, from its default."""
    if name in formats.WORDS:
        return WORDS
    if name in ("help_file", "about_file"):
        return FILE
    if name in ("web_font", "mail_font"):
        return "a table of font keys"
    default = formats.DEFAULT_OPTIONS[name]
    return {bool: FLAG, int: WHOLE}.get(type(default), TEXT)


# Options that a description cannot set: the reserved block is the builder's own.
UNSETTABLE_OPTIONS = {"reserved"}


def _fits(value, kind):
    if kind == TEXT or kind == FILE or kind == "a folder's path":
        return isinstance(value, str)
    if kind == FLAG:
        return isinstance(value, bool)
    if kind == WHOLE:
        return isinstance(value, int) and not isinstance(value, bool)
    if kind == FILES:
        return isinstance(value, list) and all(isinstance(item, str) for item in value)
    if kind == NAMED_FILES:
        return isinstance(value, dict)
    if kind == WORDS:
        return (isinstance(value, (int, str)) and not isinstance(value, bool)) or (
            isinstance(value, list) and all(isinstance(item, str) for item in value))
    return isinstance(value, list if kind.startswith("a list") else dict)


class _Checker:
    def __init__(self, path, text):
        self.path = path
        self.lines = text.splitlines()

    def line_of(self, keys):
        """The line where the last of `keys` is set, found in the table of the ones before it."""
        *tables, key = [str(item) for item in keys if not isinstance(item, int)]
        name = re.compile(rf'(^|[{{,.\s])"?{re.escape(key)}"?\s*=')
        table, found = [], None
        for number, line in enumerate(self.lines, 1):
            if header := re.match(r"\s*\[+\s*([^\]]+?)\s*\]+", line):
                table = [part.strip().strip('"') for part in header.group(1).split(".")]
            elif name.search(line):
                here = table + re.findall(r'([\w"$]+)\s*=\s*\{', line)
                if all(part.strip('"') in here for part in tables):
                    return number
                found = found or number
        return found or self._header_line([*tables, key])

    def _header_line(self, keys):
        for number, line in enumerate(self.lines, 1):
            if header := re.match(r"\s*\[+\s*([^\]]+?)\s*\]+", line):
                if [part.strip().strip('"') for part in header.group(1).split(".")] == keys:
                    return number
        return None

    def fail(self, keys, message):
        dotted = ".".join(str(key) for key in keys)
        line = self.line_of(keys)
        where = f"{self.path}:{line}" if line else str(self.path)
        raise DescriptionError(f"{where}: {dotted}: {message}")

    def expect(self, keys, value, kind):
        if not _fits(value, kind):
            self.fail(keys, f"must be {kind}, not {value!r}")

    def table(self, keys, table, known):
        for key, value in table.items():
            if key not in known:
                self.fail([*keys, key], _misplaced(keys, key) or
                          f"is no key here; the keys are {', '.join(known)}")
            self.expect([*keys, key], value, known[key])

    def check(self, description):
        self.table([], description, TOP_LEVEL)
        options = description.get("options", {})
        settable = {name: option_kind(name) for name in formats.DEFAULT_OPTIONS
                    if name not in UNSETTABLE_OPTIONS}
        self.table(["options"], options, settable)
        for name in options.keys() & formats.WORDS.keys():
            self.words(["options", name], options[name], formats.WORDS[name])
        for name in options.keys() & {"web_font", "mail_font"}:
            self.table(["options", name], options[name], FONT_KEYS)
        for group in description.keys() & {"scripts", "support"}:
            for name, file in description[group].items():
                self.expect([group, name], file, FILE)
        for name in description.get("support", {}):
            if name not in SUPPORT_NAMES:
                self.fail(["support", name], f"is no support library; they are {sorted(SUPPORT_NAMES)}")
        for name, rectangles in description.get("masks", {}).items():
            if not rectangles or not all(_is_rectangle(item) for item in rectangles):
                self.fail(["masks", name], "must be a list of [left, top, right, bottom] numbers")
        for name, items in description.get("menus", {}).items():
            self.menu_items(["menus", name], items)

    def words(self, keys, value, words):
        chosen = [value] if isinstance(value, str) else value if isinstance(value, list) else []
        if unknown := [word for word in chosen if word not in words]:
            self.fail(keys, f"cannot be {unknown}: its words are {list(words)}")

    def menu_items(self, keys, items):
        self.expect(keys, items, "a list of menu items")
        for item in items:
            self.expect(keys, item, "a table of menu keys")
            self.table(keys, item, MENU_ITEM_KEYS)
            if "items" in item:
                self.menu_items([*keys, "items"], item["items"])


def _misplaced(keys, key):
    """Where a key that does not belong in this table would, if it is one of the other level's."""
    if keys == [] and key in formats.DEFAULT_OPTIONS and key not in UNSETTABLE_OPTIONS:
        return "is an option: put it under [options]"
    if keys == ["options"] and key in TOP_LEVEL:
        return "belongs at the top, before the first [table]"
    return None


def _is_rectangle(item):
    return (isinstance(item, list) and len(item) == 4
            and all(isinstance(n, int) and not isinstance(n, bool) for n in item))


def read_tree(path):
    if not path.is_dir():
        return path.read_bytes()
    return {child.name: read_tree(child) for child in sorted(path.iterdir())}


def read_description(folder):
    """The checked description of `folder`, with the files that it names in place of their paths."""
    path = Path(folder) / "projector.toml"
    if not path.is_file():
        raise DescriptionError(f"{folder}: has no projector.toml" if Path(folder).is_dir()
                               else f"{folder}: no such folder")
    try:
        text = path.read_text("utf-8")
    except UnicodeDecodeError:
        raise DescriptionError(f"{path}: is not UTF-8 text") from None
    try:
        description = tomllib.loads(text)
    except tomllib.TOMLDecodeError as error:
        raise DescriptionError(f"{path}: {error}") from None
    _Checker(path, text).check(description)
    options = description.get("options", {})

    checker = _Checker(path, text)

    def read(keys, name):
        """The bytes of a file, or for the archive the tree of a folder."""
        file, wanted = Path(folder) / name, "folder" if keys == ["archive"] else "file"
        if not file.exists():
            checker.fail(keys, f"there is no {name} in {folder}")
        if file.is_dir() != (wanted == "folder"):
            checker.fail(keys, f"must name a {wanted}, and {name} is none")
        return read_tree(file)

    for key in description.keys() & {"movies", "plug_ins"}:
        description[key] = {Path(name).name: read([key], name) for name in description[key]}
    for key in description.keys() & {"scripts", "support"}:
        description[key] = {name: read([key, name], file)
                            for name, file in description[key].items()}
    for key in description.keys() & {"background", "flash_control", "archive"}:
        description[key] = read([key], description[key])
    for key in options.keys() & {"help_file", "about_file"}:
        options[key] = Path(options[key]).name, read(["options", key], options[key])
    return builder.Contents(**description)
