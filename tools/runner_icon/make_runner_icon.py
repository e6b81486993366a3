#!/usr/bin/env python3
"""Writes the runner's icon group (runner/win32/kelbrin.ico) from assets/icon.png.

Six 32-bit images: 16, 32, 48, 64 and 128 pixels as bitmaps, 256 pixels as PNG (the form
Windows expects at that size). Standard library only.

Usage: make_runner_icon.py [SOURCE_PNG] [TARGET_ICO]
"""
import struct
import sys
import zlib
from pathlib import Path

SIZES = (16, 32, 48, 64, 128, 256)
ROOT = Path(__file__).resolve().parents[2]


def read_png_rgba(data):
    """Pixels of an 8-bit RGBA, non-interlaced PNG as rows of (r, g, b, a) tuples."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        raise ValueError("only 8-bit RGBA non-interlaced PNG is supported")
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                best = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + best) & 0xFF
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        previous = line
    return rows


def weights(source, target):
    """For each target index, the (source index, weight) pairs of an area average."""
    ratio = source / target
    result = []
    for t in range(target):
        start, end = t * ratio, (t + 1) * ratio
        parts, s = [], int(start)
        while s < end and s < source:
            overlap = min(end, s + 1) - max(start, s)
            if overlap > 0:
                parts.append((s, overlap / ratio))
            s += 1
        result.append(parts)
    return result


def resize(rows, size):
    """Area-averaged resize with premultiplied alpha, so transparent edges stay clean."""
    height, width = len(rows), len(rows[0])
    columns, lines = weights(width, size), weights(height, size)
    premultiplied = [[(r * a, g * a, b * a, a) for r, g, b, a in row] for row in rows]
    horizontal = []
    for row in premultiplied:
        out = []
        for parts in columns:
            acc = [0.0] * 4
            for x, w in parts:
                for c in range(4):
                    acc[c] += row[x][c] * w
            out.append(acc)
        horizontal.append(out)
    result = []
    for parts in lines:
        out = []
        for x in range(size):
            acc = [0.0] * 4
            for y, w in parts:
                for c in range(4):
                    acc[c] += horizontal[y][x][c] * w
            alpha = acc[3]
            if alpha <= 0:
                out.append((0, 0, 0, 0))
            else:
                out.append(tuple(min(255, round(acc[c] / alpha)) for c in range(3))
                           + (min(255, round(alpha)),))
        result.append(out)
    return result


def bitmap_entry(rows):
    """A 32-bit icon bitmap: header, bottom-up BGRA pixels and an all-clear AND mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_stride = ((size + 31) // 32) * 4
    return header + pixels + bytes(mask_stride * size)


def write_ico(images):
    """images: (size, data) pairs in order."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, data in images:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        blobs += data
    return directory + entries + blobs


def main():
    source = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets" / "icon.png"
    target = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "runner" / "win32" / "kelbrin.ico"
    png = source.read_bytes()
    rows = read_png_rgba(png)
    if len(rows) != 256 or len(rows[0]) != 256:
        raise SystemExit("the source icon must be 256 x 256 pixels")
    images = [(size, bitmap_entry(resize(rows, size))) for size in SIZES if size < 256]
    images.append((256, png))
    target.write_bytes(write_ico(images))
    print(f"wrote {target} ({', '.join(str(s) for s in SIZES)} px)")


if __name__ == "__main__":
    main()
