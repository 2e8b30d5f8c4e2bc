#!/usr/bin/env python3
"""Prints "X Y" of the middle (half its length along its shape) of each 1-based link number
given, from the polyline shapefile SHP, read through its ".shx" entry.

    link_middle.py roads.shp 10 1030000
"""
import math
import struct
import sys


def middle(shp, shx, link):
    shx.seek(100 + 8 * (link - 1))
    offset_words, _ = struct.unpack(">ii", shx.read(8))
    shp.seek(2 * offset_words + 8)
    shape_type, = struct.unpack("<i", shp.read(4))
    if shape_type not in (3, 13, 23):
        raise SystemExit(f"link {link} is no polyline")
    shp.read(32)
    parts, points = struct.unpack("<ii", shp.read(8))
    starts = list(struct.unpack(f"<{parts}i", shp.read(4 * parts)))
    xy = [struct.unpack("<dd", shp.read(16)) for _ in range(points)]
    first_part = xy[starts[0]:starts[1] if parts > 1 else points]
    lengths = [math.dist(a, b) for a, b in zip(first_part, first_part[1:])]
    half = sum(lengths) / 2
    for (a, b), length in zip(zip(first_part, first_part[1:]), lengths):
        if half <= length and length > 0:
            t = half / length
            return a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])
        half -= length
    return first_part[-1]


def main():
    path = sys.argv[1]
    with open(path, "rb") as shp, open(path[:-4] + ".shx", "rb") as shx:
        for link in map(int, sys.argv[2:]):
            x, y = middle(shp, shx, link)
            print(f"{x:.3f} {y:.3f}")


main()
