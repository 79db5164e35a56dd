#!/usr/bin/env python3
"""Writes the codec fuzz seeds: small streams built bit by bit from the
stream format (for codec_expand) and small blocks (for codec_roundtrip).
Run from anywhere; it writes next to itself."""
import os

here = os.path.dirname(os.path.abspath(__file__))


class Bits:
    def __init__(self):
        self.out = bytearray()
        self.n = 0

    def field(self, value, width):  # least significant bit first
        for i in range(width):
            self.bit((value >> i) & 1)
        return self

    def sent(self, text):  # bits in the order they are sent
        for c in text:
            if c in "01":
                self.bit(int(c))
        return self

    def bit(self, b):
        if self.n % 8 == 0:
            self.out.append(0)
        if b:
            self.out[-1] |= 1 << (self.n % 8)
        self.n += 1
        return self


def plain_literals(bits, text):
    for c in text:
        bits.sent("0").field(c, 8)


def expand_seeds():
    seeds = {}
    # Method 0: literals, a short match, an escaped length, the end code.
    b = Bits().field(0, 3)
    plain_literals(b, b"ABCDEFGHIJ")
    b.sent("1 0").field(2, 3).field(2, 8)       # length 4 at distance 2 is damaged-but-safe
    b.sent("1 0").field(7, 3).field(8, 8).field(10, 8)
    b.sent("1 1").field(0, 8)
    seeds["plain"] = b.out
    # Method 0 with a high distance byte.
    b = Bits().field(0, 3)
    plain_literals(b, bytes(range(32, 127)) * 3)
    b.sent("1 1").field(1, 8).field(2, 3).field(20, 8).sent("1 1").field(0, 8)
    seeds["plain_far"] = b.out
    # Method 1: literals, then bit 1 and the end symbol (nine 1s).
    b = Bits().field(1, 3)
    plain_literals(b, b"card text")
    b.sent("1 0").field(1, 3).field(5, 8)
    b.sent("1 1 111111111")
    seeds["adaptive_distance"] = b.out
    # Method 2: A, B, a match of 2 at distance 2, the end code.
    b = Bits().field(2, 3)
    plain_literals(b, b"AB")
    b.sent("1 000 000000").field(2, 8).sent("1 111111111")
    seeds["modelled_matches"] = b.out
    # Method 3: literal symbols 0 and 255 of a fresh model, the end code.
    seeds["adaptive_all"] = Bits().field(3, 3).sent("0 00000000 0 111111110 1 111111111").out
    # Damaged: no end code; a method above 3.
    b = Bits().field(0, 3)
    plain_literals(b, b"no end")
    seeds["no_end"] = b.out
    seeds["bad_method"] = bytearray([0x07, 0x00])
    out = os.path.join(here, "codec_expand")
    os.makedirs(out, exist_ok=True)
    for name, stream in seeds.items():
        for capacity in (8192, 5):
            with open(os.path.join(out, f"{name}_{capacity}.bin"), "wb") as f:
                f.write(bytes([capacity & 0xFF, capacity >> 8]) + bytes(stream))


def roundtrip_seeds():
    text = (b"Press Enter to follow the link, Esc to return to the card you came from.\r\n"
            b"The index lists every topic of the manual; select one with the arrow keys.\r\n")
    # First byte: type and workspace; second: the output buffer's size
    # (0xFF the largest, else that many 128ths of the block).
    seeds = {
        "text_type1": b"\x00\xff" + text,
        "text_type2": b"\x01\xff" + text * 3,
        "text_type3_large_workspace": b"\x82\xff" + text * 5,
        "text_type3_tight_buffer": b"\x02\x40" + text * 5,
        "runs_type3": b"\x02\xff" + b"\x00" * 300 + b"\xff" * 300,
        "runs_type1_tiny_buffer": b"\x00\x02" + b"\x00" * 600,
        "short_type1": b"\x00\xff" + b"abab",
    }
    out = os.path.join(here, "codec_roundtrip")
    os.makedirs(out, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(out, name + ".bin"), "wb") as f:
            f.write(data)


expand_seeds()
roundtrip_seeds()
