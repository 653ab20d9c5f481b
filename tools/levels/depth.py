#!/usr/bin/env python3
"""How much thought the levels ask for, from the game's own depth check
(`carline --depth-levels`): per band of 20 levels the colour cars, the
mechanics, the share of levels whose obvious answer fails in both drawing
styles, and the longest run of trivial levels; then the rules for levels
11 on.

  depth.py [--carline PATH] [--assets DIR] [--jobs N] [--jitter-seeds N] [--json FILE] [A-B]

A level "needs thought" when neither the shortest lines drawn hugging the
corners nor the shortest lines down the middle of the lanes win it with
three stars. The imprecise-guide column counts the levels whose guide,
drawn with every point off by up to half a lane, still wins on every seed.
The exit code is 1 when a level could not be checked, an imprecise guide
lost, or (for a range from level 11 or before) the depth rules are broken.
"""
import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
MECHANICS = ["white", "black", "excavator", "lift", "gap", "roundabout", "lot", "barrier", "cones"]
FIRST_RULED = 11
MIN_SHARE = 0.70
MAX_TRIVIAL_RUN = 3


def check(levels, carline, assets, jobs=5, jitter_seeds=3):
    """Level -> the depth check's JSON line, played in `jobs` processes."""
    chunks = [levels[i::jobs] for i in range(jobs) if levels[i::jobs]]

    def run(chunk):
        out = {}
        for lo, hi in runs(chunk):
            cmd = [carline, "--headless", "--depth-levels", f"{lo}-{hi}", "--jitter-seeds", str(jitter_seeds)]
            if assets:
                cmd += ["--assets", assets]
            p = subprocess.run(cmd, capture_output=True, text=True)
            for line in p.stdout.splitlines():
                if line.startswith("{"):
                    r = json.loads(line)
                    out[r["level"]] = r
        return out

    results = {}
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for part in pool.map(run, chunks):
            results.update(part)
    return results


def runs(levels):
    out = []
    for n in sorted(levels):
        if out and out[-1][1] == n - 1:
            out[-1][1] = n
        else:
            out.append([n, n])
    return out


def longest_trivial_run(results, levels):
    best, cur, start, best_at = 0, 0, None, None
    for n in levels:
        if n in results and not results[n]["needs_thought"]:
            cur += 1
            start = n if cur == 1 else start
            if cur > best:
                best, best_at = cur, (start, n)
        else:
            cur = 0
    return best, best_at


def table(results, first=1, last=200, band=20):
    lines = ["| Levels | Colour cars | Mechanics (levels) | Need thought | Longest trivial run | Imprecise guide wins |",
             "|---|---|---|---|---|---|"]
    for lo in range(first, last + 1, band):
        hi = min(last, lo + band - 1)
        rs = [results[n] for n in range(lo, hi + 1) if n in results]
        if not rs:
            continue
        cars = sum(r["cars"] for r in rs) / len(rs)
        mech = {m: sum(m in r["mechanics"] for r in rs) for m in MECHANICS}
        mech_text = ", ".join(f"{m} {c}" for m, c in mech.items() if c) or "-"
        thought = sum(r["needs_thought"] for r in rs)
        run, _ = longest_trivial_run(results, range(lo, hi + 1))
        jitter = sum(r["jitter_tried"] > 0 and r["jitter_won"] == r["jitter_tried"] for r in rs)
        lines.append(f"| {lo}-{hi} | {cars:.1f} | {mech_text} | {thought}/{len(rs)} | {run} | {jitter}/{len(rs)} |")
    return "\n".join(lines)


def rules(results, last=200):
    """What breaks the depth rules for levels 11 on (empty when nothing does)."""
    ruled = [n for n in range(FIRST_RULED, last + 1)]
    missing = [n for n in ruled if n not in results]
    problems = [f"level {n}: not checked" for n in missing]
    thought = sum(results[n]["needs_thought"] for n in ruled if n in results)
    # The share is a rule for the whole game, not for every stretch of it.
    if last >= 200 and thought < MIN_SHARE * len(ruled):
        problems.append(f"levels {FIRST_RULED}-{last}: {thought}/{len(ruled)} need thought, "
                        f"under {MIN_SHARE:.0%}")
    cur = []
    for n in ruled:
        if n in results and not results[n]["needs_thought"]:
            cur.append(n)
            if len(cur) == MAX_TRIVIAL_RUN + 1:
                problems.append(f"levels {cur[0]}-{n}: more than {MAX_TRIVIAL_RUN} trivial levels in a row")
        else:
            cur = []
    return problems


def parse_range(text):
    lo, _, hi = text.partition("-")
    return list(range(int(lo), int(hi or lo) + 1))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("range", nargs="?", default="1-200")
    ap.add_argument("--carline", default=os.path.join(REPO, "build", "carline"))
    ap.add_argument("--assets", default=os.path.join(REPO, "assets"))
    ap.add_argument("--jobs", type=int, default=5)
    ap.add_argument("--jitter-seeds", type=int, default=3)
    ap.add_argument("--json", help="also write every level's line to this file")
    a = ap.parse_args()
    levels = parse_range(a.range)
    results = check(levels, a.carline, a.assets, a.jobs, a.jitter_seeds)
    if a.json:
        with open(a.json, "w") as f:
            for n in sorted(results):
                f.write(json.dumps(results[n]) + "\n")
    print(table(results, levels[0], levels[-1]))
    ruled = [n for n in levels if n >= FIRST_RULED and n in results]
    if ruled:
        thought = sum(results[n]["needs_thought"] for n in ruled)
        run, at = longest_trivial_run(results, ruled)
        print(f"\nlevels {ruled[0]}-{ruled[-1]}: {thought}/{len(ruled)} need thought "
              f"({100.0 * thought / len(ruled):.0f}%), longest trivial run {run}"
              + (f" ({at[0]}-{at[1]})" if at else ""))
    lost = [n for n in levels if n in results and results[n]["jitter_won"] < results[n]["jitter_tried"]]
    print(f"imprecise guide lost on {len(lost)} levels" + (f": {lost}" if lost else ""))
    broken = [n for n in levels if n not in results or results[n]["error"]]
    if broken:
        print(f"not checked: {broken}")
    problems = rules(results, levels[-1]) if levels[0] <= FIRST_RULED and levels[-1] >= FIRST_RULED else []
    for p in problems:
        print(f"rule: {p}")
    return 1 if broken or lost or problems else 0


if __name__ == "__main__":
    sys.exit(main())
