#!/usr/bin/env python3
"""Writes the save target's seeds at the ends of what a save file can hold, each with a checksum
that holds, so that the loader's ranges and the play after them start from the extremes: every
value and flag at the top of the int range, every one at the bottom, and every one at the most
play can make of it (nothing held then). Named by their SHA-1, as libFuzzer names its inputs.

Usage: save_seeds.py CORPUS_DIR   (fuzz/corpus/save)
"""
import hashlib
import os
import struct
import sys

# The file's runs, in order: map index 0's boxes (which add their values to the checksum), then
# the flags of map indexes 1..1000's boxes, the switches, the shops and the bosses (which count
# once when 1), the maxima, levels and counts (which add their values), and the event items.
ZERO_MAP_BOXES = 10
FLAGS_BEFORE = 10000 + 4000 + 100 + 32
EVENT_ITEMS = 11
TOP = 2**31 - 1
BOTTOM = -(2**31)
# maxLifePoints, maxMagicPoints, magic recovery, defense, speed, jump, shield, the five shots,
# coins, keys: the most play can make of each.
MOST = [592, 592, 30, 30, 30, 30, 29, 30, 29, 29, 29, 29, 9999, 99]


def save(flag, values):
    ints = [flag] * ZERO_MAP_BOXES + [flag] * FLAGS_BEFORE + values + [flag] * EVENT_ITEMS
    counted = FLAGS_BEFORE + EVENT_ITEMS if flag == 1 else 0
    checksum = (flag * ZERO_MAP_BOXES + counted + sum(values)) & 0xFFFFFFFF
    ints.append(checksum - 2**32 if checksum >= 2**31 else checksum)
    return struct.pack("<%di" % len(ints), *ints)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    seeds = [save(TOP, [TOP] * len(MOST)), save(BOTTOM, [BOTTOM] * len(MOST)), save(1, MOST)]
    for data in seeds:
        assert len(data) == 56672
        with open(os.path.join(sys.argv[1], hashlib.sha1(data).hexdigest()), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
