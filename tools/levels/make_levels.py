#!/usr/bin/env python3
"""Writes the hand-made levels: assets/Map/Map_<n>.json and their guide
paths assets/MapGuidePaths/MGP_<n>.json, from one table so that a guide
path always starts on its car's start point and ends on its target."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
# Drawing height of each colour's line.
HEIGHT = {"red": 3.2, "yellow": 2.8, "blue": 3.0, "green": 2.6, "white": 2.4, "black": 2.2, "excavator": 2.4}
GUIDE_KEY = {"red": "PositionsRed", "yellow": "PositionsYellow", "green": "PositionsGreen", "blue": "PositionsBlue"}
LIST_KEY = {"excavator": "PositionsExcavator", "white": "PositionsWhite", "black": "PositionsBlack"}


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


def level(n, name, terrain, roads, cars, **extra):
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
    for key in ("areas", "roundabouts", "bridges"):
        if key in extra:
            data[key] = extra[key]
    data["starts"], data["ends"] = starts, ends
    for key in ("boxes", "lifts", "containers", "pickups", "scenery"):
        if key in extra:
            data[key] = extra[key]
    with open(os.path.join(ROOT, "Map", f"Map_{n}.json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    with open(os.path.join(ROOT, "MapGuidePaths", f"MGP_{n}.json"), "w") as f:
        json.dump(guide, f, indent=1)
        f.write("\n")


def terrain(w, h, holes=()):
    return {"min": [-w, -h], "max": [w, h], "holes": list(holes)}


def coins(*points, kind="coin", start=0):
    return [{"id": f"{kind}_{start + i}", "type": kind, "position": list(p)} for i, p in enumerate(points)]


TREES = scenery(("tree", -9, -15), ("pine", 9, -10), ("tree", -10, 4, {"scale": 1.2}), ("pine", 9, 9),
                ("bush", -6, 12), ("rock", 7, -20), ("flowers", -6, -4))

# 1: the tutorial. One car, one straight road, the target in plain sight.
level(1, "First drive", terrain(13, 22), [road("main", (0, -18), (0, 18), width=8, center=False)],
      [("red", "up", [(0, -13), (0, 13)])],
      pickups=coins((0, -5), (0, 0), (0, 5)),
      scenery=scenery(("tree", -8, -15), ("pine", 8, -9), ("tree", -9, 3, {"scale": 1.2}), ("pine", 8, 10),
                      ("bush", -6, 14), ("flowers", 6, 1), ("house", -9, 17, {"color": "red", "rotation": 90})))

# 2: two cars on crossing roads; blue is through the crossing before red gets there.
level(2, "Crossroads", terrain(16, 24),
      [road("ns", (0, -21), (0, 18)), road("we", (-12, 0), (12, 0))],
      [("red", "up", [(0, -20), (0, 16)]), ("blue", "right", [(-10, 0), (10, 0)])],
      areas=[{"id": "cross", "kind": "crossroad", "center": [0, 0], "size": [6, 6]}],
      scenery=scenery(("tree", -8, -14), ("pine", 8, -12), ("house", -9, 10, {"color": "blue", "rotation": 90}),
                      ("tree", 9, 11), ("bush", 6, -4), ("lamp", -4, -6)))

# 3: all four colours, each in its own lane.
X3 = [-10.5, -3.5, 3.5, 10.5]
level(3, "Four lanes", terrain(15, 23),
      [road(f"lane_{i}", (x, -19), (x, 19), width=5, center=False) for i, x in enumerate(X3)] +
      [road("south", (-10.5, -19), (10.5, -19), width=5, center=False)],
      [("yellow", "up", [(X3[0], -14), (X3[0], 14)]), ("red", "up", [(X3[1], -14), (X3[1], 8)]),
       ("green", "up", [(X3[2], -14), (X3[2], 14)]), ("blue", "up", [(X3[3], -14), (X3[3], 8)])],
      scenery=scenery(("pine", -7, 21), ("tree", 0, 21), ("pine", 7, 21), ("bush", 0, -22)))

# 4: coins and keys along an L-shaped road.
level(4, "Treasure road", terrain(14, 23),
      [road("west", (-8, -20), (-8, 6)), road("cross", (-8, 6), (8, 6)), road("east", (8, 6), (8, 20))],
      [("red", "up", [(-8, -16), (-8, 6), (8, 6), (8, 15)])],
      pickups=coins((-8, -10), (-8, -4), (-8, 1), (-2, 6)) + coins((3, 6), (8, 10), kind="key"),
      scenery=scenery(("tree", 2, -10), ("pine", 5, -16), ("house", 2, 15, {"color": "yellow"}),
                      ("bush", -11, 14), ("rock", 11, -4)))

# 5: a barrier on the right lane's neighbour: change lanes to pass it.
level(5, "Roadblock", terrain(13, 22), [road("main", (0, -19), (0, 19), width=9)],
      [("red", "up", [(-2, -15), (-2, -7), (2.3, -3), (2.3, 3), (-2, 7), (-2, 15)])],
      boxes=[{"id": "barrier", "kind": "barrier", "position": [-2.25, 0], "size": [4.5, 1.2, 1]}],
      scenery=TREES)

# 6: a lift barrier: it lets one car over, then rises behind it.
level(6, "Rising gate", terrain(15, 22),
      [road("main", (0, -19), (0, 19), width=7), road("side", (-10, -19), (-10, 19), width=6)],
      [("red", "up", [(0, -15), (0, 15)]), ("yellow", "up", [(-10, -15), (-10, 15)])],
      lifts=[{"id": "gate", "position": [0, 0], "rotation": 0, "parts": [{"offset": [0, 0], "size": [6, 0.8]}]}],
      scenery=scenery(("pine", 7, -12), ("tree", 8, 6), ("bush", -5, 0), ("house", 9, 17, {"color": "white"})))

# 7: a container blocks the road; the excavator pushes it into the yard first.
level(7, "Yard work", terrain(15, 24),
      [road("main", (0, -21), (0, 18), width=7), road("spur", (-9, 4), (0, 4), width=6)],
      [("red", "up", [(0, -20), (0, 15)]), ("excavator", "right", [(-8, 4), (7, 4)])],
      areas=[{"id": "yard", "kind": "lot", "center": [7.5, 4], "size": [9, 9]}],
      containers=[{"id": "box", "position": [0, 4], "rotation": 0, "size": [2.4, 2.4, 5], "color": "orange"}],
      scenery=scenery(("tree", -8, -12), ("pine", 8, -12), ("tree", -8, 14), ("lamp", 5, 12)))

# 8: a white car drives its own route across the road and must park too.
level(8, "Right of way", terrain(14, 25),
      [road("ns", (0, -22), (0, 16)), road("we", (-12, -4), (10, -4))],
      [("red", "up", [(0, -21), (0, 14)]), ("white", "left", [(8, -4), (-9, -4)])],
      scenery=scenery(("tree", -8, -14), ("pine", 8, -14), ("house", -8, 10, {"color": "white", "rotation": 90}),
                      ("tree", 8, 8)))

# 9: a black car crosses on its own route and stays where it stops.
level(9, "Night crossing", terrain(15, 24),
      [road("ns", (0, -21), (0, 18)), road("we", (-12, 2), (12, 2))],
      [("red", "up", [(0, -20), (0, 15)]), ("black", "left", [(10, 2), (-10, 2)])],
      scenery=scenery(("pine", -8, -12), ("pine", 8, -12), ("rock", 8, 12), ("tree", -8, 12)))

# 10: a lake between the car and its target: the road goes round it.
level(10, "Around the lake", terrain(15, 23, [{"id": "lake", "kind": "water", "center": [0, 0], "size": [12, 18]}]),
      [road("south", (-10, -16), (5, -16)), road("west", (-10, -16), (-10, 16)), road("north", (-10, 16), (5, 16))],
      [("red", "left", [(2, -16), (-10, -16), (-10, 16), (2, 16)])],
      scenery=scenery(("pine", 10, -8), ("tree", 10, 4), ("bush", 9, 12), ("flowers", -5, -11)))

# 11: red drives over blue's target before blue gets there.
level(11, "Through the bay", terrain(16, 24),
      [road("main", (0, -22), (0, 20)), road("east", (12, -20), (12, 2)), road("link", (0, 2), (12, 2))],
      [("red", "up", [(0, -18), (0, 16)]), ("blue", "up", [(12, -16), (12, 2), (0, 2)])],
      scenery=scenery(("tree", 6, -10), ("pine", -8, -10), ("house", 7, 14, {"color": "blue"}), ("tree", -8, 8)))

# 12: a long winding road.
level(12, "Serpentine", terrain(14, 24),
      [road("snake", (-10, -20), (10, -20), (10, -10), (-10, -10), (-10, 0), (10, 0), (10, 10), (-10, 10),
            (-10, 20), width=6)],
      [("red", "right", [(-8, -20), (10, -20), (10, -10), (-10, -10), (-10, 0), (10, 0), (10, 10), (-10, 10),
                         (-10, 18)])],
      pickups=coins((0, -10), (0, 0), (0, 10)),
      scenery=scenery(("pine", 0, -15), ("tree", 0, -5), ("pine", 0, 5), ("tree", 0, 15), ("rock", 12, 20)))
