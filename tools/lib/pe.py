"""Reads and replaces the resources of a 32-bit Windows executable.

Resources are a dict from (type, name) to bytes. Types and names are numbers or upper-case texts.
"""

import struct
from collections import namedtuple

Section = namedtuple("Section", "name virtual_size address file_size file_offset flags")
SECTION = struct.Struct("<8s4I12xI")
SYMBOL_SIZE = 18
READ_ONLY_DATA = 0x40000040

# Offsets from the "PE" signature.
SECTION_COUNT = 6
SYMBOL_TABLE = 12
OPTIONAL_HEADER_SIZE = 20
OPTIONAL_HEADER = 24
ALIGNMENTS = OPTIONAL_HEADER + 32
IMAGE_SIZE = OPTIONAL_HEADER + 56
CHECKSUM = OPTIONAL_HEADER + 64
RESOURCE_DIRECTORY = OPTIONAL_HEADER + 112

DIRECTORY_SIZE = 16
ENTRY_SIZE = 8
INDIRECT = 0x80000000  # in an entry: the name is a text, or the target is a further directory
NEUTRAL_LANGUAGE = 0


def read_resources(image):
    address, = struct.unpack_from("<I", image, _signature(image) + RESOURCE_DIRECTORY)
    section = next(section for section in _sections(image) if section.address == address)
    data = image[section.file_offset:section.file_offset + section.file_size]
    resources = {}
    for kind, names in _read_directory(data, 0):
        for name, languages in _read_directory(data, names):
            _, leaf = next(_read_directory(data, languages))
            start, size = struct.unpack_from("<II", data, leaf)
            resources[kind, name] = data[start - address:start - address + size]
    return resources


def resource_entry(image, kind, name):
    """Where in the file the resource's (address, size) pair stands, for a test that damages it."""
    address, = struct.unpack_from("<I", image, _signature(image) + RESOURCE_DIRECTORY)
    section = next(section for section in _sections(image) if section.address == address)
    data = image[section.file_offset:section.file_offset + section.file_size]
    names = dict(_read_directory(data, 0))[kind]
    languages = dict(_read_directory(data, names))[name]
    _, leaf = next(_read_directory(data, languages))
    return section.file_offset + leaf


def image_size(image):
    """The size of the executable once loaded."""
    return struct.unpack_from("<I", image, _signature(image) + IMAGE_SIZE)[0]


def with_resources(image, resources):
    """A copy of the executable with these resources in a new last section.

    The debugging sections and the symbols, which the linker puts last, make way for it.
    """
    signature = _signature(image)
    sections = [section._replace(name=b".unused") if section.name.startswith(b".rsrc") else section
                for section in _sections(image)]
    while sections[-1].name.startswith(b".debug"):
        sections.pop()
    last = sections[-1]
    memory_alignment, file_alignment = struct.unpack_from("<II", image, signature + ALIGNMENTS)
    address = _round_up(last.address + last.virtual_size, memory_alignment)
    offset = last.file_offset + last.file_size
    data = _resource_section(resources, address)
    padded = data.ljust(_round_up(len(data), file_alignment), b"\0")

    out = bytearray(image[:offset]) + padded
    sections.append(Section(b".rsrc", len(data), address, len(padded), offset, READ_ONLY_DATA))
    table, start = b"".join(SECTION.pack(*section) for section in sections), _section_table(image)
    if start + len(table) > sections[0].file_offset:
        raise ValueError("the executable has no room for another section")
    out[start:start + len(table)] = table
    struct.pack_into("<H", out, signature + SECTION_COUNT, len(sections))
    struct.pack_into("<II", out, signature + SYMBOL_TABLE, 0, 0)
    struct.pack_into("<I", out, signature + IMAGE_SIZE,
                     _round_up(address + len(data), memory_alignment))
    struct.pack_into("<I", out, signature + CHECKSUM, 0)
    struct.pack_into("<II", out, signature + RESOURCE_DIRECTORY, address, len(data))
    return bytes(out)


def _round_up(number, step):
    return number + -number % step


def _signature(image):
    return struct.unpack_from("<I", image, 0x3C)[0]


def _section_table(image):
    size, = struct.unpack_from("<H", image, _signature(image) + OPTIONAL_HEADER_SIZE)
    return _signature(image) + OPTIONAL_HEADER + size


def _sections(image):
    count, = struct.unpack_from("<H", image, _signature(image) + SECTION_COUNT)
    table = _section_table(image)
    for i in range(count):
        name, *fields = SECTION.unpack_from(image, table + i * SECTION.size)
        yield Section(_short_name(image, name), *fields)


def _short_name(image, name):
    """A name such as "/4" stands for a long one among the symbols' texts; this cuts that."""
    if not name.startswith(b"/"):
        return name
    symbols, count = struct.unpack_from("<II", image, _signature(image) + SYMBOL_TABLE)
    start = symbols + count * SYMBOL_SIZE + int(name[1:].rstrip(b"\0"))
    return image[start:start + len(name)]


def _read_directory(data, offset):
    for i in range(sum(struct.unpack_from("<12xHH", data, offset))):
        name, target = struct.unpack_from("<II", data, offset + DIRECTORY_SIZE + i * ENTRY_SIZE)
        if name & INDIRECT:
            start = (name & ~INDIRECT) + 2
            length, = struct.unpack_from("<H", data, start - 2)
            name = data[start:start + 2 * length].decode("utf-16-le")
        yield name, target & ~INDIRECT


def _resource_section(resources, address):
    out = bytearray()

    def append(data):
        out.extend(bytes(-len(out) % 8))
        out.extend(data)
        return len(out) - len(data)

    def write(node):
        if not isinstance(node, dict):
            return append(struct.pack("<II8x", address + append(node), len(node)))
        # Windows searches a directory by halving: first the texts in order, then the numbers.
        texts = sorted(key for key in node if isinstance(key, str))
        numbers = sorted(key for key in node if isinstance(key, int))
        start = append(struct.pack("<12xHH", len(texts), len(numbers)) +
                       bytes(ENTRY_SIZE * len(node)))
        for i, key in enumerate(texts + numbers):
            name = key if key in numbers else INDIRECT | append(
                struct.pack("<H", len(key)) + key.encode("utf-16-le"))
            target = write(node[key])
            struct.pack_into("<II", out, start + DIRECTORY_SIZE + i * ENTRY_SIZE, name, target)
        return INDIRECT | start

    tree = {}
    for (kind, name), data in resources.items():
        tree.setdefault(kind, {})[name] = {NEUTRAL_LANGUAGE: data}
    write(tree)
    return bytes(out)
