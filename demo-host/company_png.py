"""Small pictures for the demo company, drawn with plain shapes and a 5x7 letter
set and written as palette PNGs (zlib and struct, nothing else).

A Canvas holds one palette index per pixel; shapes are drawn a row span at a
time, so a picture of a few hundred rows costs a few hundred slice writes.
"""

import math
import struct
import zlib

GLYPHS = {
    "A": "01110 10001 10001 11111 10001 10001 10001",
    "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110",
    "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111",
    "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111",
    "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110",
    "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001",
    "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001",
    "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101",
    "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110",
    "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110",
    "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010",
    "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100",
    "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110",
    "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111",
    "3": "11111 00010 00100 00010 00001 10001 01110",
    "4": "00010 00110 01010 10010 11111 00010 00010",
    "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110",
    "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110",
    "9": "01110 10001 10001 01111 00001 00010 01100",
    " ": "00000 00000 00000 00000 00000 00000 00000",
    ".": "00000 00000 00000 00000 00000 01100 01100",
    ",": "00000 00000 00000 00000 01100 00100 01000",
    "-": "00000 00000 00000 11111 00000 00000 00000",
    "'": "00100 00100 01000 00000 00000 00000 00000",
    "+": "00000 00100 00100 11111 00100 00100 00000",
    "&": "01100 10010 10100 01000 10101 10010 01101",
}
# Accented letters are drawn as their base letter.
BASE_LETTERS = str.maketrans("ÀÁÈÉÌÍÒÓÙÚàáèéìíòóùú", "AAEEIIOOUUAAEEIIOOUU")
GLYPH_WIDTH, GLYPH_HEIGHT = 5, 7

# Spans of each glyph row: {char: [[(x0, x1), ...] per row]}.
_SPANS = {}
for _char, _rows in GLYPHS.items():
    _spans = []
    for _row in _rows.split():
        runs, start = [], None
        for _x, _bit in enumerate(_row + "0"):
            if _bit == "1" and start is None:
                start = _x
            elif _bit == "0" and start is not None:
                runs.append((start, _x))
                start = None
        _spans.append(runs)
    _SPANS[_char] = _spans


def glyph_text(text):
    """The text as the letter set can draw it: upper case, accents dropped."""
    return "".join(c if c in GLYPHS else " " for c in text.translate(BASE_LETTERS).upper())


def text_width(text, scale):
    return max(0, len(text) * (GLYPH_WIDTH + 1) * scale - scale)


class Canvas:
    def __init__(self, width, height, palette, background=0):
        self.width, self.height = width, height
        self.palette = palette
        self.pixels = bytearray([background]) * (width * height)

    def span(self, y, x0, x1, colour):
        """Fills row y from x0 to x1 (excluded), clipped to the canvas."""
        if 0 <= y < self.height:
            x0, x1 = max(0, x0), min(self.width, x1)
            if x1 > x0:
                start = y * self.width
                self.pixels[start + x0:start + x1] = bytes([colour]) * (x1 - x0)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            self.span(y, x0, x1, colour)

    def frame(self, thickness, colour):
        w, h = self.width, self.height
        self.rect(0, 0, w, thickness, colour)
        self.rect(0, h - thickness, w, h, colour)
        self.rect(0, 0, thickness, h, colour)
        self.rect(w - thickness, 0, w, h, colour)

    def circle(self, cx, cy, r, colour):
        for dy in range(-r, r + 1):
            dx = math.isqrt(r * r - dy * dy)
            self.span(cy + dy, cx - dx, cx + dx + 1, colour)

    def ring(self, cx, cy, r, thickness, colour, inside):
        self.circle(cx, cy, r, colour)
        self.circle(cx, cy, r - thickness, inside)

    def triangle(self, cx, top, half, height, colour):
        """Apex at (cx, top), base of width 2 * half at top + height."""
        for i in range(height):
            dx = half * i // max(1, height - 1)
            self.span(top + i, cx - dx, cx + dx + 1, colour)

    def diamond(self, cx, cy, r, colour):
        for dy in range(-r, r + 1):
            dx = r - abs(dy)
            self.span(cy + dy, cx - dx, cx + dx + 1, colour)

    def bars(self, x0, y0, x1, y1, count, colour):
        step = max(2, (x1 - x0) // (2 * count))
        for i in range(count):
            left = x0 + 2 * i * step
            self.rect(left, y0, min(x1, left + step), y1, colour)

    def text(self, x, y, text, scale, colour):
        for char in glyph_text(text):
            for row, runs in enumerate(_SPANS[char]):
                for x0, x1 in runs:
                    self.rect(x + x0 * scale, y + row * scale, x + x1 * scale,
                              y + (row + 1) * scale, colour)
            x += (GLYPH_WIDTH + 1) * scale

    def centred_text(self, y, text, scale, colour):
        text = glyph_text(text)
        self.text((self.width - text_width(text, scale)) // 2, y, text, scale, colour)

    def png(self):
        return png_bytes(self.width, self.height, self.palette, self.pixels)


def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png_bytes(width, height, palette, pixels):
    """An 8-bit palette PNG; pixels holds one palette index per pixel, row by row."""
    rows = b"".join(b"\x00" + bytes(pixels[y * width:(y + 1) * width]) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    plte = b"".join(bytes(colour) for colour in palette)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"PLTE", plte)
            + _chunk(b"IDAT", zlib.compress(rows, 6)) + _chunk(b"IEND", b""))


def tint(colour, amount):
    """Towards white by amount (0 to 1)."""
    return tuple(round(c + (255 - c) * amount) for c in colour)


def shade(colour, amount):
    """Towards black by amount (0 to 1)."""
    return tuple(round(c * (1 - amount)) for c in colour)


WHITE = (255, 255, 255)
INK = (35, 35, 40)


def initials(name):
    """The first letters of the name's first two capitalised words, or its first two letters."""
    words = [w for w in name.replace("'", " ").split() if w[0].isupper() or w[0].isdigit()]
    letters = words[0][0] + words[1][0] if len(words) >= 2 else (words or [name])[0][:2]
    return glyph_text(letters)


def brand_picture(name, colour, side=200):
    """The brand's initials in a white disc on its colour, its name underneath."""
    c = Canvas(side, side, [colour, WHITE, shade(colour, 0.45), tint(colour, 0.35)])
    c.frame(6, 2)
    c.circle(side // 2, side * 2 // 5, side * 3 // 10, 3)
    c.circle(side // 2, side * 2 // 5, side * 3 // 10 - 6, 1)
    letters = initials(name)
    scale = side // 25
    c.centred_text(side * 2 // 5 - GLYPH_HEIGHT * scale // 2, letters, scale, 0)
    label = glyph_text(name)
    label_scale = 2 if text_width(label, 2) <= side - 16 else 1
    c.rect(6, side - 44, side - 6, side - 6, 2)
    c.centred_text(side - 25 - GLYPH_HEIGHT * label_scale // 2, label, label_scale, 1)
    return c.png()


def draw_shape(c, shape, cx, cy, r, colour, inside):
    if shape == "circle":
        c.circle(cx, cy, r, colour)
    elif shape == "ring":
        c.ring(cx, cy, r, max(3, r // 3), colour, inside)
    elif shape == "triangle":
        c.triangle(cx, cy - r, r, 2 * r, colour)
    elif shape == "diamond":
        c.diamond(cx, cy, r, colour)
    elif shape == "bars":
        c.bars(cx - r, cy - r, cx + r, cy + r, 4, colour)
    else:
        c.rect(cx - r, cy - r * 3 // 4, cx + r, cy + r * 3 // 4, colour)


def category_picture(name, colour, shape, side=200):
    """The category's shape on a light ground, its first word underneath."""
    c = Canvas(side, side, [tint(colour, 0.8), colour, shade(colour, 0.5), WHITE])
    c.frame(4, 2)
    draw_shape(c, shape, side // 2, side * 2 // 5, side // 4, 1, 0)
    draw_shape(c, shape, side // 2, side * 2 // 5, side // 10, 3, 1)
    word = glyph_text(name).split()[0].rstrip(",")[:10]
    scale = 3 if text_width(word, 3) <= side - 16 else 2
    c.centred_text(side - 20 - GLYPH_HEIGHT * scale, word, scale, 2)
    return c.png()


def article_picture(code, colour, shape, variant, side=128):
    """The category's shape in one of the article's colours, the code underneath;
    variant (any integer) moves and sizes the shape, so neighbours differ."""
    c = Canvas(side, side, [tint(colour, 0.85), colour, shade(colour, 0.5), WHITE,
                            tint(colour, 0.45)])
    c.frame(2, 2)
    r = side // 5 + variant % 9
    cx = side // 2 + (variant // 9) % 11 - 5
    draw_shape(c, shape, cx, side * 2 // 5, r, 1, 0)
    c.circle(side - 18, 18, 6 + variant % 5, 4)
    c.rect(2, side - 26, side - 2, side - 2, 3)
    scale = 2 if text_width(code, 2) <= side - 8 else 1
    c.centred_text(side - 14 - GLYPH_HEIGHT * scale // 2, code, scale, 2)
    return c.png()


def logo_picture(name, width=210, height=256):
    """The showcase logo: the company's name over a row of coloured shapes."""
    blue, red, yellow, green = (30, 90, 160), (200, 50, 50), (240, 190, 30), (60, 150, 70)
    c = Canvas(width, height, [WHITE, blue, red, yellow, green, tint(blue, 0.85)])
    c.rect(0, 0, width, height * 3 // 5, 5)
    c.frame(5, 1)
    words = glyph_text(name).replace(".", "").split()
    y = 24
    for word in words[:3]:
        scale = 4 if text_width(word, 4) <= width - 20 else 3
        c.centred_text(y, word, scale, 1)
        y += GLYPH_HEIGHT * scale + 12
    base = height * 3 // 5 + 45
    c.circle(width // 5, base, 24, 2)
    c.triangle(width // 2, base - 24, 24, 48, 3)
    c.diamond(width * 4 // 5, base, 24, 4)
    c.centred_text(height - 28, "INGROSSO", 2, 1)
    return c.png()
