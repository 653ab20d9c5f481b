"""Road graphs, routes over them and the motion model the generator uses to
pick car paths that never meet. The game's own simulation has the last word
(check_levels.py); this model only has to be a little more careful than it."""
import heapq
import math

SPEED = 25.0          # MoveSpeed of every car
CAR_HALF = (0.95, 1.975)  # half width, half length of a car's box
MARGIN = 0.4          # extra room the model keeps between boxes
DT = 1.0 / 30.0


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def polyline_length(pts):
    return sum(dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1))


def dedupe(pts):
    out = []
    for p in pts:
        if not out or dist(out[-1], p) > 1e-6:
            out.append((float(p[0]), float(p[1])))
    return out


class Graph:
    """Nodes are named points; an edge carries its centre line from one node to the other."""

    def __init__(self):
        self.nodes = {}
        self.edges = {}   # (u, v) sorted -> dict(pts from u to v, tags)
        self.adj = {}

    def node(self, name, p):
        self.nodes[name] = (float(p[0]), float(p[1]))
        self.adj.setdefault(name, set())
        return name

    def edge(self, u, v, pts=None, **tags):
        if pts is None:
            pts = [self.nodes[u], self.nodes[v]]
        key = (u, v) if u < v else (v, u)
        if u > v:
            pts = list(reversed(pts))
        self.edges[key] = {"pts": dedupe(pts), "tags": dict(tags)}
        self.adj[u].add(v)
        self.adj[v].add(u)
        return key

    def remove_edge(self, u, v):
        key = (u, v) if u < v else (v, u)
        self.edges.pop(key, None)
        self.adj[u].discard(v)
        self.adj[v].discard(u)

    def edge_pts(self, u, v):
        key = (u, v) if u < v else (v, u)
        pts = self.edges[key]["pts"]
        return pts if u < v else list(reversed(pts))

    def tags(self, u, v):
        return self.edges[(u, v) if u < v else (v, u)]["tags"]

    def length(self, u, v):
        return polyline_length(self.edge_pts(u, v))

    def usable(self, u, v, banned):
        key = (u, v) if u < v else (v, u)
        return key not in banned and not self.edges[key]["tags"].get("blocked")

    def dijkstra(self, src, banned=frozenset()):
        d = {src: 0.0}
        heap = [(0.0, src)]
        while heap:
            du, u = heapq.heappop(heap)
            if du > d.get(u, 1e18):
                continue
            for v in self.adj[u]:
                if not self.usable(u, v, banned):
                    continue
                nd = du + self.length(u, v)
                if nd < d.get(v, 1e18):
                    d[v] = nd
                    heapq.heappush(heap, (nd, v))
        return d

    def paths(self, src, dst, limit=10, stretch=1.7, extra=8.0, banned=frozenset()):
        """Simple paths from src to dst, shortest first, no longer than stretch x the shortest."""
        to_dst = self.dijkstra(dst, banned)
        if src not in to_dst:
            return []
        bound = to_dst[src] * stretch + extra
        found = []
        stack = [(src, [src], 0.0)]
        steps = 0
        while stack and steps < 20000:
            steps += 1
            u, path, length = stack.pop()
            if u == dst:
                found.append((length, path))
                continue
            for v in sorted(self.adj[u]):
                if v in path or not self.usable(u, v, banned) or v not in to_dst:
                    continue
                nl = length + self.length(u, v)
                if nl + to_dst[v] <= bound + 1e-6:
                    stack.append((v, path + [v], nl))
        found.sort(key=lambda f: (f[0], f[1]))
        return [p for _, p in found[:limit]]

    def route_pts(self, path):
        pts = []
        for u, v in zip(path, path[1:]):
            pts.extend(self.edge_pts(u, v))
        return dedupe(pts)

    def route_edges(self, path):
        return {(u, v) if u < v else (v, u) for u, v in zip(path, path[1:])}

    def connected(self, names, banned=frozenset()):
        names = list(names)
        if not names:
            return True
        d = self.dijkstra(names[0], banned)
        return all(n in d for n in names)


# --- the motion model -------------------------------------------------------

def sample_route(pts, dt=DT, horizon=None):
    """Positions and headings of a car driving pts at SPEED, one per dt; after the end it stays."""
    segs = []
    acc = 0.0
    for a, b in zip(pts, pts[1:]):
        l = dist(a, b)
        if l > 1e-6:
            segs.append((acc, l, a, b))
            acc += l
    total = acc
    n = int(math.ceil((total / SPEED) / dt)) + 1
    if horizon is not None:
        n = max(n, horizon)
    out = []
    k = 0
    for i in range(n):
        s = min(i * dt * SPEED, total)
        while k < len(segs) - 1 and s > segs[k][0] + segs[k][1]:
            k += 1
        s0, l, a, b = segs[k]
        f = min(max((s - s0) / l, 0.0), 1.0)
        x, z = a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f
        ang = math.atan2(b[0] - a[0], b[1] - a[1])
        out.append((x, z, ang))
    return out


def obb_overlap(c1, h1, a1, c2, h2, a2):
    """Separating-axis test of two turned rectangles (angle from +z towards +x)."""
    def axes(a):
        return ((math.cos(a), -math.sin(a)), (math.sin(a), math.cos(a)))
    ax1, ax2 = axes(a1), axes(a2)
    d = (c2[0] - c1[0], c2[1] - c1[1])
    for ax in (ax1[0], ax1[1], ax2[0], ax2[1]):
        r1 = h1[0] * abs(ax1[0][0] * ax[0] + ax1[0][1] * ax[1]) + h1[1] * abs(ax1[1][0] * ax[0] + ax1[1][1] * ax[1])
        r2 = h2[0] * abs(ax2[0][0] * ax[0] + ax2[0][1] * ax[1]) + h2[1] * abs(ax2[1][0] * ax[0] + ax2[1][1] * ax[1])
        if abs(d[0] * ax[0] + d[1] * ax[1]) >= r1 + r2:
            return False
    return True


CAR_BOX = (CAR_HALF[0] + MARGIN, CAR_HALF[1] + MARGIN)
CAR_RADIUS = math.hypot(*CAR_BOX)


def tracks_meet(ta, tb):
    n = max(len(ta), len(tb))
    for i in range(n):
        pa = ta[min(i, len(ta) - 1)]
        pb = tb[min(i, len(tb) - 1)]
        if dist(pa, pb) > 2 * CAR_RADIUS:
            continue
        if obb_overlap(pa, CAR_BOX, pa[2], pb, CAR_BOX, pb[2]):
            return True
    return False


def tracks_meet_firmly(ta, tb, spread=6, step=2):
    """The two cars meet however the second is early or late by up to
    `spread` frames: a clash that a slightly different line does not dodge."""
    for shift in range(-spread, spread + 1, step):
        tb2 = tb[-shift:] if shift < 0 else [tb[0]] * shift + tb
        if not tb2 or not tracks_meet(ta, tb2):
            return False
    return True


def track_hits(track, obstacles):
    """obstacles: (centre, half, angle, t_from, t_to) rectangles present during [t_from, t_to]."""
    for i, p in enumerate(track):
        t = i * DT
        for c, h, a, t0, t1 in obstacles:
            if t < t0 or t > t1:
                continue
            if dist(p, c) > CAR_RADIUS + math.hypot(*h):
                continue
            if obb_overlap(p, CAR_BOX, p[2], c, h, a):
                return True
    return False


def segments_cross(p1, p2, q1, q2):
    def orient(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    d1, d2 = orient(q1, q2, p1), orient(q1, q2, p2)
    d3, d4 = orient(p1, p2, q1), orient(p1, p2, q2)
    return d1 * d2 < 0 and d3 * d4 < 0


def routes_cross(a, b):
    for p1, p2 in zip(a, a[1:]):
        for q1, q2 in zip(b, b[1:]):
            if segments_cross(p1, p2, q1, q2):
                return True
    return False


# --- pavement shapes, for scenery and fitting -------------------------------

def seg_distance(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    l2 = ax * ax + az * az
    f = 0.0 if l2 < 1e-9 else max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / l2))
    return dist(p, (a[0] + ax * f, a[1] + az * f))


def rect_distance(p, c, size):
    dx = abs(p[0] - c[0]) - size[0] / 2
    dz = abs(p[1] - c[1]) - size[1] / 2
    if dx <= 0 and dz <= 0:
        return max(dx, dz)
    return math.hypot(max(dx, 0), max(dz, 0))
