#!/usr/bin/env python3
"""Fails when a GoogleTest name would not fit a 120-column ctest line.

ctest pads every name to the longest one, so a single long name (a
parameterised test named after a byte dump of its parameter, say) widens
every line of its report. A line is the counter and number (22 columns),
the name, at least four columns of dots and the result (21 columns), so a
name may have 73 characters.

Usage: check_test_names.py TEST_BINARY
"""
import subprocess
import sys

LIMIT = 73


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    listing = subprocess.run([sys.argv[1], "--gtest_list_tests"], capture_output=True, text=True, check=True)
    suite = ""
    too_long = []
    for line in listing.stdout.splitlines():
        if not line.strip() or line.startswith("Running main()"):
            continue
        # A parameterised name is followed by "  # GetParam() = ...", which ctest drops.
        name = line.split("#", 1)[0].strip()
        if not line.startswith(" "):
            suite = name
            continue
        full = suite + name
        if len(full) > LIMIT:
            too_long.append(full)
    for full in too_long:
        print(f"{len(full)} characters, more than {LIMIT}: {full}")
    if too_long:
        return 1
    print(f"test names: all fit in {LIMIT} characters")
    return 0


if __name__ == "__main__":
    sys.exit(main())
