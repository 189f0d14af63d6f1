#!/usr/bin/python3
"""Writes the game's font cut down to the characters it can show, for the web build's download.

The game draws text only from its own sources: the texts and tables under content/ and the
literals of src/. Every character found there, with printable ASCII and the full-width forms of
ASCII (which a translator may type), is kept; the rest of the font's six megabytes is left out.

Usage: font_subset.py FONT OUTPUT SOURCE_ROOT   (FONT: the system's IPAGothic)
Needs Debian's python3-fonttools.
"""
import os
import sys

from fontTools import subset

TEXT_SUFFIXES = (".txt", ".md", ".cpp", ".h", ".ini", ".csv")
SCANNED = ("content", "src")
ALWAYS = [chr(c) for c in range(0x20, 0x7F)] + [chr(c) for c in range(0xFF01, 0xFF5F)] + ["\u3000"]


def characters_under(root):
    found = set()
    for scanned in SCANNED:
        for directory, _, names in os.walk(os.path.join(root, scanned)):
            for name in names:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(directory, name), encoding="utf-8", errors="ignore") as source:
                    found.update(source.read())
    return {c for c in found if c.isprintable() and ord(c) >= 0x20}


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    font, output, root = sys.argv[1:]
    kept = characters_under(root) | set(ALWAYS)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in sorted(kept)])
    subsetter.subset(loaded)
    temporary = output + ".part"
    subset.save_font(loaded, temporary, options)
    os.replace(temporary, output)
    print("%s: %d characters, %d bytes" % (output, len(kept), os.path.getsize(output)))


if __name__ == "__main__":
    main()
