#!/usr/bin/env python3
"""Writes the Windows program's image resources into a folder.

usage: make_resources.py MAINICON.png OUTPUT_DIR

- MAINICON.ico: the application icon, 32 x 32 in 16 colors, from resources/MAINICON.png (a 4-bit
  indexed PNG, the same picture the Linux program shows);
- HSPLIT.cur: the horizontal-split cursor, two vertical bars with arrows pointing left and right;
- DRAG.cur: the drag cursor, an arrow carrying a small box.
Windows has neither cursor among its own, so the program carries them.
"""
import os
import struct
import sys
import zlib

SIZE = 32


def read_indexed_png(path):
    """Palette (RGBA list) and rows of palette indices of a 4-bit indexed, non-interlaced PNG."""
    data = open(path, "rb").read()
    at, idat, palette, alpha = 8, b"", [], []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (width, height, depth, color, interlace) == (SIZE, SIZE, 4, 3, 0), path
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, length, 3)]
        elif kind == b"tRNS":
            alpha = list(body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = SIZE // 2
    rows, previous = [], bytes(stride)
    for y in range(SIZE):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 1] if x > 0 else 0
            up = previous[x]
            upper_left = previous[x - 1] if x > 0 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else upper_left)
                line[x] = (line[x] + pred) & 255
        previous = bytes(line)
        rows.append([(line[x // 2] >> (4 if x % 2 == 0 else 0)) & 15 for x in range(SIZE)])
    colors = [palette[i] + ((alpha[i] if i < len(alpha) else 255),) for i in range(len(palette))]
    return colors, rows


def mask_rows(bits):
    """Rows of 1-bit pixels, bottom-up, each padded to 4 bytes."""
    out = b""
    for row in reversed(bits):
        value = 0
        for bit in row:
            value = value << 1 | bit
        out += struct.pack(">I", value)
    return out


def directory(kind, width_or_colors, hotspot, image):
    """An ICO (kind 1) or CUR (kind 2) file holding one 32 x 32 image."""
    colors, first, second = width_or_colors
    header = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, colors, 0, first, second, len(image), 22)
    return header + entry + image


def icon(png_path):
    colors, rows = read_indexed_png(png_path)
    colors = (colors + [(0, 0, 0, 255)] * 16)[:16]
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b, _ in colors)
    pixels = b""
    for row in reversed(rows):
        pixels += bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2))
    transparent = mask_rows([[1 if colors[i][3] == 0 else 0 for i in row] for row in rows])
    return directory(1, (16, 1, 4), None, info + palette + pixels + transparent)


def cursor(black, white, hotspot):
    """A monochrome cursor: the given pixels black and white, the rest transparent."""
    xor = [[1 if (x, y) in white else 0 for x in range(SIZE)] for y in range(SIZE)]
    transparent = [[0 if (x, y) in black or (x, y) in white else 1 for x in range(SIZE)]
                   for y in range(SIZE)]
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = info + palette + mask_rows(xor) + mask_rows(transparent)
    return directory(2, (0, hotspot[0], hotspot[1]), hotspot, image)


def outlined(shape):
    """Black for the pixels on the edge of a shape (a set of pixels), white inside."""
    edge = {(x, y) for x, y in shape
            if any((x + dx, y + dy) not in shape for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))}
    return edge, shape - edge


def polygon(points):
    """The pixels whose centres lie inside a polygon."""
    inside = set()
    for y in range(SIZE):
        for x in range(SIZE):
            px, py, crossings = x + 0.5, y + 0.5, 0
            for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
                if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                    crossings += 1
            if crossings % 2:
                inside.add((x, y))
    return inside


def horizontal_split():
    black = set()
    for y in range(7, 25):  # the two bars
        black |= {(13, y), (14, y), (17, y), (18, y)}
    for x in list(range(5, 12)) + list(range(20, 27)):  # the arrows' shafts
        black |= {(x, 15), (x, 16)}
    for k in range(5):  # their heads
        for y in range(15 - k, 17 + k):
            black |= {(4 + k, y), (27 - k, y)}
    white = {(x + dx, y + dy) for x, y in black for dx in (-1, 0, 1) for dy in (-1, 0, 1)} - black
    return cursor(black, white, (15, 15))


def drag():
    arrow = polygon([(0, 0), (0, 17), (4, 13), (7, 20), (10, 19), (7, 12), (12, 12)])
    box = {(x, y) for x in range(12, 24) for y in range(20, 29)}
    black, white = outlined(arrow)
    box_black, box_white = outlined(box)
    return cursor(black | box_black, (white | box_white) - black, (0, 0))


def main():
    png, output = sys.argv[1:3]
    os.makedirs(output, exist_ok=True)
    for name, data in (("MAINICON.ico", icon(png)), ("HSPLIT.cur", horizontal_split()),
                       ("DRAG.cur", drag())):
        with open(os.path.join(output, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
