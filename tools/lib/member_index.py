"""The index of every script member, made from the classes' own member tables and the class pages.

usage: member_index.py FOLDER     (inside tools/sandbox; tools/member-index runs it)

The member tables come from list_members.exe: a line a class, its name and then its members, a
method with "()" behind it; a global function is a line of its name alone. A page documents a member
in the section of its class (a heading that names the class, or a sub-heading below one) when the
member stands there in backticks in a table. The first column of a section's tables names what it
documents, so a name there that its class does not have is documentation of something gone.
"""

import os
import re
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

INDEX_PAGE = "members.md"

# Classes documented in the section of another, and the words in headings that stand for them.
DOCUMENTED_WITH = {"_SOund_Playback_": "Sound", "_SOund_Recording_": "Sound",
                   "DllFunction": "Dll", "createControl": "ActiveXControl"}
GLOBALS = "global"

# Every class answers toString, and the globals section also has two plain values.
ALWAYS_THERE = {"toString", "NaN", "Infinity"}

# Tables whose first column names something other than members: types, codes, commands, verbs.
OTHER_TABLES = {"type", "code", "command", "extension", "verb, in either case", "script", "COM",
                "page", "`playback`", "`recording`"}


@dataclass
class Section:
    page: str
    heading: str
    classes: set
    mentioned: set = field(default_factory=set)  # every name in backticks
    listed: set = field(default_factory=set)  # the names in the first column of its member tables

    @property
    def link(self):
        anchor = re.sub(r"[^\w\- ]", "", self.heading.lower()).replace(" ", "-")
        return f"{self.page}#{anchor}"


def parse_listing(text):
    """Class or function names, in the order of registration, to their members (without "()").
    The marks of what a class can do, and of members that need no instance, are left out."""
    listing = {}
    for name, *words in map(str.split, text.splitlines()):
        members = [word for word in words if not word.startswith("+")]
        listing[name] = [member.removeprefix("@").removesuffix("()") for member in members]
    return listing


def _classes_named(heading, known):
    words = set(re.findall(r"[\w$]+", heading))
    if heading.lower().startswith("global"):
        words.add(GLOBALS)
    return {name for name in known if name in words} | ({GLOBALS} & words)


def _names(cell):
    return {match.group(1) for match in re.finditer(r"`(?:new )?([A-Za-z_$][\w$]*)", cell)}


def read_sections(folder, known):
    """The sections of the class pages, in the order of the pages and their headings."""
    sections = []
    for page in sorted(Path(folder).glob("*.md")):
        if page.name in ("README.md", INDEX_PAGE):
            continue
        parent, table = None, None
        for line in page.read_text("utf-8").splitlines():
            if heading := re.match(r"(#{2,3}) (.+)", line):
                level, text = len(heading.group(1)), heading.group(2)
                classes = _classes_named(text, known)
                if level == 3 and not classes and parent:
                    classes = parent.classes
                sections.append(Section(page.name, text.replace("`", ""), classes))
                if level == 2:
                    parent = sections[-1]
            elif not sections:
                continue
            elif not line.startswith("|"):
                table = None
                sections[-1].mentioned |= _names(line)
            elif table is None:
                table = line.strip("|").split("|")[0].strip()
            elif not re.match(r"\|[-| ]+\|$", line):
                sections[-1].mentioned |= _names(line)
                if table not in OTHER_TABLES:
                    sections[-1].listed |= _names(line.strip("|").split("|")[0])
    return sections


def _owner(name, listing):
    """The class whose section documents `name`: a global function's is the globals."""
    if name in DOCUMENTED_WITH:
        return DOCUMENTED_WITH[name]
    is_function = not listing[name] and name[0].islower()
    return GLOBALS if is_function else name


def entries(listing, sections):
    """(member, class, section) for every member and global function; section None if undocumented."""
    found = []
    for name, members in listing.items():
        owner = _owner(name, listing)
        own = [section for section in sections if owner in section.classes]
        for member in members if owner != GLOBALS else [name]:
            where = next((section for section in own if member in section.mentioned), None)
            found.append((member, name, where))
    return found


def problems(listing, sections):
    """What the pages lack, and what they document that the classes no longer have."""
    faults = [f"{cls}.{member} is not documented" if member != cls else f"{cls} is not documented"
              for member, cls, where in entries(listing, sections) if where is None]
    for section in sections:
        if not section.classes:
            continue
        members = set()
        for name in section.classes:
            members |= {name} if name == GLOBALS else {name, *listing[name]}
            members |= {other for other, owner in DOCUMENTED_WITH.items() if owner == name}
            members |= {member for other, owner in DOCUMENTED_WITH.items() if owner == name
                        for member in listing[other]}
        if GLOBALS in section.classes:
            members |= {name for name in listing if _owner(name, listing) == GLOBALS}
        for name in sorted(section.listed - members):
            if not name.startswith("$") and name not in ALWAYS_THERE | set(listing):
                faults.append(f"{section.page} ({section.heading}) documents {name}, which is no member")
    return faults


def index_page(listing, sections):
    """The text of docs/classes/members.md."""
    rows = sorted(((member, cls, where) for member, cls, where in entries(listing, sections)
                   if where), key=lambda row: (row[0].lower().lstrip("_$"), row[0], row[1]))
    lines = ["# Every member", "",
             "Made by `tools/member-index` from the classes' own tables; the suites check that it is",
             "current. Global functions stand under *global*.", "",
             "| member | of | where |", "|---|---|---|"]
    for member, cls, where in rows:
        of = "*global*" if _owner(cls, listing) == GLOBALS else f"`{cls}`"
        lines.append(f"| `{member}` | {of} | [{where.heading}]({where.link}) |")
    return "\n".join(lines) + "\n"


def read_listing():
    """The member tables of the Windows build, from list_members.exe under Wine."""
    from tests.support import win32  # only inside tools/sandbox
    program = Path(os.environ["TOLVEX_BIN"], "list_members.exe")
    return parse_listing(subprocess.check_output([win32.WINE, program], text=True))


def main(folder):
    listing = read_listing()
    sections = read_sections(folder, set(listing))
    Path(folder, INDEX_PAGE).write_text(index_page(listing, sections), "utf-8")
    for fault in problems(listing, sections):
        print(f"error: {fault}", file=sys.stderr)
    return bool(problems(listing, sections))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
