#!/usr/bin/env python3
"""Draws the two tile sheets the sample room maps name, so that the map editor opens them with
their tile counts: content/tiled/tiles/col.png (7 collision tiles) and lnk.png (8 link tiles),
24-pixel tiles in one row. The game never reads them (it only reads tile ids); run this again
after changing the colours. Usage: tile_sheets.py OUT_DIR"""
import struct
import sys
import zlib

# One colour a tile: collisions Plain, OneWay, Ladder, Invisible, RollZone, SlopeRight, SlopeLeft;
# links 1 to 6 (doors), 7 (random block added), 8 (random block removed).
COL = [(90, 90, 90), (150, 110, 60), (200, 170, 40), (120, 160, 220), (200, 80, 160), (80, 170, 90), (60, 130, 70)]
LNK = [(230, 60, 60), (60, 200, 60), (60, 90, 230), (230, 150, 40), (200, 60, 200), (40, 200, 200),
       (250, 250, 120), (40, 40, 40)]
SIZE = 24


def sheet(colours):
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # filter: none
        for colour in colours:
            for x in range(SIZE):
                edge = x in (0, SIZE - 1) or y in (0, SIZE - 1)
                r, g, b = colour
                if edge:
                    r, g, b = r // 2, g // 2, b // 2
                row += bytes([r, g, b, 255])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE * len(colours), SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1]
    for name, colours in (("col", COL), ("lnk", LNK)):
        with open(f"{out}/{name}.png", "wb") as f:
            f.write(sheet(colours))


if __name__ == "__main__":
    main()
