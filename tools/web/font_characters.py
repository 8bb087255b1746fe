#!/usr/bin/env python3
"""Build tool: the characters the program, its resources and the layer can show, for the font the
web build is cut to.

Usage: font_characters.py OUTPUT SOURCE...

What a player can type is Latin-1 (U+0020 to U+007E and U+00A0 to U+00FF), as the desktop window's
keyboard gives it; to that come the characters of every string and character literal of the given
sources: the resource scripts (.rc) and the program's and the layer's C++ files, escapes included.
Comments are no text. OUTPUT gets pyftsubset's --unicodes-file form, one code point a line.
"""
import re
import sys

TYPED = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
SIMPLE_ESCAPES = {'n': 0x0A, 't': 0x09, 'r': 0x0D, '0': 0x00, 'a': 0x07, 'b': 0x08, 'f': 0x0C, 'v': 0x0B,
                  '\\': 0x5C, '"': 0x22, "'": 0x27, '?': 0x3F}


def literal_characters(body, rc):
    """The code points a literal's body stands for."""
    points = []
    i = 0
    while i < len(body):
        c = body[i]
        if rc and body.startswith('""', i):
            points.append(0x22)
            i += 2
            continue
        if c != '\\':
            points.append(ord(c))
            i += 1
            continue
        escape = body[i + 1:i + 2]
        if escape in ('u', 'U'):
            digits = 4 if escape == 'u' else 8
            points.append(int(body[i + 2:i + 2 + digits], 16))
            i += 2 + digits
        elif escape == 'x':
            match = re.match(r'[0-9a-fA-F]+', body[i + 2:])
            points.append(int(match.group(0), 16))
            i += 2 + len(match.group(0))
        elif re.match(r'[0-7]', escape):
            match = re.match(r'[0-7]{1,3}', body[i + 1:])
            points.append(int(match.group(0), 8))
            i += 1 + len(match.group(0))
        else:
            points.append(SIMPLE_ESCAPES.get(escape, ord(escape) if escape else 0))
            i += 2
    return points


def digit_separator(text, i):
    """Whether the apostrophe at i separates the digits of a number (1'000) rather than opening a
    character literal (u'x')."""
    start = i
    while start > 0 and (text[start - 1].isalnum() or text[start - 1] in "_'"):
        start -= 1
    return start < i and text[start].isdigit()


def literals(text, rc):
    """The bodies of the string and character literals of a C++ source or a resource script."""
    i = 0
    while i < len(text):
        if text.startswith('//', i):
            i = text.find('\n', i)
            i = len(text) if i < 0 else i
        elif text.startswith('/*', i):
            i = text.find('*/', i + 2)
            i = len(text) if i < 0 else i + 2
        elif text[i] == '"' or (text[i] == "'" and not rc and not digit_separator(text, i)):
            quote = text[i]
            j = i + 1
            while j < len(text) and text[j] != quote and text[j] != '\n':
                if text[j] == '\\':
                    j += 1
                elif rc and text.startswith('""', j):
                    j += 1
                j += 1
            yield text[i + 1:j]
            i = j + 1
        else:
            i += 1


def shown(point):
    return point >= 0x20 and not 0x7F <= point < 0xA0 and not 0xD800 <= point < 0xE000 and \
        point not in (0xFFFE, 0xFFFF) and point <= 0x10FFFF


def main(arguments):
    if len(arguments) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    points = set(TYPED)
    for name in arguments[1:]:
        with open(name, encoding='utf-8') as source:
            text = source.read()
        rc = name.endswith('.rc')
        for body in literals(text, rc):
            points.update(point for point in literal_characters(body, rc) if shown(point))
    with open(arguments[0], 'w', encoding='ascii') as output:
        output.writelines('U+%04X\n' % point for point in sorted(points))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
