#!/usr/bin/env python3
"""Puts the demo articles' pictures into the host's picture folder.

    pictures.py FOLDER OWNER

Each picture of HOST_PICTURES (programs/pro7/phone_data.py) becomes FOLDER/CODE.png,
a 64x64 square of its colour with a lighter checker pattern and a dark border,
owned by OWNER. A file is rewritten only when its content differs, so a picture
keeps its date from one run to the next; a picture with a fixed time gets that
time on every run. Pictures of the other demo articles are removed, so that
they are missing on the host whatever ran before.
"""

import os
import shutil
import struct
import sys
import zlib

# The repository is no place for a bytecode cache.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "programs", "pro7"))

from phone_data import ARTICLES, HOST_PICTURES  # noqa: E402

SIDE = 64
CHECKER = 8
BORDER = 2


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png(width, height, pixel):
    """An 8-bit RGB PNG; pixel(x, y) gives (r, g, b). Rows are unfiltered."""
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))
                   for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def square(colour):
    light = tuple((c + 255) // 2 for c in colour)
    dark = tuple(c // 2 for c in colour)

    def pixel(x, y):
        if min(x, y) < BORDER or max(x, y) >= SIDE - BORDER:
            return dark
        return light if (x // CHECKER + y // CHECKER) % 2 else colour
    return png(SIDE, SIDE, pixel)


def put(path, data, owner):
    try:
        with open(path, "rb") as existing:
            same = existing.read() == data
    except FileNotFoundError:
        same = False
    if not same:
        with open(path, "wb") as target:
            target.write(data)
    os.chmod(path, 0o644)
    shutil.chown(path, owner, owner)


def main():
    if len(sys.argv) != 3:
        sys.exit("Usage: pictures.py FOLDER OWNER")
    folder, owner = sys.argv[1:]
    for code, (colour, fixed_time) in HOST_PICTURES.items():
        path = os.path.join(folder, code + ".png")
        put(path, square(colour), owner)
        if fixed_time is not None:
            os.utime(path, (fixed_time, fixed_time))
    for code, *_ in ARTICLES:
        if code not in HOST_PICTURES:
            try:
                os.remove(os.path.join(folder, code + ".png"))
            except FileNotFoundError:
                pass


if __name__ == "__main__":
    main()
