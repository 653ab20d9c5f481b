#!/usr/bin/env python3
"""Generates the levels of plan.csv that are not hand-made: assets/Map/Map_<n>.json,
assets/MapGuidePaths/MGP_<n>.json and the rows of assets/Json/LevelData.json.

  generate.py --level 57        one level
  generate.py --all             every level; hand-made ones come from make_levels.py
  generate.py --range 40-60
  generate.py --write-plan      redraft plan.csv from the curve rules (overwrites edits)

Each level is built from its plan row and seed; a candidate that the map
checks refuse or that the game's simulation does not win (check_levels.py)
is replaced by the next variant of the same seed, so the result is the same
on every run. A hand-made level (the plan's `kept` column) is written from
its design and only played, never regenerated or re-solved.

No map may hold a white car or an excavator before the tutorial level that
introduces it, and those tutorial levels must hold theirs; the run and
--stats fail otherwise.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from levelgen import assemble, plan, stats  # noqa: E402
import check_levels  # noqa: E402
import make_levels  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
PLAN = os.path.join(HERE, "plan.csv")
BACKGROUND = {"meadow": 1, "forest": 2, "village": 3, "rocky": 4, "park": 5}
WATER_BACKGROUND = 6
MAX_VARIANTS = 400


def build_from(row, first):
    """The first variant from `first` on that builds; returns (variant, map, guide, info)."""
    for attempt in range(first, MAX_VARIANTS):
        try:
            m, guide, info = assemble.build(row, attempt)
            return attempt, m, guide, info
        except assemble.Reject:
            continue
    raise SystemExit(f"level {row['level']}: no variant builds")


def refused_maps(carline, assets):
    out = subprocess.run([carline, "--headless", "--validate-content", "--assets", assets],
                         capture_output=True, text=True)
    text = out.stdout + out.stderr
    bad = {}
    for line in text.splitlines():
        mt = re.search(r"Map/Map_(\d+)", line)
        if mt and ("error" in line.lower() or ":" in line) and "checked" not in line:
            bad.setdefault(int(mt.group(1)), line.strip())
    return bad


def failures(levels, carline, assets):
    """Level -> reason, for the levels the map checks refuse or the game does not win."""
    refused = refused_maps(carline, assets)
    results = check_levels.run([n for n in levels if n not in refused], carline, assets)
    return {n: refused.get(n) or results[n][1] for n in levels if n in refused or not results[n][0]}


def runs(levels):
    """Consecutive stretches of the sorted level list, as (first, last)."""
    out = []
    for n in levels:
        if out and out[-1][1] == n - 1:
            out[-1][1] = n
        else:
            out.append([n, n])
    return out


def shorten(levels, carline, assets):
    """Lets the game's solver replace the centre-line guides by shorter ones;
    a level keeps its own guide where the solver fails or its paths don't win."""
    helptext = subprocess.run([carline, "--help"], capture_output=True, text=True).stdout
    if "--solve-levels" not in helptext:
        return []
    guides = os.path.join(assets, "MapGuidePaths")
    saved = {}
    for n in levels:
        with open(os.path.join(guides, f"MGP_{n}.json")) as f:
            saved[n] = f.read()
    for lo, hi in runs(levels):
        subprocess.run([carline, "--headless", "--solve-levels", f"{lo}-{hi}", "--write", "--assets", assets],
                       capture_output=True, text=True)
    changed = []
    results = check_levels.run(levels, carline, assets)
    for n in levels:
        with open(os.path.join(guides, f"MGP_{n}.json")) as f:
            now = f.read()
        if not results[n][0]:
            with open(os.path.join(guides, f"MGP_{n}.json"), "w") as f:
                f.write(saved[n])
        elif now != saved[n]:
            changed.append(n)
    return changed


def level_data(rows, assets):
    data = []
    for n in range(1, 201):
        r = rows[n]
        bg = WATER_BACKGROUND if r["gap"] else BACKGROUND.get(r["theme"], 1)
        data.append({"ID": n, "BackgroundNumber": bg})
    with open(os.path.join(assets, "Json", "LevelData.json"), "w") as f:
        f.write("[\n" + ",\n".join(json.dumps(d, separators=(",", ":")) for d in data) + "\n]\n")


def plan_problems(rows):
    """Plan rows asking for a mechanism before its tutorial level."""
    first = stats.tutorial_levels()
    column = {"white cars": "white", "excavator and containers": "excavator"}
    return [f"plan row {n} asks for {name} before level {first[name]}"
            for name, col in column.items() for n, r in sorted(rows.items()) if r[col] and n < first[name]]


def order_check(assets):
    """Prints what is out of order in the maps on disk; true when nothing is."""
    problems = stats.order_problems(stats.counts(assets))
    for p in problems:
        print(f"order: {p}", file=sys.stderr)
    return not problems


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--level", type=int, action="append", default=[])
    ap.add_argument("--range")
    ap.add_argument("--all", action="store_true")
    ap.add_argument("--write-plan", action="store_true")
    ap.add_argument("--assets", default=os.path.join(REPO, "assets"))
    ap.add_argument("--carline", default=os.path.join(REPO, "build-cars", "carline"))
    ap.add_argument("--no-check", action="store_true",
                    help="write the first variant that builds, unplayed (a trial; not the shipped levels)")
    ap.add_argument("--no-solve", action="store_true", help="keep the centre-line guide paths")
    ap.add_argument("--stats", action="store_true", help="print how many levels use each mechanism")
    a = ap.parse_args()

    if a.write_plan:
        plan.write_plan(PLAN, plan.make_plan())
        print(f"wrote {PLAN}")
    rows = plan.read_plan(PLAN)
    early = plan_problems(rows)
    if early:
        raise SystemExit("\n".join(early))
    if a.stats:
        print("| Mechanism | Levels | First |\n|---|---|---|")
        for name, found in stats.counts(a.assets).items():
            print(f"| {name} | {len(found)} | {found[0] if found else '-'} |")
        if not order_check(a.assets):
            return 1
    levels = list(a.level)
    if a.range:
        lo, hi = a.range.split("-")
        levels += range(int(lo), int(hi) + 1)
    if a.all:
        levels += range(1, 201)
    kept = sorted({n for n in levels if rows[n]["kept"]})
    levels = sorted({n for n in levels if not rows[n]["kept"]})
    for n in kept:
        make_levels.write(rows[n]["kept"], n, a.assets)
    kept_failed = {}
    if kept and not a.no_check:
        kept_failed = failures(kept, a.carline, a.assets)
        for n, why in kept_failed.items():
            print(f"hand-made level {n} ({rows[n]['kept']}): {why}", file=sys.stderr)
    if not levels:
        level_data(rows, a.assets)
        return 0 if order_check(a.assets) and not kept_failed else 1

    t0 = time.time()
    variant = {n: 0 for n in levels}
    built = {}
    pending = list(levels)
    for round_ in range(60):
        for n in pending:
            v, m, guide, info = build_from(rows[n], variant[n])
            variant[n] = v
            built[n] = info
            make_levels.write_level(a.assets, n, m, guide)
        if a.no_check:
            break
        failed = failures(pending, a.carline, a.assets)
        for n, why in failed.items():
            print(f"level {n} variant {variant[n]}: {why}", file=sys.stderr)
            variant[n] += 1
        print(f"round {round_}: {len(pending) - len(failed)}/{len(pending)} won", file=sys.stderr)
        pending = list(failed)
        if not pending:
            break
    if not a.no_check and not a.no_solve and not pending:
        shortened = shorten(levels, a.carline, a.assets)
        print(f"solver: {len(shortened)}/{len(levels)} guides shortened", file=sys.stderr)
    level_data(rows, a.assets)
    for n in levels:
        print(json.dumps({"level": n, "variant": variant[n], **built[n],
                          "ok": n not in pending}))
    print(f"{len(levels) - len(pending)}/{len(levels)} levels in {time.time() - t0:.0f} s", file=sys.stderr)
    ordered = order_check(a.assets)
    return 1 if pending or kept_failed or not ordered else 0


if __name__ == "__main__":
    sys.exit(main())
