#!/usr/bin/env python3
"""Writes a copy of a C++ source in which every non-ASCII character of an ordinary string or
character literal is the \\x escapes of its code page 932 bytes.

The game's texts are code page 932 at run time, which GCC gives with -fexec-charset=CP932. Other
compilers (clang, em++) know no execution character set but UTF-8, so they compile such copies
(cmake/game_text.cmake). Comments stay UTF-8, and so do u8"", u"", U"" and L"" literals, whose
encodings the language fixes. An ordinary raw string holding non-ASCII text becomes an ordinary
literal, since a raw string cannot hold escapes.

Usage: cp932_literals.py SOURCE OUTPUT
       cp932_literals.py --check FILE...   (fails naming each file with such a literal: a header's
                                            literals would reach the compiler unconverted)
"""
import os
import sys

HEX_DIGITS = set("0123456789abcdefABCDEF")
ENCODING_PREFIXES = {"u8", "u", "U", "L"}
RAW_MARK = "R"


def is_word_char(c):
    return c.isascii() and (c.isalnum() or c == "_")


class Rewriter:
    def __init__(self, text):
        self.text = text
        self.out = []
        self.converted = False   # some literal changed

    def run(self):
        text, n, i = self.text, len(self.text), 0
        while i < n:
            c = text[i]
            if text.startswith("//", i):
                end = text.find("\n", i)
                i = self.copy(i, n if end < 0 else end)
            elif text.startswith("/*", i):
                end = text.find("*/", i + 2)
                i = self.copy(i, n if end < 0 else end + 2)
            elif c.isascii() and c.isdigit() or (c == "." and i + 1 < n and text[i + 1].isdigit()):
                i = self.copy(i, self.number_end(i))
            elif is_word_char(c):
                end = i
                while end < n and is_word_char(text[end]):
                    end += 1
                i = self.word(i, end)
            elif c in "\"'":
                i = self.literal(i, convert=True)
            else:
                self.out.append(c)
                i += 1
        return "".join(self.out)

    def copy(self, start, end):
        self.out.append(self.text[start:end])
        return end

    def number_end(self, i):
        """The end of a preprocessing number, whose ' are digit separators, not literals."""
        text, n = self.text, len(self.text)
        i += 1
        while i < n:
            c = text[i]
            if c in "+-" and text[i - 1] in "eEpP":
                i += 1
            elif is_word_char(c) or c == ".":
                i += 1
            elif c == "'" and i + 1 < n and is_word_char(text[i + 1]):
                i += 2
            else:
                break
        return i

    def word(self, start, end):
        """An identifier, or the encoding prefix of the literal right after it."""
        text = self.text
        word = text[start:end]
        quote = text[end] if end < len(text) else ""
        raw = word.endswith(RAW_MARK) and quote == '"'
        prefix = word[:-1] if raw else word
        if quote not in ("'", '"') or (prefix and prefix not in ENCODING_PREFIXES):
            return self.copy(start, end)
        self.out.append(word)
        if raw:
            return self.raw_literal(end, convert=not prefix)
        return self.literal(end, convert=not prefix)

    def literal(self, i, convert):
        text, n = self.text, len(self.text)
        quote = text[i]
        self.out.append(quote)
        i += 1
        escaped = False   # the last thing written was a \x escape: a hex digit after it must not join it
        while i < n:
            c = text[i]
            if c == "\\":
                self.out.append(text[i:i + 2])
                i += 2
                escaped = False
                continue
            if c == quote:
                self.out.append(c)
                return i + 1
            if c.isascii() or not convert:
                if escaped and c in HEX_DIGITS:
                    self.out.append('""' if quote == '"' else "")
                self.out.append(c)
                escaped = False
            else:
                self.out.append(cp932_escapes(c))
                self.converted = True
                escaped = True
            i += 1
        return i

    def raw_literal(self, i, convert):
        text = self.text
        open_paren = text.index("(", i)
        delimiter = text[i + 1:open_paren]
        close = text.index(")" + delimiter + '"', open_paren)
        end = close + len(delimiter) + 2
        body = text[open_paren + 1:close]
        if not convert or body.isascii():
            return self.copy(i, end)
        self.out.pop()   # the R goes: what follows is an ordinary literal
        self.out.append('"')
        escaped = False
        for c in body:
            if c.isascii():
                if escaped and c in HEX_DIGITS:
                    self.out.append('""')
                self.out.append({"\\": "\\\\", '"': '\\"', "\n": "\\n", "\r": "\\r"}.get(c, c))
                escaped = False
            else:
                self.out.append(cp932_escapes(c))
                escaped = True
        self.out.append('"')
        self.converted = True
        return end


def cp932_escapes(c):
    try:
        return "".join("\\x%02X" % b for b in c.encode("cp932"))
    except UnicodeEncodeError:
        sys.exit("cp932_literals: U+%04X has no code page 932 form" % ord(c))


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def converts(path):
    rewriter = Rewriter(read(path))
    rewriter.run()
    return rewriter.converted


def check(paths):
    bad = [path for path in paths if converts(path)]
    for path in bad:
        print("%s: a literal holds non-ASCII text; keep such texts in .cpp files" % path, file=sys.stderr)
    return 1 if bad else 0


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "--check":
        return check(sys.argv[2:])
    if len(sys.argv) != 3:
        sys.exit("usage: cp932_literals.py SOURCE OUTPUT | --check FILE...")
    source, output = sys.argv[1], sys.argv[2]
    text = Rewriter(read(source)).run()
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
