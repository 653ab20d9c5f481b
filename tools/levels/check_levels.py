#!/usr/bin/env python3
"""Plays levels in the game's headless automation by drawing their guide
paths, each in a fresh game, and reports per level whether it was won with
three stars, without a crash, and whether the map fits a portrait screen.

  check_levels.py [--carline PATH] [--assets DIR] [--skin N] 13-200 [57 ...]

With --skin the colour cars wear car skin N (1 to 9) instead of the first.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
GUIDE_KEYS = [("PositionsRed", "red"), ("PositionsYellow", "yellow"), ("PositionsGreen", "green"),
              ("PositionsBlue", "blue")]


class Game:
    def __init__(self, carline, assets=None, skin=None):
        self.data = tempfile.mkdtemp(prefix="carline_check_")
        cmd = [carline, "--headless", "--automation", "--seed", "1", "--data-dir", self.data]
        if assets:
            cmd += ["--assets", assets]
        self.p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  text=True, bufsize=1)
        if skin:
            r = self.cmd(cmd="skin", own=[skin], equip=skin)
            if not r.get("ok"):
                raise RuntimeError("skin: " + r.get("error", ""))

    def cmd(self, **req):
        self.p.stdin.write(json.dumps(req) + "\n")
        self.p.stdin.flush()
        line = self.p.stdout.readline()
        if not line:
            raise RuntimeError("the game ended")
        return json.loads(line)

    def close(self):
        try:
            self.cmd(cmd="quit")
        except Exception:
            pass
        self.p.wait(timeout=10)


def plane(path):
    return [[p["X"], p["Z"]] for p in path[1:]]


def check(game, n, assets):
    with open(os.path.join(assets, "MapGuidePaths", f"MGP_{n}.json")) as f:
        guide = json.load(f)
    with open(os.path.join(assets, "Map", f"Map_{n}.json")) as f:
        m = json.load(f)
    # last_victory carries over from the level played before: only a new
    # victory (the count going up) is this level's.
    before = game.cmd(cmd="state")["victories"]
    r = game.cmd(cmd="level", n=n)
    if not r.get("ok"):
        return False, "level: " + r.get("error", "")
    # Cars and targets on screen and large enough to touch.
    for lst in ("starts", "ends"):
        for pt in m[lst]:
            x, z = pt["position"]
            a = game.cmd(cmd="world_to_screen", x=x - 1.7, y=2.05, z=z)
            b = game.cmd(cmd="world_to_screen", x=x + 1.7, y=2.05, z=z)
            for p in (a, b):
                if not (0 < p["x"] < 1080 and 80 < p["y"] < 1840):
                    return False, f"{pt['id']} off screen"
            if b["x"] - a["x"] <= 80:
                return False, f"{pt['id']} too small ({b['x'] - a['x']:.0f} px)"
    for key, colour in GUIDE_KEYS:
        if key in guide:
            d = game.cmd(cmd="draw", color=colour, points=plane(guide[key]))
            if not d.get("ok"):
                return False, f"draw {colour}: {d.get('error')}"
            if not d.get("locked"):
                return False, f"{colour} did not reach its target"
    for i, path in enumerate(guide.get("PositionsExcavator", [])):
        d = game.cmd(cmd="draw", color="excavator", index=i, points=plane(path))
        if not d.get("ok"):
            return False, f"draw excavator: {d.get('error')}"
    thrown = set()
    state = None
    won = False
    for _ in range(200):
        game.cmd(cmd="step", frames=3)
        state = game.cmd(cmd="state")
        for c in state["cars"]:
            if c["state"] == "ecs_collision":
                thrown.add(c["color"])
        won = state["victories"] > before
        if won:
            break
    if thrown:
        return False, "thrown: " + ",".join(sorted(thrown))
    if not won or state["last_victory"] is None or state["last_victory"]["level"] != n:
        waiting = [c["color"] + ":" + c["state"] for c in state["cars"]]
        return False, "not won " + " ".join(waiting)
    if state["last_victory"]["stars"] != 3:
        return False, f"stars {state['last_victory']['stars']}"
    if state["drawn_length"] >= 1.1 * state["gas"]["guide_length"]:
        return False, "drawn length over the guide"
    return True, f"won, drawn {state['drawn_length']:.1f}"


def parse_levels(args):
    out = []
    for a in args:
        if "-" in a:
            lo, hi = a.split("-")
            out += range(int(lo), int(hi) + 1)
        else:
            out.append(int(a))
    return out


def run(levels, carline, assets, skin=None):
    # A fresh game per level: what one level earns (the third key opens the
    # key chest before the victory is handed over) must not change the next.
    results = {}
    for n in levels:
        game = None
        try:
            game = Game(carline, assets, skin)
            results[n] = check(game, n, assets)
        except Exception as e:
            results[n] = (False, f"error {e}")
        finally:
            if game:
                game.close()
    return results


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("levels", nargs="+")
    ap.add_argument("--carline", default=os.path.join(REPO, "build-cars", "carline"))
    ap.add_argument("--assets", default=os.path.join(REPO, "assets"))
    ap.add_argument("--skin", type=int, help="car skin the colour cars wear (1 to 9)")
    a = ap.parse_args()
    results = run(parse_levels(a.levels), a.carline, a.assets, a.skin)
    bad = 0
    for n, (ok, why) in sorted(results.items()):
        print(json.dumps({"level": n, "ok": ok, "reason": why}))
        bad += not ok
    print(f"{len(results) - bad}/{len(results)} levels won", file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
