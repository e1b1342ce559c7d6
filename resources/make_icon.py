#!/usr/bin/env python3
"""Draws MAINICON.png: 32 x 32 pixels in 16 colors (a 4-bit indexed PNG), and the same picture
as risonanza.svg, one square per pixel, from which the build makes the larger icons.

The picture is a resonance curve: the amplitude of the current against the frequency, peaking
at the resonance p = 1/sqrt(LC), over the symbols of a coil and a capacitor.
Run it from this folder to redraw both.
"""
import math
import struct
import zlib

SIZE = 32
PALETTE = [
    (0, 0, 0, 0),        # 0 transparent
    (0, 0, 128, 255),    # 1 navy background
    (0, 255, 0, 255),    # 2 lime axes
    (255, 0, 0, 255),    # 3 red curve
    (255, 255, 255, 255),  # 4 white
    (255, 255, 0, 255),  # 5 yellow symbols
    (128, 0, 0, 255),    # 6 maroon curve shadow
    (0, 0, 80, 255),     # 7 dark navy border
    (128, 128, 128, 255),  # 8 grey resonance mark
] + [(0, 0, 0, 255)] * 7   # 9-15 unused

pixels = [[0] * SIZE for _ in range(SIZE)]


def put(x, y, color):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        pixels[y][x] = color


# Rounded navy square with a darker border.
for y in range(SIZE):
    for x in range(SIZE):
        corner = min(x, SIZE - 1 - x) + min(y, SIZE - 1 - y)
        if corner < 2:
            continue
        edge = x in (0, SIZE - 1) or y in (0, SIZE - 1) or corner == 2
        put(x, y, 7 if edge else 1)

# Axes: frequency along the bottom, amplitude up the left side.
for x in range(4, 29):
    put(x, 24, 2)
for y in range(3, 25):
    put(4, y, 2)

# Dashed mark at the resonance frequency.
for y in range(5, 24, 2):
    put(16, y, 8)

# Amplitude of a series RLC circuit against frequency: a sharp peak at resonance.
def amplitude(w):
    x = w - 1 / w
    return 1 / math.sqrt(0.04 + x * x)

previous = None
for x in range(5, 29):
    w = math.exp(math.log(4) * (x - 16) / 12)  # resonance in the middle, log scale
    a = amplitude(w) / amplitude(1)
    y = round(23 - a * 18)
    if previous is not None:
        for yy in range(min(previous, y), max(previous, y) + 1):
            put(x, yy, 3)
            if pixels[min(yy + 1, SIZE - 1)][min(x + 1, SIZE - 1)] == 1:
                put(x + 1, yy + 1, 6)
    put(x, y, 3)
    previous = y

# "RLC" hint: a coil (three loops) and a capacitor (two plates) along the bottom.
for x0 in (7, 10, 13):
    for x, y in ((x0, 27), (x0 + 1, 26), (x0 + 2, 27)):
        put(x, y, 5)
for y in range(25, 30):
    put(21, y, 5)
    put(23, y, 5)
for x in (19, 20, 24, 25):
    put(x, 27, 5)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


rows = b"".join(
    b"\0" + bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)) for row in pixels
)
png = b"\x89PNG\r\n\x1a\n"
png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0))
png += chunk(b"PLTE", b"".join(bytes(c[:3]) for c in PALETTE))
png += chunk(b"tRNS", bytes(c[3] for c in PALETTE))
png += chunk(b"IDAT", zlib.compress(rows, 9))
png += chunk(b"IEND", b"")
with open("MAINICON.png", "wb") as f:
    f.write(png)


# The SVG: each row's runs of one color as one rectangle; crisp edges keep the pixels square.
rects = []
for y, row in enumerate(pixels):
    x = 0
    while x < SIZE:
        color = row[x]
        end = x
        while end < SIZE and row[end] == color:
            end += 1
        if PALETTE[color][3]:
            r, g, b = PALETTE[color][:3]
            rects.append(
                f'  <rect x="{x}" y="{y}" width="{end - x}" height="1" fill="#{r:02x}{g:02x}{b:02x}"/>'
            )
        x = end
svg = (
    f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
    f'viewBox="0 0 {SIZE} {SIZE}" shape-rendering="crispEdges">\n'
    + "\n".join(rects)
    + "\n</svg>\n"
)
with open("risonanza.svg", "w") as f:
    f.write(svg)
