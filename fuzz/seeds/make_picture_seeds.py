#!/usr/bin/env python3
"""Writes the picture fuzz seeds: small PCX pictures of every form the kit
reads, GIF pictures made by ImageMagick (`convert`), pixel-run files and a
small console font. Each picture seed starts with the two bytes that choose
where the fuzz target draws it. Run from anywhere; it writes next to itself."""
import gzip
import os
import struct
import subprocess
import tempfile

here = os.path.dirname(os.path.abspath(__file__))


def write(folder, name, data):
    os.makedirs(os.path.join(here, folder), exist_ok=True)
    with open(os.path.join(here, folder, name), "wb") as f:
        f.write(data)


def pcx(width, height, bits, planes, coded=True):
    colours = 1 << (bits * planes)
    bpl = (width * bits + 7) // 8
    bpl += bpl & 1
    head = bytearray(128)
    head[0:4] = bytes([10, 5, 1 if coded else 0, bits])
    struct.pack_into("<HHHHHH", head, 4, 0, 0, width - 1, height - 1, 72, 72)
    for i in range(min(colours, 16)):
        head[16 + 3 * i:19 + 3 * i] = bytes([i * 16, 255 - i * 16, i * 40 % 256])
    head[65] = planes
    struct.pack_into("<HH", head, 66, bpl, 1)
    data = bytearray()
    for y in range(height):
        line = bytearray(bpl * planes)
        for x in range(width):
            index = (x // 2 + y) % colours
            if bits == 8:
                line[x] = index
            elif bits == 1:
                for p in range(planes):
                    if index >> p & 1:
                        line[p * bpl + x // 8] |= 0x80 >> (x % 8)
            else:
                per = 8 // bits
                line[x // per] |= index << (8 - bits * (x % per + 1))
        i = 0
        while i < len(line):
            n = 1
            while coded and i + n < len(line) and n < 63 and line[i + n] == line[i]:
                n += 1
            if coded and (n > 1 or line[i] >= 0xC0):
                data.append(0xC0 | n)
            data.append(line[i])
            i += n
    tail = b""
    if bits == 8:
        tail = b"\x0c" + bytes((i * 3 + c * 50) % 256 for i in range(256) for c in range(3))
    return bytes(head) + bytes(data) + tail


for name, args in {
    "planar16": (13, 7, 1, 4), "planar8": (9, 5, 1, 3), "planar4": (10, 3, 1, 2),
    "mono": (17, 4, 1, 1), "cga": (11, 3, 2, 1), "nibbles": (7, 2, 4, 1),
    "vga256": (12, 6, 8, 1), "uncoded256": (5, 3, 8, 1, False),
}.items():
    write("pcx", name + ".pcx", b"\x05\x03" + pcx(*args))

with tempfile.TemporaryDirectory() as tmp:
    for name, source in {
        "gradient": ["-size", "12x8", "gradient:red-blue", "-colors", "16"],
        "interlaced": ["-size", "9x11", "gradient:white-green", "-colors", "8", "-interlace", "GIF"],
        "onepixel": ["-size", "1x1", "xc:orange"],
    }.items():
        out = os.path.join(tmp, name + ".gif")
        subprocess.run(["convert", *source, out], check=True)
        with open(out, "rb") as f:
            write("gif", name + ".gif", b"\x04\x02" + f.read())

write("pixel_runs", "pairs.bin", struct.pack("<hbB", 7, 2, 30) + bytes([1, 3, 2, 9, 3, 1, 4, 250]))
write("pixel_runs", "triples.bin", struct.pack("<hbB", 5, 0, 10) + bytes([0x12, 4, 1, 0x34, 0, 7, 0x56, 9]))

glyphs = bytes((g * 7 + r) % 256 for g in range(4) for r in range(8))
table = "A".encode() + b"\xff" + "┌".encode() + b"\xfe" + b"xy" + b"\xff" + b"\xff" + "é".encode() + b"\xff"
psf2 = struct.pack("<IIIIIIII", 0x864AB572, 0, 32, 1, 4, 8, 8, 8) + glyphs + table
write("psf_font", "psf2.psf", psf2)
write("psf_font", "psf2.psf.gz", gzip.compress(psf2))
write("psf_font", "psf1.psf", bytes([0x36, 0x04, 0x02, 2]) + bytes(512) +
      b"".join(struct.pack("<H", c) + b"\xff\xff" for c in range(0x20, 0x20 + 256)))
