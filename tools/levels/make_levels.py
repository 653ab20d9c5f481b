#!/usr/bin/env python3
"""Writes the hand-made levels: assets/Map/Map_<n>.json and their guide
paths assets/MapGuidePaths/MGP_<n>.json, from one table so that a guide
path always starts on its car's start point and ends on its target.

Each design has a name; the `kept` column of plan.csv says which level it
becomes, so a design can move in the sequence without being redrawn.

  make_levels.py              every hand-made level of the plan
  make_levels.py 25 31        only these levels
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
PLAN = os.path.join(HERE, "plan.csv")
# Drawing height of each colour's line.
HEIGHT = {"red": 3.2, "yellow": 2.8, "blue": 3.0, "green": 2.6, "white": 2.4, "black": 2.2, "excavator": 2.4}
GUIDE_KEY = {"red": "PositionsRed", "yellow": "PositionsYellow", "green": "PositionsGreen", "blue": "PositionsBlue"}
LIST_KEY = {"excavator": "PositionsExcavator", "white": "PositionsWhite", "black": "PositionsBlack"}
# Design name -> (map, guide).
DESIGNS = {}


def road(rid, *points, width=6, center=True):
    return {"id": rid, "points": [list(p) for p in points], "width": width, "centerLine": center}


def scenery(*items):
    out = []
    for i, (kind, x, z, *rest) in enumerate(items):
        s = {"id": f"{kind}_{i}", "kind": kind, "position": [x, z]}
        if rest:
            s.update(rest[0])
        out.append(s)
    return out


def design(key, name, terrain, roads, cars, **extra):
    """cars: list of (colour, heading, path); the path runs from the start to the target."""
    starts, ends, guide = [], [], {}
    for i, (color, heading, path) in enumerate(cars):
        starts.append({"id": f"s_{color}_{i}", "color": color, "position": list(path[0]), "heading": heading})
        ends.append({"id": f"e_{color}_{i}", "color": color, "position": list(path[-1]), "heading": heading})
        pts = [{"X": float(x), "Y": HEIGHT[color], "Z": float(z)} for x, z in path]
        if color in GUIDE_KEY:
            guide[GUIDE_KEY[color]] = pts
        else:
            guide.setdefault(LIST_KEY[color], []).append(pts)
    data = {"version": 1, "name": name, "terrain": terrain, "roads": roads}
    for k in ("areas", "roundabouts", "bridges"):
        if k in extra:
            data[k] = extra[k]
    data["starts"], data["ends"] = starts, ends
    for k in ("boxes", "lifts", "containers", "pickups", "scenery"):
        if k in extra:
            data[k] = extra[k]
    DESIGNS[key] = (data, guide)


def write(key, n, assets=ROOT):
    """Writes design `key` as level n."""
    write_level(assets, n, *DESIGNS[key])


def write_level(assets, n, data, guide):
    """Writes a map and its guide paths as level n."""
    for folder, name, content in (("Map", f"Map_{n}.json", data), ("MapGuidePaths", f"MGP_{n}.json", guide)):
        with open(os.path.join(assets, folder, name), "w") as f:
            json.dump(content, f, indent=1)
            f.write("\n")


def placements(plan_path=PLAN):
    """Level -> design name, from the plan's `kept` column."""
    sys.path.insert(0, HERE)
    from levelgen import plan
    return {n: r["kept"] for n, r in plan.read_plan(plan_path).items() if r["kept"]}


def terrain(w, h, holes=()):
    return {"min": [-w, -h], "max": [w, h], "holes": list(holes)}


def coins(*points, kind="coin", start=0):
    return [{"id": f"{kind}_{start + i}", "type": kind, "position": list(p)} for i, p in enumerate(points)]


TREES = scenery(("tree", -9, -15), ("pine", 9, -10), ("tree", -10, 4, {"scale": 1.2}), ("pine", 9, 9),
                ("bush", -6, 12), ("rock", 7, -20), ("flowers", -6, -4))

# The tutorial. One car, one straight road, the target in plain sight.
design("first_drive", "First drive", terrain(13, 22), [road("main", (0, -18), (0, 18), width=8, center=False)],
       [("red", "up", [(0, -13), (0, 13)])],
       pickups=coins((0, -5), (0, 0), (0, 5)),
       scenery=scenery(("tree", -8, -15), ("pine", 8, -9), ("tree", -9, 3, {"scale": 1.2}), ("pine", 8, 10),
                       ("bush", -6, 14), ("flowers", 6, 1), ("house", -9, 17, {"color": "red", "rotation": 90})))

# Two cars on crossing roads; blue is through the crossing before red gets there.
design("crossroads", "Crossroads", terrain(16, 24),
       [road("ns", (0, -21), (0, 18)), road("we", (-12, 0), (12, 0))],
       [("red", "up", [(0, -20), (0, 16)]), ("blue", "right", [(-10, 0), (10, 0)])],
       areas=[{"id": "cross", "kind": "crossroad", "center": [0, 0], "size": [6, 6]}],
       scenery=scenery(("tree", -8, -14), ("pine", 8, -12), ("house", -9, 10, {"color": "blue", "rotation": 90}),
                       ("tree", 9, 11), ("bush", 6, -4), ("lamp", -4, -6)))

# All four colours, each in its own lane.
X3 = [-10.5, -3.5, 3.5, 10.5]
design("four_lanes", "Four lanes", terrain(15, 23),
       [road(f"lane_{i}", (x, -19), (x, 19), width=5, center=False) for i, x in enumerate(X3)] +
       [road("south", (-10.5, -19), (10.5, -19), width=5, center=False)],
       [("yellow", "up", [(X3[0], -14), (X3[0], 14)]), ("red", "up", [(X3[1], -14), (X3[1], 8)]),
        ("green", "up", [(X3[2], -14), (X3[2], 14)]), ("blue", "up", [(X3[3], -14), (X3[3], 8)])],
       scenery=scenery(("pine", -7, 21), ("tree", 0, 21), ("pine", 7, 21), ("bush", 0, -22)))

# Coins and keys along an L-shaped road.
design("treasure_road", "Treasure road", terrain(14, 23),
       [road("west", (-8, -20), (-8, 6)), road("cross", (-8, 6), (8, 6)), road("east", (8, 6), (8, 20))],
       [("red", "up", [(-8, -16), (-8, 6), (8, 6), (8, 15)])],
       pickups=coins((-8, -10), (-8, -4), (-8, 1), (-2, 6)) + coins((3, 6), (8, 10), kind="key"),
       scenery=scenery(("tree", 2, -10), ("pine", 5, -16), ("house", 2, 15, {"color": "yellow"}),
                       ("bush", -11, 14), ("rock", 11, -4)))

# A barrier on the right lane's neighbour: change lanes to pass it.
design("roadblock", "Roadblock", terrain(13, 22), [road("main", (0, -19), (0, 19), width=9)],
       [("red", "up", [(-2, -15), (-2, -7), (2.3, -3), (2.3, 3), (-2, 7), (-2, 15)])],
       boxes=[{"id": "barrier", "kind": "barrier", "position": [-2.25, 0], "size": [4.5, 1.2, 1]}],
       scenery=TREES)

# A lift barrier: it lets one car over, then rises behind it.
design("rising_gate", "Rising gate", terrain(15, 22),
       [road("main", (0, -19), (0, 19), width=7), road("side", (-10, -19), (-10, 19), width=6)],
       [("red", "up", [(0, -15), (0, 15)]), ("yellow", "up", [(-10, -15), (-10, 15)])],
       lifts=[{"id": "gate", "position": [0, 0], "rotation": 0, "parts": [{"offset": [0, 0], "size": [6, 0.8]}]}],
       scenery=scenery(("pine", 7, -12), ("tree", 8, 6), ("bush", -5, 0), ("house", 9, 17, {"color": "white"})))

# A container blocks the road; the excavator pushes it into the yard first.
design("yard_work", "Yard work", terrain(15, 24),
       [road("main", (0, -21), (0, 18), width=7), road("spur", (-9, 4), (0, 4), width=6)],
       [("red", "up", [(0, -20), (0, 15)]), ("excavator", "right", [(-8, 4), (7, 4)])],
       areas=[{"id": "yard", "kind": "lot", "center": [7.5, 4], "size": [9, 9]}],
       containers=[{"id": "box", "position": [0, 4], "rotation": 0, "size": [2.4, 2.4, 5], "color": "orange"}],
       scenery=scenery(("tree", -8, -12), ("pine", 8, -12), ("tree", -8, 14), ("lamp", 5, 12)))

# A white car drives its own route across the road and must park too.
design("right_of_way", "Right of way", terrain(14, 25),
       [road("ns", (0, -22), (0, 16)), road("we", (-12, -4), (10, -4))],
       [("red", "up", [(0, -21), (0, 14)]), ("white", "left", [(8, -4), (-9, -4)])],
       scenery=scenery(("tree", -8, -14), ("pine", 8, -14), ("house", -8, 10, {"color": "white", "rotation": 90}),
                       ("tree", 8, 8)))

# A black car crosses on its own route and stays where it stops.
design("night_crossing", "Night crossing", terrain(15, 24),
       [road("ns", (0, -21), (0, 18)), road("we", (-12, 2), (12, 2))],
       [("red", "up", [(0, -20), (0, 15)]), ("black", "left", [(10, 2), (-10, 2)])],
       scenery=scenery(("pine", -8, -12), ("pine", 8, -12), ("rock", 8, 12), ("tree", -8, 12)))

# A lake between the car and its target: the road goes round it.
design("around_the_lake", "Around the lake", terrain(15, 23, [{"id": "lake", "kind": "water", "center": [0, 0], "size": [12, 18]}]),
       [road("south", (-10, -16), (5, -16)), road("west", (-10, -16), (-10, 16)), road("north", (-10, 16), (5, 16))],
       [("red", "left", [(2, -16), (-10, -16), (-10, 16), (2, 16)])],
       scenery=scenery(("pine", 10, -8), ("tree", 10, 4), ("bush", 9, 12), ("flowers", -5, -11)))

# Red drives over blue's target before blue gets there.
design("through_the_bay", "Through the bay", terrain(16, 24),
       [road("main", (0, -22), (0, 20)), road("east", (12, -20), (12, 2)), road("link", (0, 2), (12, 2))],
       [("red", "up", [(0, -18), (0, 16)]), ("blue", "up", [(12, -16), (12, 2), (0, 2)])],
       scenery=scenery(("tree", 6, -10), ("pine", -8, -10), ("house", 7, 14, {"color": "blue"}), ("tree", -8, 8)))

# A long winding road.
design("serpentine", "Serpentine", terrain(14, 24),
       [road("snake", (-10, -20), (10, -20), (10, -10), (-10, -10), (-10, 0), (10, 0), (10, 10), (-10, 10),
             (-10, 20), width=6)],
       [("red", "right", [(-8, -20), (10, -20), (10, -10), (-10, -10), (-10, 0), (10, 0), (10, 10), (-10, 10),
                          (-10, 18)])],
       pickups=coins((0, -10), (0, 0), (0, 10)),
       scenery=scenery(("pine", 0, -15), ("tree", 0, -5), ("pine", 0, 5), ("tree", 0, 15), ("rock", 12, 20)))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("levels", nargs="*", type=int)
    ap.add_argument("--assets", default=ROOT)
    a = ap.parse_args()
    placed = placements()
    unknown = sorted(set(placed.values()) - set(DESIGNS))
    if unknown:
        raise SystemExit(f"plan.csv names designs that do not exist: {', '.join(unknown)}")
    for n in a.levels or sorted(placed):
        if n not in placed:
            raise SystemExit(f"level {n} is not hand-made in plan.csv")
        write(placed[n], n, a.assets)
        print(f"level {n}: {placed[n]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
