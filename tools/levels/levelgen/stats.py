"""Counts, from the map files themselves, how many levels use each mechanism."""
import json
import os

MECHANISMS = [
    ("two or more colour cars", lambda m: sum(s["color"] in ("red", "yellow", "blue", "green") for s in m["starts"]) >= 2),
    ("four colour cars", lambda m: sum(s["color"] in ("red", "yellow", "blue", "green") for s in m["starts"]) >= 4),
    ("white cars", lambda m: any(s["color"] == "white" for s in m["starts"])),
    ("black cars", lambda m: any(s["color"] == "black" for s in m["starts"])),
    ("excavator and containers", lambda m: bool(m.get("containers"))),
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


def first_levels(found):
    return {name: (levels[0] if levels else None) for name, levels in found.items()}
