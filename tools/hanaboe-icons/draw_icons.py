#!/usr/bin/env python3
"""Draws the program's icons as pixel art and writes them as .ico files.

    tools/hanaboe-icons/draw_icons.py [--out resources] [--preview DIR]

hanaboe.ico (icon 101): a cherry blossom in 16 colours, 32 x 32 with two leaves and 16 x 16.
tray_state0.ico (icon 104): the 16 x 16 blossom in pink, 4 colours (2 bits per pixel).
tray_state1.ico (icon 105): the blossom faded to grey, the state after the box was put away.
--preview writes each image as a PNG, 8 times enlarged on a checkerboard, to look at.
"""

import argparse
import math
import os
import struct
import zlib

# Palettes as (red, green, blue). Index 0 is black: the colour under the mask's transparent
# pixels, and the outline.
APP_PALETTE = [
    (0x00, 0x00, 0x00),  # 0 outline
    (0x7A, 0x1F, 0x3D),  # 1 petal shadow
    (0xD9, 0x4C, 0x7E),  # 2 deep pink
    (0xF2, 0x8C, 0xB0),  # 3 pink
    (0xFB, 0xC8, 0xDA),  # 4 light pink
    (0xFF, 0xFF, 0xFF),  # 5 white
    (0xFF, 0xD8, 0x4A),  # 6 yellow
    (0xE0, 0x8A, 0x1C),  # 7 orange
    (0x1E, 0x5C, 0x2A),  # 8 dark green
    (0x3C, 0x9A, 0x46),  # 9 green
    (0x8C, 0xD0, 0x6E),  # 10 light green
    (0x6B, 0x3E, 0x1E),  # 11 brown
    (0x40, 0x40, 0x40),  # 12 dark grey
    (0x80, 0x80, 0x80),  # 13 grey
    (0xC0, 0xC0, 0xC0),  # 14 light grey
    (0xA0, 0x30, 0x60),  # 15 wine
]
TRAY_PALETTES = {
    0: [(0x00, 0x00, 0x00), (0xF2, 0x6C, 0x9E), (0xFF, 0xD8, 0x4A), (0xFF, 0xFF, 0xFF)],
    1: [(0x00, 0x00, 0x00), (0x9A, 0x9A, 0x9A), (0xD8, 0xD8, 0xD8), (0xFF, 0xFF, 0xFF)],
}


def blossom_shape(size, cx, cy, radius):
    """Per pixel: None outside the flower, else (distance from the centre in radii, angle
    within the petal from -1 to 1, on the petal's middle line at 0)."""
    shape = [[None] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            dx = x + 0.5 - cx
            dy = y + 0.5 - cy
            r = math.hypot(dx, dy) / radius
            theta = math.atan2(dx, -dy)  # 0 points up: one petal stands upright
            petal = ((theta + math.pi / 5) % (2 * math.pi / 5)) / (math.pi / 5) - 1
            # A petal is widest two thirds out and has a notch at its tip.
            edge = 0.62 + 0.38 * math.cos(petal * math.pi / 2) ** 0.7
            notch = 0.86 if abs(petal) < 0.16 else 1.0
            if r <= min(edge, notch):
                shape[y][x] = (r, petal)
    return shape


def outline(shape, size):
    """Pixels of the shape with a 4-neighbour outside it."""
    edge = set()
    for y in range(size):
        for x in range(size):
            if shape[y][x] is None:
                continue
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if not (0 <= nx < size and 0 <= ny < size) or shape[ny][nx] is None:
                    edge.add((x, y))
    return edge


def draw_blossom(size, cx, cy, radius, colours):
    """Palette indices (None: transparent) of a five-petal blossom. colours names the indices
    of: outline, petal, petal middle line, centre, and the stamen dots."""
    shape = blossom_shape(size, cx, cy, radius)
    edge = outline(shape, size)
    pixels = [[None] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if shape[y][x] is None:
                continue
            r, petal = shape[y][x]
            if (x, y) in edge:
                colour = colours["outline"]
            elif r < colours["centre_radius"]:
                colour = colours["centre"]
            elif "vein" in colours and abs(petal) < 0.12 and r < 0.7:
                colour = colours["vein"]
            elif "shade" in colours and abs(petal) > 0.8:
                colour = colours["shade"]
            else:
                colour = colours["petal"]
            pixels[y][x] = colour
    return pixels


def draw_leaf(pixels, points, fill, edge):
    """Fills the polygon points with fill and outlines it with edge, under what is drawn."""
    size = len(pixels)
    inside = set()
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            crossings = 0
            for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
                if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                    crossings += 1
            if crossings % 2 == 1:
                inside.add((x, y))
    for x, y in inside:
        if pixels[y][x] is not None:
            continue
        border = any((nx, ny) not in inside for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))
        pixels[y][x] = edge if border else fill


# The 16 x 16 blossom, drawn by hand: the left half of each row, mirrored to make the right.
# 0 outline, 1 petal, 2 centre, 3 vein.
BLOSSOM_16_LEFT = [
    "......0.",
    ".....010",
    ".....011",
    ".....013",
    ".000.011",
    ".0111011",
    "01331112",
    "01111122",
    ".0111122",
    "..011122",
    "...01111",
    "..011111",
    "..011310",
    "..013110",
    "...0000.",
    "........",
]


def blossom_16():
    """Palette indices of the 16 x 16 blossom (None: transparent)."""
    rows = [left + left[::-1] for left in BLOSSOM_16_LEFT]
    return [[None if c == "." else int(c) for c in row] for row in rows]


def app_icon_32():
    pixels = [[None] * 32 for _ in range(32)]
    draw_leaf(pixels, [(16, 20), (31, 24), (26, 31)], 9, 8)
    draw_leaf(pixels, [(16, 20), (1, 26), (9, 31.5)], 10, 8)
    flower = draw_blossom(32, 16, 14.5, 14,
                          {"outline": 1, "petal": 3, "vein": 4, "shade": 2, "centre": 6,
                           "centre_radius": 0.22})
    for y in range(32):
        for x in range(32):
            if flower[y][x] is not None:
                pixels[y][x] = flower[y][x]
    # The stamens: orange dots around the centre, and its middle.
    for k in range(5):
        angle = k * 2 * math.pi / 5 + math.pi / 5
        pixels[round(14 - math.cos(angle) * 4.2)][round(15.5 + math.sin(angle) * 4.2)] = 7
    pixels[14][16] = 7
    return pixels


def app_icon_16():
    """The hand-drawn blossom in the program's colours, its petals shaded along their lower
    edges, an orange dot in the centre."""
    colours = {0: 1, 1: 3, 2: 6, 3: 4}
    blossom = blossom_16()
    pixels = [[None if v is None else colours[v] for v in row] for row in blossom]
    for y in range(15):
        for x in range(16):
            if blossom[y][x] == 1 and blossom[y + 1][x] == 0:
                pixels[y][x] = 2
    pixels[8][7] = pixels[8][8] = 7
    return pixels


def tray_icon():
    return blossom_16()


def bitmap(width, height, bit_count, palette, pixels):
    """An RT_ICON image: BITMAPINFOHEADER, palette, colour rows, mask rows (both bottom up)."""
    colours = 1 << bit_count
    palette = palette + [(0, 0, 0)] * (colours - len(palette))
    colour_stride = (width * bit_count + 31) // 32 * 4
    mask_stride = (width + 31) // 32 * 4
    colour_rows = b""
    mask_rows = b""
    for y in reversed(range(height)):
        row = bytearray(colour_stride)
        mask = bytearray(mask_stride)
        for x in range(width):
            index = pixels[y][x]
            if index is None:
                mask[x // 8] |= 0x80 >> (x % 8)
                index = 0
            bit = x * bit_count
            row[bit // 8] |= index << (8 - bit_count - bit % 8)
        colour_rows += bytes(row)
        mask_rows += bytes(mask)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bit_count, 0,
                         len(colour_rows) + len(mask_rows), 0, 0, 0, 0)
    quads = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    return header + quads + colour_rows + mask_rows


def write_ico(path, images):
    """images: (width, height, bit_count, palette, pixels) each."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    body = b""
    for width, height, bit_count, palette, pixels in images:
        data = bitmap(width, height, bit_count, palette, pixels)
        colour_count = 1 << bit_count if bit_count < 8 else 0
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, colour_count, 0, 1,
                                 bit_count, len(data), offset + len(body))
        body += data
    with open(path, "wb") as out:
        out.write(directory + body)


def write_preview(path, palette, pixels, scale=8):
    """A PNG of the image enlarged scale times, transparent pixels on a grey checkerboard."""
    height, width = len(pixels), len(pixels[0])
    raw = b""
    for y in range(height * scale):
        raw += b"\0"
        for x in range(width * scale):
            index = pixels[y // scale][x // scale]
            if index is None:
                grey = 0xB0 if ((x // 4) + (y // 4)) % 2 else 0xE0
                raw += bytes((grey, grey, grey))
            else:
                raw += bytes(palette[index])

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", width * scale, height * scale, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as out:
        out.write(png)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "resources"))
    parser.add_argument("--preview", help="folder for enlarged PNG previews")
    args = parser.parse_args()

    icons = {
        "hanaboe": [(32, 32, 4, APP_PALETTE, app_icon_32()), (16, 16, 4, APP_PALETTE, app_icon_16())],
        "tray_state0": [(16, 16, 2, TRAY_PALETTES[0], tray_icon())],
        "tray_state1": [(16, 16, 2, TRAY_PALETTES[1], tray_icon())],
    }
    for name, images in icons.items():
        write_ico(os.path.join(args.out, name + ".ico"), images)
        if args.preview:
            os.makedirs(args.preview, exist_ok=True)
            for width, height, _, palette, pixels in images:
                write_preview(os.path.join(args.preview, "%s_%d.png" % (name, width)), palette, pixels)


if __name__ == "__main__":
    main()
