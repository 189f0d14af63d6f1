#!/usr/bin/env python3
"""Writes code page 932's whole mapping as a C++ source, for the game's text conversion.

Python's own codec gives the characters; what it cannot say is chosen here so that the table
converts exactly as Windows and the C library's CP932 converter (iconv) do:
  - 0x80, 0xA0 and 0xFD-0xFF are no characters (Python reads them as later additions);
  - a character with several byte forms is written back in the first of them in the order
    JIS X 0208 (and single bytes), NEC row 13, IBM extensions, NEC's selection of the IBM
    extensions, the lowest bytes first within one of these;
  - a few characters that other systems write in the JIS forms of the same glyphs are written
    too, one way only (WAVE DASH as the full-width tilde, YEN SIGN as the backslash, ...).

Usage: cp932gen.py OUTPUT.cpp   (the file is left untouched when its text would not change)
"""
import sys

ASCII_END = 0x80
HALF_WIDTH_FIRST, HALF_WIDTH_LAST = 0xA1, 0xDF
LEAD_RANGES = ((0x81, 0x9F), (0xE0, 0xFC))
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFC
NEC_ROW_13 = 0x87
NEC_SELECTED_IBM = (0xED, 0xEE)
IBM_EXTENSIONS = (0xFA, 0xFC)

# Characters with no byte form of their own that Windows and iconv write as a look-alike.
ONE_WAY = {
    0x00A2: 0x8191,  # CENT SIGN as FULLWIDTH CENT SIGN
    0x00A3: 0x8192,  # POUND SIGN as FULLWIDTH POUND SIGN
    0x00A5: 0x5C,    # YEN SIGN as the backslash, the yen of Japanese fonts
    0x00AC: 0x81CA,  # NOT SIGN as FULLWIDTH NOT SIGN
    0x2014: 0x815C,  # EM DASH as HORIZONTAL BAR
    0x2016: 0x8161,  # DOUBLE VERTICAL LINE as PARALLEL TO
    0x203E: 0x7E,    # OVERLINE as the tilde
    0x2212: 0x817C,  # MINUS SIGN as FULLWIDTH HYPHEN-MINUS
    0x301C: 0x8160,  # WAVE DASH as FULLWIDTH TILDE
}

VALUES_PER_LINE = 12


def leads():
    for first, last in LEAD_RANGES:
        yield from range(first, last + 1)


def decode(raw):
    """The one character the bytes stand for, or None."""
    try:
        text = raw.decode("cp932")
    except UnicodeDecodeError:
        return None
    return ord(text) if len(text) == 1 else None


def preference(code):
    """Sort key of a byte form among the forms of one character: the first is written."""
    lead = code >> 8
    if lead == NEC_ROW_13:
        group = 1
    elif IBM_EXTENSIONS[0] <= lead <= IBM_EXTENSIONS[1]:
        group = 2
    elif NEC_SELECTED_IBM[0] <= lead <= NEC_SELECTED_IBM[1]:
        group = 3
    else:
        group = 0
    return (group, code)


def build():
    singles = [0] * 256
    for byte in list(range(1, ASCII_END)) + list(range(HALF_WIDTH_FIRST, HALF_WIDTH_LAST + 1)):
        singles[byte] = decode(bytes([byte]))
    pairs = []
    for lead in leads():
        row = []
        for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
            row.append(decode(bytes([lead, trail])) or 0)
        pairs.append(row)

    forms = {}
    for byte, code_point in enumerate(singles):
        if code_point:
            forms.setdefault(code_point, []).append(byte)
    for lead, row in zip(leads(), pairs):
        for trail, code_point in enumerate(row, TRAIL_FIRST):
            if code_point:
                forms.setdefault(code_point, []).append(lead << 8 | trail)
    written = {cp: min(codes, key=preference) for cp, codes in forms.items()}
    for cp, code in ONE_WAY.items():
        if cp in written:
            sys.exit("cp932gen: U+%04X already has a byte form" % cp)
        written[cp] = code
    if max(written) > 0xFFFF:
        sys.exit("cp932gen: a character outside the Basic Multilingual Plane")
    return singles, pairs, sorted(written.items())


def lines(values, indent):
    for i in range(0, len(values), VALUES_PER_LINE):
        yield indent + ", ".join(values[i:i + VALUES_PER_LINE]) + ","


def render(singles, pairs, codes):
    out = ["// Code page 932's mapping, written by tools/cp932gen/cp932gen.py at build time.",
           '#include "platform/cp932_table.h"', "",
           "const uint16_t cp932SingleBytes[kCp932ByteValues] = {"]
    out += lines(["0x%04X" % v for v in singles], "    ")
    out += ["};", "", "const uint16_t cp932Pairs[kCp932LeadCount][kCp932TrailCount] = {"]
    for lead, row in zip(leads(), pairs):
        out.append("    {  // lead byte 0x%02X" % lead)
        out += lines(["0x%04X" % v for v in row], "        ")
        out.append("    },")
    out += ["};", "", "const Cp932Code cp932Codes[] = {"]
    out += lines(["{0x%04X, 0x%04X}" % c for c in codes], "    ")
    out += ["};", "const size_t cp932CodeCount = sizeof cp932Codes / sizeof cp932Codes[0];", ""]
    return "\n".join(out)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: cp932gen.py OUTPUT.cpp")
    text = render(*build())
    try:
        with open(sys.argv[1], encoding="ascii") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(sys.argv[1], "w", encoding="ascii", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
