#!/usr/bin/env python3
"""Checks that every log line of the game reads the same way.

A line is "[level] subsystem: what happened" in plain English: the text a
log call writes starts with a lowercase subsystem tag and a colon (for
example "config: loaded table Item"), holds only ASCII and no markup. The
level comes from the call (Info, Warning, Error, Debug). Calls whose text
is not a literal (a content error's Text(), a forwarded message) are left
to their callers, which pass tagged text.

Usage: check_log_lines.py [root]   (exit 1 on a bad line, naming file:line)
"""
import pathlib
import re
import sys

CALL = re.compile(r'\.(?:Info|Warning|Error|Debug)f?\(\s*(?:fmt::format\(\s*)?"((?:[^"\\]|\\.)*)"')
TAG = re.compile(r'^[a-z][a-z -]*( \{\d?\})?: ')


def problems(root):
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h") or path.name.startswith("Log."):
            continue
        text = path.read_text(encoding="utf-8")
        for m in CALL.finditer(text):
            literal = m.group(1)
            line = text.count("\n", 0, m.start()) + 1
            where = f"{path.relative_to(root)}:{line}"
            if not TAG.match(literal):
                yield f"{where}: log text \"{literal[:60]}\" does not start with a subsystem tag (\"ui: ...\")"
            elif not literal.isascii() or "<color" in literal:
                yield f"{where}: log text \"{literal[:60]}\" holds non-ASCII text or markup"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = list(problems(root))
    for p in found:
        print(p)
    if found:
        print(f"{len(found)} log line(s) out of form")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
