#!/usr/bin/env python3
"""Fails when a source folder includes a header of a folder above it.

Every `#include "..."` under src/ is resolved to the folder that holds the
header. A folder may include its own headers and those of any folder below
it in LAYERS; an include that points upward is reported as file:line.

Upward includes that predate the check are listed in layer_baseline.txt next
to this script. That list may only shrink: an upward include missing from it
fails, and an entry that no longer occurs fails too, so it gets deleted
(`--prune` deletes such entries).

Tests include what they need and are not checked.
"""

import argparse
import os
import re
import sys

# Lowest first. Folders on one line form one layer and may include each other.
LAYERS = [
    ["platform"],
    ["foundation/core"],
    ["foundation/data"],
    ["foundation/save"],
    ["foundation/clock"],
    ["services"],
    ["ui_toolkit"],
    ["economy"],
    ["gameplay"],
    ["level_ui"],
    ["flow"],
    ["devtools"],
    ["main"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
BASELINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layer_baseline.txt")


def rank_table():
    ranks = {}
    for rank, folders in enumerate(LAYERS):
        for folder in folders:
            ranks[folder] = rank
    return ranks


def folder_of(relpath, ranks):
    """The layer folder holding `relpath` (relative to src/), or None."""
    parts = relpath.replace(os.sep, "/").split("/")
    for depth in (2, 1):
        key = "/".join(parts[:depth])
        if len(parts) > depth and key in ranks:
            return key
    return None


def resolve(include, including_dir):
    """The included header relative to src/, or None for a library header."""
    for base in (SRC, including_dir):
        path = os.path.normpath(os.path.join(base, include))
        if os.path.isfile(path) and path.startswith(SRC + os.sep):
            return os.path.relpath(path, SRC)
    return None


def scan(ranks):
    """Every upward include as (file, line, header, from_folder, to_folder)."""
    found = []
    unplaced = []
    for directory, _, files in os.walk(SRC):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp")):
                continue
            path = os.path.join(directory, name)
            rel = os.path.relpath(path, SRC).replace(os.sep, "/")
            source = folder_of(rel, ranks)
            if source is None:
                unplaced.append(rel)
                continue
            with open(path, encoding="utf-8") as f:
                for number, text in enumerate(f, 1):
                    match = INCLUDE.match(text)
                    if not match:
                        continue
                    header = resolve(match.group(1), directory)
                    if header is None:
                        continue
                    target = folder_of(header, ranks)
                    if target is not None and ranks[target] > ranks[source]:
                        found.append((rel, number, header.replace(os.sep, "/"), source, target))
    return sorted(found), unplaced


def read_baseline(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def write_baseline(path, entries, header_lines):
    with open(path, "w", encoding="utf-8") as f:
        for line in header_lines:
            f.write(line + "\n")
        for entry in entries:
            f.write(entry + "\n")


BASELINE_HEADER = [
    "# Upward includes that predate scripts/check_layers.py. Only delete lines:",
    "# a new upward include is inverted (an interface or an event), not listed here.",
]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--baseline", default=BASELINE, help="file of tolerated upward includes")
    parser.add_argument("--prune", action="store_true", help="delete baseline entries that no longer occur")
    parser.add_argument("--write-baseline", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--count", action="store_true", help="print the number of upward includes and stop")
    args = parser.parse_args()

    ranks = rank_table()
    found, unplaced = scan(ranks)
    if args.count:
        print(len(found))
        return 0

    failed = False
    for rel in unplaced:
        print(f"src/{rel}: lies in no layer folder; add its folder to LAYERS in scripts/check_layers.py")
        failed = True

    keys = [f"src/{rel}: {header}" for rel, _, header, _, _ in found]
    if args.write_baseline:
        write_baseline(args.baseline, sorted(set(keys)), BASELINE_HEADER)
        print(f"wrote {len(set(keys))} entries to {args.baseline}")
        return 0

    baseline = read_baseline(args.baseline)
    tolerated = set(baseline)
    for (rel, number, header, source, target), key in zip(found, keys):
        if key not in tolerated:
            print(f'src/{rel}:{number}: includes "{header}": {source} may not include {target}, a higher layer')
            failed = True

    stale = [entry for entry in baseline if entry not in set(keys)]
    if stale and args.prune:
        write_baseline(args.baseline, [e for e in baseline if e not in stale], BASELINE_HEADER)
        print(f"deleted {len(stale)} entries that no longer occur from {args.baseline}")
    elif stale:
        for entry in stale:
            print(f"{os.path.relpath(args.baseline, ROOT)}: '{entry}' no longer occurs; delete the line "
                  "(or run scripts/check_layers.py --prune)")
        failed = True

    if failed:
        print("layer check failed; the layer order is in scripts/check_layers.py and docs/architecture.md")
        return 1
    print(f"layer check passed ({len(found)} upward includes left in the baseline)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
