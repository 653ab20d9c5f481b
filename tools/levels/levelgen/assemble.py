"""Turns one plan row into a map and its guide paths: lays out the roads,
places the cars, picks paths that never meet, then obstacles, pick-ups and
scenery."""
import itertools
import math
import random

from . import core
from .core import dist
from .layouts import LAYOUTS, grid

COLOURS = ["red", "yellow", "blue", "green"]
HEIGHT = {"red": 3.2, "yellow": 2.8, "blue": 3.0, "green": 2.6, "white": 2.4, "black": 2.2, "excavator": 2.4}
GUIDE_KEY = {"red": "PositionsRed", "yellow": "PositionsYellow", "green": "PositionsGreen", "blue": "PositionsBlue"}
LIST_KEY = {"excavator": "PositionsExcavator", "white": "PositionsWhite", "black": "PositionsBlack"}
CONTAINER = (2.4, 2.4, 5.0)
CONTAINER_CLEAR = 0.85   # seconds until the pushed container is off the road
THEMES = {
    "meadow": ["tree", "tree", "bush", "flowers", "flowers", "rock"],
    "forest": ["pine", "pine", "pine", "tree", "rock", "bush"],
    "village": ["house", "house", "tree", "lamp", "bush", "flowers"],
    "rocky": ["rock", "rock", "pine", "bush", "rock"],
    "park": ["tree", "bush", "flowers", "lamp", "tree"],
}
HOUSE_COLOURS = ["red", "blue", "yellow", "white"]


class Reject(Exception):
    pass


def heading_of(a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    if abs(dx) > abs(dz):
        return "right" if dx > 0 else "left"
    return "up" if dz > 0 else "down"


def make_layout(rng, row):
    if row["layout"] == "river":
        h = rng.choice([4.0, 5.0, 6.0])
        zr = rng.choice([-3.0, -1.0, 1.0, 3.0, 5.0])
        lay = grid(rng, row, cols=rng.choice([2, 3, 3]), river=(zr, h))
        kind = rng.choice(["water", "water", "chasm"])
        lay.holes.append({"id": "river", "kind": kind, "center": [0, zr], "size": [40.0, h]})
        lay.kind = "river"
        return lay
    return LAYOUTS[row["layout"]](rng, row)


def block_roads(lay, rng, count, protect):
    """Barriers across some roads: the way round is longer."""
    g = lay.g
    boxes = []
    keys = [k for k in sorted(g.edges) if not g.edges[k]["tags"].get("nodraw") and not g.edges[k]["tags"].get("keep")
            and len(g.edges[k]["pts"]) == 2 and core.polyline_length(g.edges[k]["pts"]) >= 7.5]
    rng.shuffle(keys)
    for k in keys:
        if len(boxes) >= count:
            break
        g.edges[k]["tags"]["blocked"] = True
        if not g.connected([s for s in protect]):
            g.edges[k]["tags"]["blocked"] = False
            continue
        a, b = g.edges[k]["pts"]
        m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        w = g.edges[k]["tags"].get("width", lay.width)
        vertical = abs(b[1] - a[1]) > abs(b[0] - a[0])
        kind = rng.choice(["barrier", "barrier", "crates"])
        size = [w + 0.4, 1.2, 1.0] if kind == "barrier" else [w + 0.4, 1.4, 1.6]
        boxes.append({"id": f"block_{len(boxes)}", "kind": kind, "position": [round(m[0], 2), round(m[1], 2)],
                      "size": size, "rotation": 0 if vertical else 90})
    return boxes


def box_rect(b, pad=0.0):
    a = math.radians(b["rotation"])
    return ((b["position"][0], b["position"][1]), (b["size"][0] / 2 + pad, b["size"][2] / 2 + pad), a)


def add_mid_slots(lay, rng, count):
    """Parking places halfway along long straight roads, when the dead ends run out."""
    g = lay.g
    keys = [k for k in sorted(g.edges) if not g.edges[k]["tags"].get("nodraw") and len(g.edges[k]["pts"]) == 2
            and core.polyline_length(g.edges[k]["pts"]) >= 11]
    rng.shuffle(keys)
    for k in keys[:count]:
        a, b = g.edges[k]["pts"]
        p = (round((a[0] + b[0]) / 2), round((a[1] + b[1]) / 2))
        if any(dist(p, g.nodes[s]) < 5 for s in lay.slots):
            continue
        name = f"M{len(lay.slots)}"
        lay.split(k[0], k[1], name, p)
        lay.slots.append(name)


def choose_cars(lay, rng, row):
    """Start and end slots for every car, far enough apart."""
    g = lay.g
    need = row["cars"] + row["white"] + row["black"]
    if len(lay.slots) < 2 * need + 1:
        add_mid_slots(lay, rng, 2 * need + 1 - len(lay.slots))
    slots = list(lay.slots)
    if len(slots) < 2 * need:
        raise Reject("not enough slots")
    rng.shuffle(slots)
    bays = getattr(lay, "lot_bays", [])
    cars = []
    used = set()
    kinds = ["colour"] * row["cars"] + ["white"] * row["white"] + ["black"] * row["black"]
    for kind in kinds:
        for _ in range(60):
            s, e = rng.sample(slots, 2)
            if s in used or e in used:
                continue
            if bays and kind == "colour" and rng.random() < 0.8 and e not in bays and s not in bays:
                continue
            d = g.dijkstra(s)
            if e not in d or d[e] < 14:
                continue
            if any(dist(g.nodes[s], g.nodes[u]) < 4.5 or dist(g.nodes[e], g.nodes[u]) < 4.5 for u in used):
                continue
            cars.append({"kind": kind, "start": s, "end": e})
            used |= {s, e}
            break
        else:
            raise Reject("no slot pair")
    return cars


def search(lay, cars, fixed_tracks, obstacles, limit):
    """The shortest combination of colour-car paths with no two cars meeting."""
    g = lay.g
    alts = []
    naive = []   # every car's shortest track, whatever it meets
    for c in cars:
        ps = g.paths(c["start"], c["end"], limit=limit)
        if not ps:
            raise Reject("unreachable")
        naive.append(core.sample_route(g.route_pts(ps[0])))
        entries = []
        for p in ps:
            pts = g.route_pts(p)
            tr = core.sample_route(pts)
            if core.track_hits(tr, obstacles):
                continue
            if any(core.tracks_meet(tr, f) for f in fixed_tracks):
                continue
            entries.append((core.polyline_length(pts), p, pts, tr))
        if not entries:
            raise Reject("every path is blocked")
        alts.append(entries)
    order = sorted(range(len(cars)), key=lambda i: len(alts[i]))
    meet = {}

    def clash(i, a, j, b):
        key = (i, a, j, b)
        if key not in meet:
            meet[key] = core.tracks_meet(alts[i][a][3], alts[j][b][3])
        return meet[key]

    best = [None, 1e18]
    shortest = sum(a[0][0] for a in alts)

    def dfs(k, chosen, length):
        if length >= best[1]:
            return
        if k == len(order):
            best[0], best[1] = dict(chosen), length
            return
        i = order[k]
        for a, entry in enumerate(alts[i]):
            if any(clash(i, a, j, b) for j, b in chosen.items()):
                continue
            chosen[i] = a
            dfs(k + 1, chosen, length + entry[0])
            del chosen[i]

    dfs(0, {}, 0.0)
    if best[0] is None:
        raise Reject("no combination")
    picks = [alts[i][best[0][i]] for i in range(len(cars))]
    # The obvious lines clash for sure: two shortest tracks, or a shortest
    # track and a white or black car, meet even a little earlier or later.
    firm = any(core.tracks_meet_firmly(a, b) for a, b in itertools.combinations(naive, 2)) or \
        any(core.tracks_meet_firmly(f, t) for t in naive for f in fixed_tracks)
    return picks, best[1] - shortest > 1.0, firm


def along(pts, s):
    """Point at arc length s along pts."""
    for a, b in zip(pts, pts[1:]):
        l = dist(a, b)
        if s <= l:
            f = s / l if l else 0
            return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
        s -= l
    return pts[-1]


def pavement_distance(m, p):
    d = 1e9
    for r in m["roads"]:
        pts = r["points"]
        if len(pts) == 1:
            d = min(d, dist(p, pts[0]) - r["width"] / 2)
        for a, b in zip(pts, pts[1:]):
            d = min(d, core.seg_distance(p, a, b) - r["width"] / 2)
    for a in m.get("areas", []):
        d = min(d, core.rect_distance(p, a["center"], a["size"]))
    for r in m.get("roundabouts", []):
        d = min(d, abs(dist(p, r["center"]) - r["radius"]) - r["width"] / 2)
    for b in m.get("bridges", []):
        d = min(d, core.seg_distance(p, b["from"], b["to"]) - b["width"] / 2 - 0.6)
    return d


def hole_distance(m, p):
    d = 1e9
    for h in m["terrain"].get("holes", []):
        d = min(d, core.rect_distance(p, h["center"], h["size"]))
    return d


def scenery(m, rng, theme, count):
    t = m["terrain"]
    kinds = THEMES[theme]
    out = []
    tries = 0
    while len(out) < count and tries < 600:
        tries += 1
        p = (round(rng.uniform(t["min"][0] + 1.2, t["max"][0] - 1.2), 1),
             round(rng.uniform(t["min"][1] + 1.2, t["max"][1] - 1.2), 1))
        kind = rng.choice(kinds)
        clear = {"house": 4.0, "rock": 2.2, "flowers": 1.8, "bush": 2.0}.get(kind, 2.6)
        if pavement_distance(m, p) < clear or hole_distance(m, p) < 1.5:
            continue
        if any(dist(p, s["position"]) < (5.0 if "house" in (kind, s["kind"]) else 3.0) for s in out):
            continue
        s = {"id": f"{kind}_{len(out)}", "kind": kind, "position": list(p), "rotation": rng.choice([0, 45, 90, 180, 270])}
        if kind in ("tree", "pine", "rock", "bush"):
            s["scale"] = round(rng.uniform(0.8, 1.3), 2)
        if kind == "house":
            s["color"] = rng.choice(HOUSE_COLOURS)
        out.append(s)
    return out


def pickups(routes, rng, coins, key, avoid_pts, solids):
    out = []
    def free(p):
        if any(dist(p, q) < 3.4 for q in avoid_pts):
            return False
        if any(dist(p, o["position"]) < 2.2 for o in out):
            return False
        for c, h, a in solids:
            if core.obb_overlap(p, (0.8, 0.8), 0.0, c, (h[0] + 0.4, h[1] + 0.4), a):
                return False
        return True
    if coins:
        want = rng.choice([3, 3, 4, 5])
        pts = rng.choice(routes)
        L = core.polyline_length(pts)
        n = 0
        for k in range(want * 3):
            s = L * (0.2 + 0.6 * k / max(1, want * 3 - 1))
            p = along(pts, s)
            p = (round(p[0], 2), round(p[1], 2))
            if free(p) and (not out or dist(p, out[-1]["position"]) >= 3.0):
                out.append({"id": f"coin_{n}", "type": "coin", "position": list(p)})
                n += 1
                if n >= want:
                    break
    if key:
        longest = max(routes, key=core.polyline_length)
        L = core.polyline_length(longest)
        for f in (0.5, 0.6, 0.4, 0.7, 0.3):
            p = along(longest, L * f)
            p = (round(p[0], 2), round(p[1], 2))
            if free(p):
                out.append({"id": "key_0", "type": "key", "position": list(p), "rotation": 0})
                break
    return out


def place_lift(lay, rng, picks, fixed_edges, solids, slot_pts):
    g = lay.g
    used = {}
    for _, path, _, _ in picks:
        for e in g.route_edges(path):
            used[e] = used.get(e, 0) + 1
    cands = [e for e, n in sorted(used.items()) if n == 1 and e not in fixed_edges and e not in lay.no_lift
             and len(g.edges[e]["pts"]) == 2 and core.polyline_length(g.edges[e]["pts"]) >= 8]
    rng.shuffle(cands)
    for e in cands:
        a, b = g.edges[e]["pts"]
        L = dist(a, b)
        for f in (0.5, 0.4, 0.6):
            p = (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
            if any(dist(p, q) < 3.6 for q in slot_pts):
                continue
            if any(dist(p, n) < 3.5 for n in (a, b)) and L < 9:
                continue
            vertical = abs(b[1] - a[1]) > abs(b[0] - a[0])
            w = g.edges[e]["tags"].get("width", lay.width)
            lift = {"id": "lift_0", "position": [round(p[0], 2), round(p[1], 2)], "rotation": 0 if vertical else 90,
                    "parts": [{"offset": [0, 0], "size": [w, 0.8]}]}
            if any(core.obb_overlap(p, (w / 2, 0.4), math.radians(lift["rotation"]), c, h, an) for c, h, an in solids):
                continue
            return lift, e
    return None, None


def cones(lay, rng, picks, slot_pts, count):
    """Cone pairs narrowing a road that a car takes."""
    g = lay.g
    out = []
    edges = set()
    for _, path, _, _ in picks:
        edges |= g.route_edges(path)
    cands = [e for e in sorted(edges) if len(g.edges[e]["pts"]) == 2 and not g.edges[e]["tags"].get("nodraw")
             and core.polyline_length(g.edges[e]["pts"]) >= 8]
    rng.shuffle(cands)
    for e in cands[:count]:
        a, b = g.edges[e]["pts"]
        w = g.edges[e]["tags"].get("width", lay.width)
        d = ((b[0] - a[0]) / dist(a, b), (b[1] - a[1]) / dist(a, b))
        n = (d[1], -d[0])
        for f in (0.35, 0.65):
            p = (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
            if any(dist(p, q) < 4.2 for q in slot_pts):
                continue
            # Narrow, yet wide enough for a line drawn a little off the middle.
            off = w / 2 - 0.5
            for s in (-1, 1):
                q = (round(p[0] + n[0] * off * s, 2), round(p[1] + n[1] * off * s, 2))
                out.append({"id": f"cones_{len(out)}", "kind": "cones", "position": list(q),
                            "size": [0.9, 0.9, 0.9], "rotation": 0})
    return out


def mirror(m, guide, mx, mz):
    """Mirrors a finished map and its guide paths."""
    fx, fz = (-1 if mx else 1), (-1 if mz else 1)
    def P(p):
        return [round(p[0] * fx, 3) + 0.0, round(p[1] * fz, 3) + 0.0]
    flip = {"left": "right" if mx else "left", "right": "left" if mx else "right",
            "up": "down" if mz else "up", "down": "up" if mz else "down"}
    t = m["terrain"]
    for h in t.get("holes", []):
        h["center"] = P(h["center"])
    for r in m["roads"]:
        r["points"] = [P(p) for p in r["points"]]
    for key in ("areas", "roundabouts", "boxes", "lifts", "containers", "pickups", "scenery"):
        for it in m.get(key, []):
            if "center" in it:
                it["center"] = P(it["center"])
            if "position" in it:
                it["position"] = P(it["position"])
            if "rotation" in it and (mx != mz):
                it["rotation"] = (-it["rotation"]) % 360
    for b in m.get("bridges", []):
        b["from"], b["to"] = P(b["from"]), P(b["to"])
    for key in ("starts", "ends"):
        for it in m[key]:
            it["position"] = P(it["position"])
            it["heading"] = flip[it["heading"]]
    for k, v in guide.items():
        paths = v if k in LIST_KEY.values() else [v]
        for path in paths:
            for q in path:
                q["X"], q["Z"] = round(q["X"] * fx, 3) + 0.0, round(q["Z"] * fz, 3) + 0.0


def build(row, attempt):
    # Variants past the first hundreds ask less: no detour or crossing, then
    # fewer extra cars, then one colour car fewer.
    # A level that must need thought keeps its clash and two cars until the
    # last hundred.
    relax = attempt // 100
    think = row["detour"] > 1 and row["cars"] >= 2 and row["level"] >= 11 and relax < 3
    if think and relax:
        # Fewer cars on their own routes, then a plain grid with room for
        # slots where the layout has no water to keep.
        row = dict(row, difficulty=min(row["difficulty"], 4), black=0, white=min(row["white"], 1))
        if relax >= 2:
            row = dict(row, white=0, lifts=0, obstacles="")
            if not row["gap"] and row["layout"] != "yard":
                row["layout"] = "grid"
    else:
        if relax:
            row = dict(row, detour=0, difficulty=min(row["difficulty"], 4))
        if relax >= 2:
            row = dict(row, black=0, white=min(row["white"], 1))
        if relax >= 3:
            row = dict(row, cars=max(1, row["cars"] - 1))
    rng = random.Random(row["seed"] * 1000 + attempt)
    # A level built round a clash draws layouts and cars again until their
    # shortest lines do clash; the others take the first draw.
    tries = 40 if think else 1
    for k in range(tries):
        try:
            return build_once(row, attempt, rng)
        except Reject:
            if k + 1 == tries:
                raise


def build_once(row, attempt, rng):
    lay = make_layout(rng, row)
    g = lay.g
    boxes = []
    cars = choose_cars(lay, rng, row)
    protect = [c["start"] for c in cars] + [c["end"] for c in cars]
    if "barrier" in row["obstacles"]:
        boxes += block_roads(lay, rng, rng.choice([1, 1, 2]), protect)
    solids = [box_rect(b) for b in boxes]
    obstacles = [(c, h, a, 0.0, 1e9) for c, h, a in solids]
    slot_pts = [g.nodes[n] for n in protect]

    fixed = []   # (kind, pts, track)
    containers, exc_pts = [], None
    if row["excavator"]:
        if not lay.yard:
            raise Reject("excavator needs a yard")
        y = lay.yard
        exc_pts = [y["start"], y["end"]]
        tr = core.sample_route(exc_pts)
        fixed.append(("excavator", exc_pts, tr))
        c = y["container"]
        containers.append({"id": "container_0", "position": list(c), "rotation": 0, "size": list(CONTAINER),
                           "color": rng.choice(["orange", "blue", "red", "green", "grey"])})
        obstacles.append((c, (CONTAINER[0] / 2, CONTAINER[2] / 2), 0.0, 0.0, CONTAINER_CLEAR))
        fin = (y["end"][0] + 3.7, y["end"][1])
        obstacles.append((fin, (2.2, CONTAINER[2] / 2 + 0.3), 0.0, CONTAINER_CLEAR, 1e9))
        slot_pts += exc_pts
    for c in cars:
        if c["kind"] in ("white", "black"):
            p = g.paths(c["start"], c["end"], limit=1)
            if not p:
                raise Reject("fixed route unreachable")
            pts = g.route_pts(p[0])
            tr = core.sample_route(pts)
            if core.track_hits(tr, obstacles) or any(core.tracks_meet(tr, f[2]) for f in fixed):
                raise Reject("fixed routes meet")
            c["path"], c["pts"] = p[0], pts
            fixed.append((c["kind"], pts, tr))
    colour = [c for c in cars if c["kind"] == "colour"]
    picks, detour, firm = search(lay, colour, [f[2] for f in fixed], obstacles, limit=8 if len(colour) > 2 else 12)
    # 1 may be waived now and then; 2 (a level built round the clash) never.
    if row["detour"] and not detour and (row["detour"] > 1 or attempt % 4 != 3):
        raise Reject("no detour needed")
    if row["detour"] > 1 and row["level"] >= 11 and not firm:
        raise Reject("the obvious lines may slip past each other")
    for c, (length, path, pts, tr) in zip(colour, picks):
        c["path"], c["pts"] = path, pts
    # Two paths cross when they share a junction or their lines cross.
    ways = [(set(c["path"]), c["pts"]) for c in cars] + ([(set(), exc_pts)] if exc_pts else [])
    crossings = sum(1 for (na, a), (nb, b) in itertools.combinations(ways, 2)
                    if na & nb or core.routes_cross(a, b))
    if exc_pts and not any(lay.yard["node"] in c["path"] for c in colour) and attempt % 4 != 3:
        raise Reject("no car needs the container moved")
    want = 0 if row["difficulty"] < 5 else 1 if row["difficulty"] < 8 else 2
    if len(ways) >= 2 and crossings < min(want, len(ways) - 1) and attempt % 4 != 3:
        raise Reject("no crossing")

    lifts = []
    if row["lifts"]:
        fixed_edges = set()
        for c in cars:
            if c["kind"] != "colour":
                fixed_edges |= g.route_edges(c["path"])
        lift, _ = place_lift(lay, rng, picks, fixed_edges, solids + [(tuple(ct["position"]), (1.2, 2.5), 0.0) for ct in containers], slot_pts)
        if not lift:
            raise Reject("no place for a lift")
        lifts.append(lift)
        solids.append(((lift["position"][0], lift["position"][1]), (lift["parts"][0]["size"][0] / 2, 0.4),
                       math.radians(lift["rotation"])))
    if "cones" in row["obstacles"]:
        more = cones(lay, rng, picks, slot_pts, rng.choice([1, 2]))
        for b in more:
            r = box_rect(b)
            if any(core.track_hits(c_tr, [(r[0], r[1], r[2], 0.0, 1e9)]) for c_tr in [p[3] for p in picks] + [f[2] for f in fixed]):
                continue
            if any(core.obb_overlap(r[0], r[1], r[2], c, h, a) for c, h, a in solids):
                continue
            boxes.append(b)
            solids.append(r)
    for b in boxes:
        b["id"] = f"{b['kind']}_{boxes.index(b)}"

    # Colours: the first car is the one the tutorials point at.
    colours = rng.sample(COLOURS, len(colour))
    for c, col in zip(colour, colours):
        c["color"] = col
    for c in cars:
        if c["kind"] != "colour":
            c["color"] = c["kind"]
    ordered = colour[:1]
    if exc_pts:
        ordered.append({"kind": "excavator", "color": "excavator", "pts": exc_pts})
    ordered += colour[1:] + [c for c in cars if c["kind"] == "white"] + [c for c in cars if c["kind"] == "black"]

    starts, ends, guide = [], [], {}
    for i, c in enumerate(ordered):
        pts = c["pts"]
        col = c["color"]
        starts.append({"id": f"s_{col}_{i}", "color": col, "position": [pts[0][0], pts[0][1]],
                       "heading": heading_of(pts[0], pts[1])})
        ends.append({"id": f"e_{col}_{i}", "color": col, "position": [pts[-1][0], pts[-1][1]],
                     "heading": heading_of(pts[-2], pts[-1])})
        gp = [{"X": float(x), "Y": HEIGHT[col], "Z": float(z)} for x, z in pts]
        if col in GUIDE_KEY:
            guide[GUIDE_KEY[col]] = gp
        else:
            guide.setdefault(LIST_KEY[col], []).append(gp)

    colour_routes = [c["pts"] for c in colour]
    avoid = [s["position"] for s in starts] + [e["position"] for e in ends]
    held = solids + [(tuple(ct["position"]), (CONTAINER[0] / 2, CONTAINER[2] / 2), 0.0) for ct in containers]
    pk = pickups(colour_routes, rng, row["coins"], row["key"], avoid, held)

    m = {"version": 1, "name": row["name"], "terrain": {"min": [0, 0], "max": [0, 0], "holes": lay.holes},
         "roads": lay.roads}
    for key, val in (("areas", lay.areas), ("roundabouts", lay.roundabouts), ("bridges", lay.bridges)):
        if val:
            m[key] = val
    m["starts"], m["ends"] = starts, ends
    for key, val in (("boxes", boxes), ("lifts", lifts), ("containers", containers), ("pickups", pk)):
        if val:
            m[key] = val
    fit_terrain(m)
    m["scenery"] = scenery(m, rng, row["theme"], rng.randint(10, 17))
    mx = rng.random() < 0.5
    mz = rng.random() < 0.3 and not exc_pts
    if mx or mz:
        mirror(m, guide, mx, mz)
    info = {"detour": detour, "crossings": crossings, "centre_length": round(sum(core.polyline_length(c["pts"]) for c in colour), 2)}
    return m, guide, info


def fit_terrain(m):
    xs, zs = [], []
    for r in m["roads"]:
        for p in r["points"]:
            xs += [p[0] - r["width"] / 2, p[0] + r["width"] / 2]
            zs += [p[1] - r["width"] / 2, p[1] + r["width"] / 2]
    for a in m.get("areas", []):
        xs += [a["center"][0] - a["size"][0] / 2, a["center"][0] + a["size"][0] / 2]
        zs += [a["center"][1] - a["size"][1] / 2, a["center"][1] + a["size"][1] / 2]
    for r in m.get("roundabouts", []):
        e = r["radius"] + r["width"] / 2
        xs += [r["center"][0] - e, r["center"][0] + e]
        zs += [r["center"][1] - e, r["center"][1] + e]
    w = max(13.0, math.ceil(max(abs(x) for x in xs) + 2.0))
    h = max(22.0, math.ceil(max(abs(z) for z in zs) + 2.0))
    m["terrain"]["min"], m["terrain"]["max"] = [-w, -h], [w, h]
    for hole in m["terrain"]["holes"]:
        if hole["size"][0] > 2 * w:
            hole["size"][0] = 2 * w
