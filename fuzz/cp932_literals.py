#!/usr/bin/env python3
"""Copies a source tree, writing every non-ASCII character inside a string or character literal as
the \\x escapes of its code page 932 bytes.

The game's texts are code page 932 at run time, which gcc gives with -fexec-charset=CP932. clang
knows no execution character set but UTF-8, so the fuzz build (clang's libFuzzer) compiles a copy
of the sources in which the literals already are the bytes the game uses; comments stay UTF-8.

Usage: cp932_literals.py SOURCE_DIR OUTPUT_DIR   (only files whose text changed are rewritten)
"""
import os
import sys

HEX_DIGITS = set("0123456789abcdefABCDEF")
SOURCE_SUFFIXES = (".cpp", ".h")


def escape_literals(text):
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(text[i:end])
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(text[i:end])
            i = end
        elif c == '"' or c == "'":
            i = copy_literal(text, i, c, out)
        else:
            out.append(c)
            i += 1
    return "".join(out)


def copy_literal(text, i, quote, out):
    out.append(quote)
    i += 1
    escaped = False   # the last thing written was a \x escape: a hex digit after it must not join it
    while i < len(text):
        c = text[i]
        if c == "\\":
            out.append(text[i:i + 2])
            i += 2
            escaped = False
            continue
        if c == quote:
            out.append(c)
            return i + 1
        if ord(c) < 0x80:
            if escaped and c in HEX_DIGITS and quote == '"':
                out.append('""')
            out.append(c)
            escaped = False
        else:
            out.append("".join("\\x%02X" % b for b in c.encode("cp932")))
            escaped = True
        i += 1
    return i


def main():
    source, output = sys.argv[1], sys.argv[2]
    for root, _dirs, files in os.walk(source):
        for name in files:
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            target = os.path.join(output, os.path.relpath(path, source))
            with open(path, encoding="utf-8") as f:
                text = escape_literals(f.read())
            try:
                with open(target, encoding="utf-8") as f:
                    if f.read() == text:
                        continue
            except OSError:
                pass
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as f:
                f.write(text)


if __name__ == "__main__":
    main()
