#!/usr/bin/env python3
"""Compares two PNG screenshots of the same size (8-bit RGB or RGBA, as the game writes them):
prints how many pixels differ by more than a threshold in any colour channel, and the box they
lie in, and optionally writes a PNG that shows them in red over the first picture, dimmed.

usage: png_diff.py A.png B.png [--threshold N] [--out DIFF.png]
"""
import argparse
import struct
import zlib


def read_png(path):
    data = open(path, "rb").read()
    pos, idat = 8, b""
    width = height = channels = 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit(f"{path}: only 8-bit RGB or RGBA")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1 : i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("a")
    ap.add_argument("b")
    ap.add_argument("--threshold", type=int, default=8, help="largest channel difference still counted the same")
    ap.add_argument("--out")
    args = ap.parse_args()
    wa, ha, ca, a = read_png(args.a)
    wb, hb, cb, b = read_png(args.b)
    if (wa, ha) != (wb, hb):
        raise SystemExit(f"sizes differ: {wa}x{ha} and {wb}x{hb}")
    differ, box, shown = 0, [wa, ha, -1, -1], []
    for y in range(ha):
        out = bytearray()
        for x in range(wa):
            pa, pb = a[y][x * ca : x * ca + 3], b[y][x * cb : x * cb + 3]
            if max(abs(pa[k] - pb[k]) for k in range(3)) > args.threshold:
                differ += 1
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
                out += bytes((255, 0, 0))
            else:
                out += bytes(v // 3 for v in pa)
        shown.append(out)
    print(f"pixels={wa * ha} differ={differ} ({100.0 * differ / (wa * ha):.3f} %)")
    if differ:
        print(f"box: x {box[0]}..{box[2]}, y {box[1]}..{box[3]} (from the top)")
    if args.out:
        write_png(args.out, wa, ha, shown)


if __name__ == "__main__":
    main()
