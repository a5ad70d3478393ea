"""Writes the formats that the projector reads from its own executable.

This shares no code with the projector's readers, so the tests check each against the other.
"""

import struct
import zlib

RESERVED_SIZE = 292

MOVIES_RANDOM_START = 1
MOVIES_EXTRACTED = 2
KIND_MOVIE = 1
KIND_PLUG_IN = 2

# Every option, with its default. Where WORDS has an entry, the value may be a number, one of those
# words, or a list of them.
DEFAULT_OPTIONS = {
    "product": "Tolvex", "notice": None, "version": "1.0",
    "shape": "rectangle", "border": "resizable",
    "border_icons": ["maximize", "minimize", "system menu"], "scale_mode": "show all",
    "clip_shape": "", "caption": "Tolvex",
    "size_mode": "movie", "width": 0, "height": 0,  # for "percentage", height is the percentage
    "alignment": "center", "left": 0, "top": 0, "keep_ratio": False,
    "left_button": "player", "right_button": "context menu", "keys": "player",
    "exit_keys": [], "disable": [], "hot_key": 0, "hot_key_modifiers": [],
    "menu_items": ["configure", "flash player", "about"], "behaviour": "auto play",
    "reserved": bytes(RESERVED_SIZE),
    "misc": [], "background_color": 0,  # colours are 0xBBGGRR
    "help_file": None,  # a file is (name, bytes)
    "web_text": None, "web_target": None, "mail_text": None, "mail_target": None,
    "web_color": 0xFF0000, "mail_color": 0xFF0000,
    "web_font": {}, "mail_font": {},  # the arguments of font()
    "about": [], "about_file": None,
}

ALIGNMENTS = ["top left", "top center", "top right", "center left", "center", "center right",
              "bottom left", "bottom center", "bottom right", "absolute", "relative"]

WORDS = {
    "shape": {"rectangle": 0, "transparent": 1, "clip": 2},
    "border": {"none": 1, "single": 0x10, "resizable": 0x100, "small caption": 0x1000,
               "no taskbar button": 0x10000},
    "border_icons": {"maximize": 1, "minimize": 0x10, "system menu": 0x100, "help": 0x1000},
    "scale_mode": {"show all": 1, "no border": 2, "100%": 0x10, "exact fit": 0x100},
    "size_mode": {"movie": 0, "full screen": 1, "maximized": 2, "custom": 3, "percentage": 4},
    "alignment": {word: number for number, word in enumerate(ALIGNMENTS)},
    "left_button": {"player": 0, "drag": 1, "ignore": 2},
    "right_button": {"player": 0, "context menu": 1, "ignore": 2},
    "keys": {"player": 1, "ignore": 0x10, "no windows keys": 0x100},
    "exit_keys": {"escape": 1, "hot key": 0x10},
    "disable": {"task switching": 1, "cursor": 0x10, "screen saver": 0x100},
    "hot_key_modifiers": {"shift": 1, "ctrl": 2, "alt": 4, "extended": 8},
    "menu_items": {"configure": 1, "not in system menu": 2, "flash player": 0x10, "about": 0x100,
                   "help": 0x1000},
    "behaviour": {"auto play": 1, "application icon": 2, "minimized": 0x10, "on top": 0x100,
                  "tray": 0x1000},
    "misc": {"background color": 1, "about as splash": 0x10, "mute": 0x100, "help file": 0x1000},
    "about": {"movie": 0x10, "file": 0x100, "transparent": 0x1000},
}

MENU_POPUP = 2
MENU_FLAGS = {"separator": 1, "disabled": 4, "checked": 8, "grayed": 0x10, "default": 0x40}


def u32(*values):
    return struct.pack(f"<{len(values)}I", *values)


def u16(*values):
    return struct.pack(f"<{len(values)}H", *values)


def string(*texts):
    """Each text as a count of units and the units; None is the count 0."""
    units = [b"" if text is None else (text + "\0").encode("utf-16-le") for text in texts]
    return b"".join(u32(len(item) // 2) + item for item in units)


def sized(data):
    return u32(len(data)) + data


def packed_block(data):
    stream = zlib.compress(data)
    return b"QZ" + u16(1) + u32(len(data), len(stream), zlib.crc32(data)) + stream


def font(face="MS Sans Serif", height=-11, weight=400, italic=False, underline=True):
    return struct.pack("<5i8B", height, 0, 0, 0, weight, italic, underline, *[0] * 6) + string(face)


def settings(options=None):
    """The settings stream of DEFAULT_OPTIONS with these changes."""
    values = {**DEFAULT_OPTIONS, **(options or {})}
    if unknown := values.keys() - DEFAULT_OPTIONS.keys():
        raise ValueError(f"no such option: {', '.join(sorted(unknown))}")
    for name, words in WORDS.items():
        values[name] = _number(name, values[name], words)

    def of(names):
        return [values[name] for name in names.split()]

    return b"".join([
        string(values["product"], None, None, values["notice"], None, None, values["version"]),
        u32(*of("shape border border_icons scale_mode")), string(*of("clip_shape caption")),
        struct.pack("<IHHIHHI", *of("size_mode width height alignment left top keep_ratio")),
        u32(*of("left_button right_button keys exit_keys disable")),
        u16(*of("hot_key hot_key_modifiers")),
        u32(*of("menu_items behaviour")),
        values["reserved"],
        u32(*of("misc background_color")), _embedded_file(values["help_file"]),
        string(*of("web_text web_target mail_text mail_target")), u32(*of("web_color mail_color")),
        font(**values["web_font"]), font(**values["mail_font"]),
        u32(values["about"], 0), _embedded_file(values["about_file"]), string(""),
        u32(0), string(None), u32(0), bytes(16), u32(0), string(""), u16(0, 0),  # the update record
    ])


def movie_list(entries=(), flags=0):
    """Each entry is (kind, name, bytes); the bytes count only with MOVIES_EXTRACTED."""
    return u32(flags, len(entries)) + b"".join(
        u32(kind) + string(name) + (sized(data) if flags & MOVIES_EXTRACTED else b"")
        for kind, name, data in entries)


def mask(rectangles):
    """The mask file of a shape made of (left, top, right, bottom) rectangles."""
    lefts, tops, rights, bottoms = zip(*rectangles)
    boxes = [(min(lefts), min(tops), max(rights), max(bottoms)), *rectangles]
    header = u32(32, 1, len(rectangles), 16 * len(rectangles))
    return sized(header + b"".join(struct.pack("<4i", *box) for box in boxes))


def mask_list(masks):
    """`masks` maps names to the bytes of their files."""
    return u32(len(masks)) + b"".join(string(name) + sized(data) for name, data in masks.items())


def menu(items):
    """Each item is a dict: "caption", and "items" for a popup or else "command", perhaps "icon",
    and any of MENU_FLAGS set to true."""
    return u32(0, 0, 0) + string("", "", "") + _menu_items(items)


def archive(tree):
    """What is appended to the executable. `tree` maps names to bytes, or to further trees."""
    body = b"KXE\0" + u32(1) + string("Application") + sized(_archive_entries(tree))
    return body + u32(len(body), 1)


def _number(name, value, words):
    if isinstance(value, int):
        return value
    chosen = {value} if isinstance(value, str) else set(value)
    if unknown := chosen - words.keys():
        raise ValueError(f"{name} cannot be {sorted(unknown)}: its words are {list(words)}")
    return sum(words[word] for word in chosen)


def _embedded_file(file):
    name, data = file or ("", b"")
    return string(name) + sized(data)


def _menu_items(items):
    data = u32(len(items))
    for item in items:
        flags = sum(bit for word, bit in MENU_FLAGS.items() if item.get(word))
        data += u32(flags | (MENU_POPUP if "items" in item else 0), 0, 0)
        data += string(item.get("command"), item.get("caption"), item.get("icon"))
        if "items" in item:
            data += _menu_items(item["items"])
    return data


def _archive_entries(tree):
    data = b""
    for name, item in tree.items():
        if isinstance(item, dict):
            data += u32(1) + string(name) + sized(_archive_entries(item))
        else:
            data += u32(0) + string(name) + sized(zlib.compress(item) + u32(zlib.crc32(item)))
    return data
