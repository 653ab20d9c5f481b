"""Counts, from the map files themselves, how many levels use each mechanism,
and checks that none turns up before the tutorial level that brings it in."""
import json
import os
import re

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
GAME_GLOBAL = os.path.join(REPO, "src", "gameplay", "GameGlobal.h")

MECHANISMS = [
    ("two or more colour cars", lambda m: sum(s["color"] in ("red", "yellow", "blue", "green") for s in m["starts"]) >= 2),
    ("four colour cars", lambda m: sum(s["color"] in ("red", "yellow", "blue", "green") for s in m["starts"]) >= 4),
    ("white cars", lambda m: any(s["color"] == "white" for s in m["starts"])),
    ("black cars", lambda m: any(s["color"] == "black" for s in m["starts"])),
    ("excavator and containers",
     lambda m: bool(m.get("containers")) or any(s["color"] == "excavator" for s in m["starts"])),
    ("lifts", lambda m: bool(m.get("lifts"))),
    ("terrain gaps (water or chasm)", lambda m: bool(m["terrain"].get("holes"))),
    ("bridges", lambda m: bool(m.get("bridges"))),
    ("roundabouts", lambda m: bool(m.get("roundabouts"))),
    ("parking lots", lambda m: any(a["kind"] == "lot" and a["id"] != "yard" for a in m.get("areas", []))),
    ("barriers or crates across a road", lambda m: any(b["kind"] in ("barrier", "crates") for b in m.get("boxes", []))),
    ("cones narrowing a road", lambda m: any(b["kind"] == "cones" for b in m.get("boxes", []))),
    ("coins", lambda m: any(p["type"] == "coin" for p in m.get("pickups", []))),
    ("keys", lambda m: any(p["type"] == "key" for p in m.get("pickups", []))),
]


def counts(assets, levels=range(1, 201)):
    out = {name: [] for name, _ in MECHANISMS}
    for n in levels:
        with open(os.path.join(assets, "Map", f"Map_{n}.json")) as f:
            m = json.load(f)
        for name, test in MECHANISMS:
            if test(m):
                out[name].append(n)
    return out


# Mechanism -> the game's constant naming the tutorial level that introduces it.
TUTORIALS = {"white cars": "GuideDrawLineWhiteCar", "excavator and containers": "GuideDrawLineExcavator"}


def tutorial_levels(header=GAME_GLOBAL):
    """Mechanism -> its tutorial level, read from the game's own constants."""
    with open(header) as f:
        text = f.read()
    out = {}
    for name, const in TUTORIALS.items():
        mt = re.search(r"\b" + const + r"\s*=\s*(\d+)", text)
        if not mt:
            raise SystemExit(f"{header}: no {const}")
        out[name] = int(mt.group(1))
    return out


def order_problems(found, tutorials=None, levels=range(1, 201)):
    """Mechanisms on a level before their tutorial, or a tutorial level without
    its mechanism; `found` as counts() returns it."""
    problems = []
    for name, first in (tutorials or tutorial_levels()).items():
        early = [n for n in found[name] if n < first]
        if early:
            problems.append(f"{name} before their tutorial level {first}: levels {', '.join(map(str, early))}")
        if first in levels and first not in found[name]:
            problems.append(f"tutorial level {first} has no {name}")
    return problems
