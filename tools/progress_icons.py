#!/usr/bin/env python3
"""Writes the three icons of the HUD's level progress strip as PNG files: a level played (blue),
the level being played (half blue, half yellow) and a level to come (yellow), each a disc in a
white ring, 128 x 128, antialiased.

    python3 tools/progress_icons.py [OUTPUT_DIR]     (default: assets/ui)
"""
import os
import struct
import sys
import zlib

SIZE = 128
BLUE = (0x3D, 0x8B, 0xFF)
YELLOW = (0xFF, 0xC4, 0x2E)
WHITE = (0xFF, 0xFF, 0xFF)


def coverage(d, radius):
    """How much of a pixel at distance d from the centre lies inside the radius (1 px ramp)."""
    return max(0.0, min(1.0, radius - d + 0.5))


def icon(left, right):
    rows = []
    c = (SIZE - 1) / 2.0
    outer, inner = SIZE / 2.0 - 2, SIZE / 2.0 - 14
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            a_out, a_in = coverage(d, outer), coverage(d, inner)
            fill = left if x < c else right
            rgb = [round(WHITE[k] * (1 - a_in) + fill[k] * a_in) for k in range(3)]
            row += bytes(rgb + [round(255 * a_out)])
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
            chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/ui"
    os.makedirs(out, exist_ok=True)
    for name, left, right in (("progress_blue", BLUE, BLUE), ("progress_mixed", BLUE, YELLOW),
                              ("progress_yellow", YELLOW, YELLOW)):
        path = os.path.join(out, name + ".png")
        with open(path, "wb") as f:
            f.write(png(icon(left, right)))
        print("wrote", path)


if __name__ == "__main__":
    main()
