"""Road layout templates. Each builds a road graph in a canonical orientation
(the generator may mirror the finished map) plus the paved items that draw it,
and names the slots where cars may start or park."""
import math

from .core import Graph

TOP, BOTTOM = 19.0, -19.0


class Layout:
    def __init__(self, kind):
        self.kind = kind
        self.g = Graph()
        self.roads, self.areas, self.roundabouts, self.bridges, self.holes = [], [], [], [], []
        self.slots = []       # node names where a car may start or park
        self.width = 6.0
        self.yard = None      # excavator set-up, see yard()
        self.no_lift = set()  # edges a lift must not go on

    def road_edges(self):
        """Roads drawn from the graph's edges (lots, rings and bridges draw themselves)."""
        for (u, v), e in sorted(self.g.edges.items()):
            if e["tags"].get("nodraw"):
                continue
            self.roads.append({"id": f"r_{u}_{v}".replace(".", "_"), "points": [list(p) for p in e["pts"]],
                               "width": e["tags"].get("width", self.width), "centerLine": True})

    def split(self, u, v, name, p, **tags):
        """Puts a node on the edge u-v (a straight one) at p."""
        old = self.g.tags(u, v)
        self.g.remove_edge(u, v)
        self.g.node(name, p)
        self.g.edge(u, name, **old, **tags)
        self.g.edge(name, v, **old, **tags)
        return name

    def junction_squares(self):
        for n, p in sorted(self.g.nodes.items()):
            if len(self.g.adj[n]) >= 3 and n.startswith("J"):
                self.areas.append({"id": f"x_{n}", "kind": "crossroad", "center": list(p),
                                   "size": [self.width, self.width], "rotation": 0})


def pick_levels(rng, count, lo, hi, gap, avoid=()):
    """count values in [lo, hi], at least gap apart and away from the avoided bands."""
    for _ in range(200):
        vals = sorted(rng.choice(range(int(lo), int(hi) + 1)) for _ in range(count))
        if all(b - a >= gap for a, b in zip(vals, vals[1:])) and \
                all(not (a0 <= v <= a1) for v in vals for a0, a1 in avoid):
            return [float(v) for v in vals]
    return None


def prune(lay, rng, fraction, keep_slots):
    """Removes some edges while every slot stays reachable and no junction is left as a stub."""
    g = lay.g
    keys = sorted(g.edges)
    rng.shuffle(keys)
    target = int(len(keys) * fraction)
    removed = 0
    for (u, v) in keys:
        if removed >= target:
            break
        if g.tags(u, v).get("keep"):
            continue
        saved = g.edges[(u, v)]
        g.remove_edge(u, v)
        ok = g.connected([s for s in keep_slots if g.adj[s]])
        for n in (u, v):
            if n.startswith("J") and len(g.adj[n]) == 1:
                ok = False
            if n in keep_slots and not g.adj[n]:
                ok = False
        if ok:
            removed += 1
        else:
            g.adj[u].add(v)
            g.adj[v].add(u)
            g.edges[(u, v)] = saved
    for n in list(g.nodes):
        if not g.adj[n]:
            del g.nodes[n]
            del g.adj[n]
    lay.slots = [s for s in lay.slots if s in g.nodes]


def grid(rng, row, cols=None, river=None):
    """Columns and rows: crossroads, T-junctions, parallel lanes with connectors."""
    lay = Layout("grid")
    g = lay.g
    cols = cols or rng.choice([2, 2, 3, 3, 3, 4])
    if cols == 2:
        xs = rng.choice([[-7.0, 7.0], [-8.0, 6.0], [-6.0, 8.0], [-9.0, 3.0], [-3.0, 9.0], [-8.0, 8.0]])
    elif cols == 3:
        xs = rng.choice([[-10.0, 0.0, 10.0], [-9.0, 0.0, 9.0], [-10.0, -1.0, 9.0], [-9.0, 1.0, 10.0]])
    else:
        xs = [-10.5, -3.5, 3.5, 10.5]
        lay.width = 5.0
    avoid = []
    if river:
        zr, h = river
        avoid = [(zr - h / 2 - 4.5, zr + h / 2 + 4.5)]
    nrows = rng.choice([1, 2, 2, 3, 3]) if cols < 4 else rng.choice([1, 2, 2])
    zs = None
    for _ in range(50):
        zs = pick_levels(rng, nrows, -13, 13, 8, avoid)
        if zs and (not river or (any(z < river[0] for z in zs) and any(z > river[0] for z in zs)) or nrows < 2):
            break
    if not zs:
        zs = pick_levels(rng, 1, -13, 13, 8, avoid) or [-10.0]
    side = xs[0] >= -8 and xs[-1] <= 8
    for i, x in enumerate(xs):
        for j, z in enumerate(zs):
            g.node(f"J{i}_{j}", (x, z))
        g.node(f"B{i}", (x, BOTTOM))
        g.node(f"T{i}", (x, TOP))
        lay.slots += [f"B{i}", f"T{i}"]
        chain = [f"B{i}"] + [f"J{i}_{j}" for j in range(len(zs))] + [f"T{i}"]
        for a, b in zip(chain, chain[1:]):
            g.edge(a, b)
    for j, z in enumerate(zs):
        for i in range(len(xs) - 1):
            g.edge(f"J{i}_{j}", f"J{i + 1}_{j}")
        if side:
            if rng.random() < 0.5:
                g.node(f"L{j}", (-12.0, z))
                g.edge(f"L{j}", f"J0_{j}")
                lay.slots.append(f"L{j}")
            if rng.random() < 0.5:
                g.node(f"R{j}", (12.0, z))
                g.edge(f"J{len(xs) - 1}_{j}", f"R{j}")
                lay.slots.append(f"R{j}")
    if river:
        bridge_river(lay, rng, xs, zs, river)
    prune(lay, rng, rng.choice([0.0, 0.1, 0.2, 0.3]), lay.slots)
    lay.junction_squares()
    lay.road_edges()
    return lay


def bridge_river(lay, rng, xs, zs, river):
    """A band of water or chasm across the map; some columns cross it on bridges."""
    g = lay.g
    zr, h = river
    lo, hi = zr - h / 2 - 1.5, zr + h / 2 + 1.5
    crossing = []
    for i, x in enumerate(xs):
        chain = [f"B{i}"] + [f"J{i}_{j}" for j in range(len(zs))] + [f"T{i}"]
        for a, b in zip(chain, chain[1:]):
            if g.nodes[a][1] < zr < g.nodes[b][1]:
                crossing.append((i, a, b))
    keep = set(rng.sample(range(len(crossing)), rng.choice([1, 2]) if len(crossing) > 1 else 1))
    for k, (i, a, b) in enumerate(crossing):
        g.remove_edge(a, b)
        if k not in keep:
            continue
        x = xs[i]
        g.node(f"Ws{i}", (x, lo))
        g.node(f"Wn{i}", (x, hi))
        g.edge(a, f"Ws{i}", keep=True)
        g.edge(f"Ws{i}", f"Wn{i}", nodraw=True, bridge=True, keep=True)
        g.edge(f"Wn{i}", b, keep=True)
        lay.bridges.append({"id": f"bridge_{i}", "from": [x, lo], "to": [x, hi], "width": lay.width})
        lay.no_lift.add((f"Wn{i}", f"Ws{i}"))


def arc(center, r, a0, a1, step=11.25):
    n = max(2, int(abs(a1 - a0) / step) + 1)
    return [(center[0] + r * math.sin(math.radians(a0 + (a1 - a0) * k / (n - 1))),
             center[1] + r * math.cos(math.radians(a0 + (a1 - a0) * k / (n - 1)))) for k in range(n)]


def ring(lay, name, center, r, angles):
    """Ring nodes at the angles (degrees from +z towards +x) joined by arcs."""
    g = lay.g
    angles = sorted(angles)
    for a in angles:
        g.node(f"{name}{int(a)}", (center[0] + r * math.sin(math.radians(a)), center[1] + r * math.cos(math.radians(a))))
    for a, b in zip(angles, angles[1:] + [angles[0] + 360]):
        g.edge(f"{name}{int(a)}", f"{name}{int(b % 360)}", arc(center, r, a, b), nodraw=True, keep=True)
        lay.no_lift.add(tuple(sorted((f"{name}{int(a)}", f"{name}{int(b % 360)}"))))


def roundabout(rng, row):
    lay = Layout("roundabout")
    g = lay.g
    if rng.random() < 0.35:
        # Two small rings joined by a road.
        r, w = 5.0, 5.0
        lay.width = 5.0
        zs = [-9.0, 9.0]
        for k, zc in enumerate(zs):
            lay.roundabouts.append({"id": f"ring_{k}", "center": [0, zc], "radius": r, "width": w})
            ring(lay, f"O{k}_", (0, zc), r, [0, 90, 180, 270])
            for a, x in ((90, 12.5), (270, -12.5)):
                if rng.random() < 0.8:
                    s = g.node(f"S{k}_{a}", (x, zc))
                    g.edge(f"O{k}_{a}", s)
                    lay.slots.append(s)
        g.edge("O0_0", "O1_180")
        g.node("B", (0, BOTTOM))
        g.node("T", (0, TOP))
        g.edge("B", "O0_180")
        g.edge("O1_0", "T")
        lay.slots += ["B", "T"]
    else:
        r = rng.choice([7.0, 8.0])
        zc = rng.choice([-4.0, -2.0, 0.0, 2.0, 4.0])
        lay.roundabouts.append({"id": "ring", "center": [0, zc], "radius": r, "width": 6})
        angles = [0, 90, 180, 270]
        diag = rng.random() < 0.5
        if diag:
            angles += [45, 135, 225, 315]
        ring(lay, "O", (0, zc), r, angles)
        g.node("B", (0, BOTTOM))
        g.node("T", (0, TOP))
        g.edge("B", "O180")
        g.edge("O0", "T")
        lay.slots += ["B", "T"]
        # East and west spokes turn towards the top or the bottom.
        for a, sx in ((90, 1), (270, -1)):
            x = sx * 11.5
            g.node(f"J{a}", (x, zc))
            g.edge(f"O{a}", f"J{a}")
            for end, z in (("t", TOP), ("b", BOTTOM)):
                if rng.random() < 0.7:
                    s = g.node(f"S{a}{end}", (x, z))
                    g.edge(f"J{a}", s)
                    lay.slots.append(s)
            if len(g.adj[f"J{a}"]) == 1:
                s = g.node(f"S{a}t", (x, TOP))
                g.edge(f"J{a}", s)
                lay.slots.append(s)
        if diag:
            # Corner lanes from the diagonal ring points.
            for a in (45, 135, 225, 315):
                if rng.random() < 0.5:
                    p = g.nodes[f"O{a}"]
                    sx = 1 if a in (45, 135) else -1
                    sz = 1 if a in (45, 315) else -1
                    z = TOP if sz > 0 else BOTTOM
                    x = sx * 6.0
                    if abs(p[0]) > 5.5:
                        q = g.node(f"D{a}", (x, p[1] + sz * 3.0))
                        s = g.node(f"S{a}", (x, z))
                        g.edge(f"O{a}", q)
                        g.edge(q, s)
                        lay.slots.append(s)
    lay.road_edges()
    return lay


def lot(rng, row):
    """A parking lot at the top with bays; roads come up from the bottom."""
    lay = Layout("lot")
    g = lay.g
    nb = rng.choice([4, 5])
    pitch = 4.5
    zl = rng.choice([12.0, 13.0])
    width_x = nb * pitch + 2.0
    lay.areas.append({"id": "lot", "kind": "lot", "center": [0, zl], "size": [width_x, 9], "rotation": 0})
    bx = [(-(nb - 1) / 2 + k) * pitch for k in range(nb)]
    aisle_z = zl - 2.5
    cols = rng.choice([[-9.0, 0.0, 9.0], [-8.0, 8.0], [-9.0, 4.5], [-4.5, 9.0], [0.0], [-9.0, 0.0, 9.0]])
    xs = sorted(set(bx) | set(cols))
    for k, x in enumerate(xs):
        g.node(f"A{k}", (x, aisle_z))
    for k in range(len(xs) - 1):
        g.edge(f"A{k}", f"A{k + 1}", nodraw=True, keep=True)
    for k, x in enumerate(xs):
        if x in bx:
            g.node(f"P{k}", (x, zl + 2.0))
            g.edge(f"A{k}", f"P{k}", nodraw=True, keep=True)
            lay.slots.append(f"P{k}")
    zs = pick_levels(rng, rng.choice([1, 2]), -12, 0, 8) or [-6.0]
    for i, x in enumerate(cols):
        k = xs.index(x)
        g.node(f"B{i}", (x, BOTTOM))
        lay.slots.append(f"B{i}")
        chain = [f"B{i}"] + [f"J{i}_{j}" for j in range(len(zs))] + [f"A{k}"]
        for j, z in enumerate(zs):
            g.node(f"J{i}_{j}", (x, z))
        for a, b in zip(chain, chain[1:]):
            g.edge(a, b, keep=(b == f"A{k}"))
    for j, z in enumerate(zs):
        for i in range(len(cols) - 1):
            g.edge(f"J{i}_{j}", f"J{i + 1}_{j}")
        if cols[0] >= -8 and rng.random() < 0.6:
            g.node(f"L{j}", (-12.0, z))
            g.edge(f"L{j}", f"J0_{j}")
            lay.slots.append(f"L{j}")
        if cols[-1] <= 8 and rng.random() < 0.6:
            g.node(f"R{j}", (12.0, z))
            g.edge(f"J{len(cols) - 1}_{j}", f"R{j}")
            lay.slots.append(f"R{j}")
    prune(lay, rng, rng.choice([0.0, 0.1, 0.2]), lay.slots)
    lay.junction_squares()
    lay.road_edges()
    lay.lot_bays = [s for s in lay.slots if s.startswith("P")]
    return lay


def serpentine(rng, row):
    """A winding road from the bottom to the top, with a short cut or two."""
    lay = Layout("serpentine")
    g = lay.g
    n = rng.choice([4, 5])
    zs = {4: [-15.0, -5.0, 5.0, 15.0], 5: [-16.0, -8.0, 0.0, 8.0, 16.0]}[n]
    x0, x1 = -10.0, 10.0
    for j, z in enumerate(zs):
        g.node(f"Jl{j}", (x0, z))
        g.node(f"Jr{j}", (x1, z))
        g.node(f"Jm{j}", (0.0, z))
        g.edge(f"Jl{j}", f"Jm{j}", keep=True)
        g.edge(f"Jm{j}", f"Jr{j}", keep=True)
    for j in range(n - 1):
        side = "r" if j % 2 == 0 else "l"
        g.edge(f"J{side}{j}", f"J{side}{j + 1}", keep=True)
    first = "Jl0"
    last = f"J{'l' if (n - 1) % 2 == 0 else 'r'}{n - 1}"
    lay.slots += [first, last]
    # Dead ends of the first and last rows are start and parking places.
    for j in (0, n - 1):
        for s in ("l", "r"):
            name = f"J{s}{j}"
            if len(g.adj[name]) == 1 and name not in lay.slots:
                lay.slots.append(name)
    cuts = rng.sample(range(n - 1), rng.choice([1, 2]))
    for j in cuts:
        g.edge(f"Jm{j}", f"Jm{j + 1}")
    for j in range(1, n - 1):
        if rng.random() < 0.5:
            lay.slots.append(lay.split(f"Jl{j}", f"Jm{j}", f"Ml{j}", (-5.5, zs[j])))
        if rng.random() < 0.5:
            lay.slots.append(lay.split(f"Jm{j}", f"Jr{j}", f"Mr{j}", (5.5, zs[j])))
    lay.road_edges()
    return lay


def loop(rng, row, lake=True):
    """A road round a lake (or a park) with lanes out to the edges."""
    lay = Layout("loop")
    g = lay.g
    a = rng.choice([7.0, 8.0, 9.0])
    b = rng.choice([8.0, 10.0, 11.0])
    zc = rng.choice([-2.0, 0.0, 2.0])
    corners = {"SW": (-a, zc - b), "SE": (a, zc - b), "NE": (a, zc + b), "NW": (-a, zc + b)}
    for k, p in corners.items():
        g.node(f"J{k}", p)
    mids = {"S": (0, zc - b), "N": (0, zc + b), "W": (-a, zc), "E": (a, zc)}
    for k, p in mids.items():
        g.node(f"J{k}", p)
    ring_order = ["SW", "S", "SE", "E", "NE", "N", "NW", "W"]
    for p, q in zip(ring_order, ring_order[1:] + ring_order[:1]):
        g.edge(f"J{p}", f"J{q}")
    if lake:
        kind = rng.choice(["water", "water", "chasm"])
        lay.holes.append({"id": "lake", "kind": kind, "center": [0, zc], "size": [2 * a - 7, 2 * b - 7]})
    else:
        lay.areas.append({"id": "plaza", "kind": "square", "center": [0, zc], "size": [2 * a - 7, 2 * b - 7],
                          "rotation": 0})
        g.edge("JW", "JE")
    outs = [("SW", (-a, BOTTOM)), ("SE", (a, BOTTOM)), ("NW", (-a, TOP)), ("NE", (a, TOP)),
            ("S", (0, BOTTOM)), ("N", (0, TOP))]
    if a <= 8:
        outs += [("W", (-12.0, zc)), ("E", (12.0, zc))]
    chosen = rng.sample(outs, rng.choice([4, 5, 6]))
    for k, p in chosen:
        if abs(p[1] - g.nodes[f"J{k}"][1]) < 4 and abs(p[0] - g.nodes[f"J{k}"][0]) < 4:
            continue
        s = g.node(f"S{k}", p)
        g.edge(f"J{k}", s)
        lay.slots.append(s)
    prune(lay, rng, rng.choice([0.0, 0.1]), lay.slots)
    lay.junction_squares()
    lay.road_edges()
    return lay


def yard(rng, row):
    """A container on a through road; the excavator pushes it from a spur into a yard."""
    lay = Layout("yard")
    g = lay.g
    zc = rng.choice([2.0, 4.0, 6.0, 8.0])
    xs = [-10.0, 0.0]
    zs_left = sorted({rng.choice([-14.0, -12.0, -9.0]), zc} | ({14.0} if rng.random() < 0.5 else set()))
    for i, x in enumerate(xs):
        g.node(f"B{i}", (x, BOTTOM))
        g.node(f"T{i}", (x, TOP))
        lay.slots += [f"B{i}", f"T{i}"]
        chain = [f"B{i}"] + [f"J{i}_{j}" for j in range(len(zs_left))] + [f"T{i}"]
        for j, z in enumerate(zs_left):
            g.node(f"J{i}_{j}", (x, z))
        for a, b in zip(chain, chain[1:]):
            g.edge(a, b, keep=True)
    jc = zs_left.index(zc)
    for j, z in enumerate(zs_left):
        if j != jc:
            g.edge(f"J0_{j}", f"J1_{j}")
    # Right of the yard: a lane to the top right when there is room.
    if zc <= 4.0 and rng.random() < 0.7:
        zr = zc + 9.0
        n = lay.split(f"J1_{jc}", f"J1_{jc + 1}" if jc + 1 < len(zs_left) else "T1", "J1_r", (0.0, zr))
        g.node("R", (10.0, zr))
        g.node("TR", (10.0, TOP))
        g.edge(n, "R")
        g.edge("R", "TR")
        lay.slots.append("TR")
    # The spur: the excavator waits on it, left of the through road.
    spur = g.nodes[f"J0_{jc}"]
    lay.roads.append({"id": "spur", "points": [list(spur), [0.0, zc]], "width": 6, "centerLine": True})
    lay.areas.append({"id": "yard", "kind": "lot", "center": [7.0, zc], "size": [8.0, 8.0], "rotation": 0})
    lay.yard = {"start": (-6.0, zc), "end": (6.5, zc), "container": (0.0, zc), "node": f"J1_{jc}"}
    lay.junction_squares()
    lay.road_edges()
    return lay


LAYOUTS = {
    "grid": grid,
    "roundabout": roundabout,
    "lot": lot,
    "serpentine": serpentine,
    "lake": lambda rng, row: loop(rng, row, lake=True),
    "plaza": lambda rng, row: loop(rng, row, lake=False),
    "river": None,  # grid() with a river, see assemble
    "yard": yard,
}
