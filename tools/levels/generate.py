#!/usr/bin/env python3
"""Generates the levels of plan.csv that are not hand-made: assets/Map/Map_<n>.json,
assets/MapGuidePaths/MGP_<n>.json and the rows of assets/Json/LevelData.json.

  generate.py --level 57        one level
  generate.py --all             every level; hand-made ones come from make_levels.py
  generate.py --range 40-60
  generate.py --write-plan      redraft plan.csv from the curve rules (overwrites edits)

Each level is built from its plan row and seed; a candidate that the map
checks refuse, that the game's simulation does not win (check_levels.py),
whose obvious lines win though it must need thought, or whose solved guide
loses when drawn imprecisely (depth.py) is replaced by the next variant of
the same seed, so the result is the same on every run. A hand-made level (the plan's `kept` column) is written from
its design and only played, never regenerated or re-solved.

No map may hold a white car or an excavator before the tutorial level that
introduces it, and those tutorial levels must hold theirs; the run and
--stats fail otherwise.
"""
import argparse
import json
from concurrent.futures import ThreadPoolExecutor
import os
import queue
import re
import shutil
import subprocess
import tempfile
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from levelgen import assemble, plan, stats  # noqa: E402
import check_levels  # noqa: E402
import depth  # noqa: E402
import make_levels  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
PLAN = os.path.join(HERE, "plan.csv")
BACKGROUND = {"meadow": 1, "forest": 2, "village": 3, "rocky": 4, "park": 5}
WATER_BACKGROUND = 6
MAX_VARIANTS = 400
JOBS = 5                 # game processes at once
LENIENT_FROM = 350       # from this variant on a level may stay trivial
JITTER_SEEDS = 3         # imprecise plays of each guide, as the suite's check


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


def parallel(levels, work):
    """Runs work(chunk) -> dict on JOBS chunks of the levels at once."""
    chunks = [levels[i::JOBS] for i in range(JOBS) if levels[i::JOBS]]
    out = {}
    with ThreadPoolExecutor(max_workers=JOBS) as pool:
        for part in pool.map(work, chunks):
            out.update(part)
    return out


def failures(levels, carline, assets):
    """Level -> reason, for the levels the map checks refuse or the game does not win."""
    refused = refused_maps(carline, assets)
    results = parallel([n for n in levels if n not in refused], lambda c: check_levels.run(c, carline, assets))
    return {n: refused.get(n) or results[n][1] for n in levels if n in refused or not results[n][0]}


def depth_failures(levels, rows, variant, carline, assets, jitter_seeds):
    """Level -> reason, for the levels whose obvious lines win though they
    must need thought, or whose guide loses when drawn imprecisely."""
    results = depth.check(levels, carline, assets, JOBS, jitter_seeds)
    out = {}
    for n in levels:
        r = results.get(n)
        if r is None or r["error"]:
            out[n] = "depth check: " + (r["error"] if r else "no answer")
        elif plan.must_think(n, rows[n]) and not r["needs_thought"] and variant[n] < LENIENT_FROM:
            out[n] = "the obvious lines win"
        elif r["jitter_won"] < r["jitter_tried"]:
            out[n] = "the guide drawn imprecisely loses: " + r["jitter_reason"]
    return out


def verdict(n, row, variant, carline, assets, no_solve):
    """Why variant `variant` of level n, written to `assets`, fails; empty when it passes."""
    ok, why = check_levels.run([n], carline, assets)[n]
    if not ok:
        return why
    # Cheap verdicts first: the obvious lines against the centre-line guide,
    # then the solver's guide, then that guide drawn imprecisely.
    why = depth_failures([n], {n: row}, {n: variant}, carline, assets, 0).get(n)
    if why:
        return why
    if not no_solve:
        why = solve([n], carline, assets).get(n)
        if why:
            return why
        ok, why = check_levels.run([n], carline, assets)[n]
        if not ok:
            return "solved guide: " + why
    return depth_failures([n], {n: row}, {n: variant}, carline, assets, JITTER_SEEDS).get(n, "")


def make_one(n, row, carline, work, no_check, no_solve):
    """The first variant of level n that passes every check, built in the
    private assets folder `work`; (variant, info, ok)."""
    first = 0
    while True:
        try:
            v, m, guide, info = build_from(row, first)
        except SystemExit as e:
            print(e, file=sys.stderr)
            return first, {}, False
        make_levels.write_level(work, n, m, guide)
        why = "" if no_check else verdict(n, row, v, carline, work, no_solve)
        if not why:
            return v, info, True
        print(f"level {n} variant {v}: {why}", file=sys.stderr)
        first = v + 1


def make_all(levels, rows, a):
    """Builds the levels in JOBS workers, each in its own copy of the assets
    (a game reading one level never sees another being written); copies
    every finished level into the assets. Level -> (variant, info, ok)."""
    folders = queue.Queue()
    scratch = tempfile.mkdtemp(prefix="carline_gen_")
    for k in range(JOBS):
        work = os.path.join(scratch, str(k))
        shutil.copytree(a.assets, work)
        folders.put(work)

    def one(n):
        work = folders.get()
        try:
            result = make_one(n, rows[n], a.carline, work, a.no_check, a.no_solve)
            for sub, name in (("Map", f"Map_{n}.json"), ("MapGuidePaths", f"MGP_{n}.json")):
                shutil.copyfile(os.path.join(work, sub, name), os.path.join(a.assets, sub, name))
            print(f"level {n}: variant {result[0]}" + ("" if result[2] else " FAILED"), file=sys.stderr)
            return n, result
        finally:
            folders.put(work)

    with ThreadPoolExecutor(max_workers=JOBS) as pool:
        results = dict(pool.map(one, levels))
    shutil.rmtree(scratch, ignore_errors=True)
    return results


def solve(levels, carline, assets):
    """Lets the game's solver write guides that forgive an imprecise hand;
    level -> reason for the levels where it finds none."""
    def work(chunk):
        out = {}
        for n in chunk:
            p = subprocess.run([carline, "--headless", "--solve-levels", str(n), "--write", "--assets", assets],
                               capture_output=True, text=True)
            lines = [json.loads(x) for x in p.stdout.splitlines() if x.startswith("{")]
            r = lines[0] if lines else {"ok": False, "robust": False, "reason": "the solver gave no answer"}
            if not r["ok"] or not r.get("robust"):
                out[n] = "solver: " + (r["reason"] or "only paths that need a precise hand")
        return out
    return parallel(levels, work)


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
    results = make_all(levels, rows, a)
    pending = [n for n in levels if not results[n][2]]
    refused = refused_maps(a.carline, a.assets)
    for n, why in sorted(refused.items()):
        print(f"level {n}: refused: {why}", file=sys.stderr)
        pending.append(n)
    level_data(rows, a.assets)
    for n in levels:
        print(json.dumps({"level": n, "variant": results[n][0], **results[n][1], "ok": n not in pending}))
    print(f"{len(levels) - len(pending)}/{len(levels)} levels in {time.time() - t0:.0f} s", file=sys.stderr)
    ordered = order_check(a.assets)
    return 1 if pending or kept_failed or not ordered else 0


if __name__ == "__main__":
    sys.exit(main())
