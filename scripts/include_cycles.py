#!/usr/bin/env python3
"""Prints the largest include cycle among the game's units.

A unit is a header and its source file (Foo.h + Foo.cpp). Unit A depends on
unit B when either file of A includes B's header. The largest strongly
connected component of that graph is the biggest group of units that all
reach each other through includes. Usage:
include_cycles.py [-v] [--max N] [SRC_DIR]
(-v lists the units of the largest cycle; --max fails when a cycle has more
than N units, N being MAX_CYCLE when no number follows)
"""

import argparse
import os
import re
import sys
from collections import defaultdict

# The largest cycle left today (the SDK wrappers in services/; gameplay's
# largest is 4). `ctest` fails on anything larger; lower it as the cycles
# shrink, never raise it.
MAX_CYCLE = 10

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def units(src):
    graph = defaultdict(set)
    for directory, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, name)
            unit = os.path.splitext(os.path.relpath(path, src))[0]
            graph[unit]
            with open(path, encoding="utf-8") as f:
                for text in f:
                    match = INCLUDE.match(text)
                    if not match:
                        continue
                    for base in (src, directory):
                        header = os.path.normpath(os.path.join(base, match.group(1)))
                        if os.path.isfile(header):
                            target = os.path.splitext(os.path.relpath(header, src))[0]
                            if target != unit:
                                graph[unit].add(target)
                            break
    return graph


def components(graph):
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = [0]

    def visit(root):
        # Iterative Tarjan: the include graph is deep enough to hit Python's recursion limit.
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = counter[0]
        counter[0] += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                result.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return result


def parse(argv):
    parser = argparse.ArgumentParser(description="Prints the largest include cycle among the game's units.")
    parser.add_argument("src", nargs="?", help="source folder (default: src/ next to this script)")
    parser.add_argument("-v", action="store_true", dest="verbose", help="list the units of the largest cycle")
    parser.add_argument("--max", nargs="?", type=int, const=MAX_CYCLE, default=None, metavar="N",
                        help=f"fail on a cycle of more than N units (N is {MAX_CYCLE} when left out)")
    return parser.parse_args(argv)


def main():
    args = parse(sys.argv[1:])
    src = args.src or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    cycles = [c for c in components(units(src)) if len(c) > 1]
    cycles.sort(key=len, reverse=True)
    if not cycles:
        print("no include cycle")
        return 0
    largest = cycles[0]
    folders = sorted({os.path.dirname(u) for u in largest})
    print(f"largest include cycle: {len(largest)} units in {', '.join(folders)}")
    print(f"cycles of more than one unit: {len(cycles)}, sizes {[len(c) for c in cycles]}")
    if args.verbose:
        for unit in largest:
            print("  " + unit)
    if args.max is not None and len(largest) > args.max:
        print(f"error: include cycle of {len(largest)} units; at most {args.max} allowed:", file=sys.stderr)
        for unit in largest:
            print("  " + unit, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
