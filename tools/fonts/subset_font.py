#!/usr/bin/env python3
"""Writes the game's UI font for a package: the source font cut down to the
characters the game can show.

Kept: Latin letters with their accents, common punctuation, currency signs
and the symbol blocks the interface draws from (arrows, shapes, stars,
check marks), plus every character of the asset files' texts. Hinting,
kerning and the missing-glyph box stay as they are, so a kept character
looks exactly as in the full font. A text in the assets that the source
font cannot draw stops the build with its file and character.

Needs fontTools (Debian: python3-fonttools).

Usage: tools/fonts/subset_font.py SOURCE.ttf OUTPUT.ttf ASSETS_DIR
"""
import json
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x017F),  # Latin-1 Supplement, Latin Extended-A
    (0x2010, 0x205E),  # dashes, quotes, bullets, ellipsis
    (0x20A0, 0x20BF),  # currency signs
    (0x2100, 0x215F),  # letterlike symbols, number forms
    (0x2190, 0x21FF),  # arrows
    (0x2200, 0x22FF),  # mathematical operators
    (0x2300, 0x23FF),  # miscellaneous technical
    (0x25A0, 0x25FF),  # geometric shapes
    (0x2600, 0x26FF),  # miscellaneous symbols
    (0x2700, 0x27BF),  # dingbats
]


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings_of(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_of(v)


def shown_texts(value):
    """The "text" members: what a UI text component draws."""
    if isinstance(value, dict):
        for k, v in value.items():
            if k == "text" and isinstance(v, str):
                yield v
            else:
                yield from shown_texts(v)
    elif isinstance(value, list):
        for v in value:
            yield from shown_texts(v)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, output, assets = sys.argv[1:]
    font = TTFont(source)
    available = set(font.getBestCmap())

    wanted = set()
    for first, last in RANGES:
        wanted.update(range(first, last + 1))
    missing = []
    for folder, _, files in os.walk(assets):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
            for text in strings_of(data):
                wanted.update(ord(c) for c in text if ord(c) >= 0x20)
            for text in shown_texts(data):
                for c in text:
                    if ord(c) >= 0x20 and ord(c) not in available:
                        missing.append(f"{os.path.relpath(path, assets)}: U+{ord(c):04X} {c!r} in {text!r}")
    if missing:
        sys.exit("the font cannot draw these texts:\n  " + "\n  ".join(sorted(set(missing))))

    # Tables it cannot cut (a font editor's time stamp) are dropped without a word.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    options = subset.Options()
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted & available))
    subsetter.subset(font)
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    font.save(output)


if __name__ == "__main__":
    main()
