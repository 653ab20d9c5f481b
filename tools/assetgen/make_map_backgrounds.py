#!/usr/bin/env python3
"""Paints the level browser's fallback map pictures, one per background
number: assets/Texture/MapBg/MapBg_<n>.png (270x480, RGB).

  1 meadow  2 forest  3 village  4 rocky  5 park  6 water or chasm

Each is a small board in the game's look (checked grass, grey roads with
white edges, round trees, pines, houses) on the sky colour, drawn with soft
edges and a little brush noise. Stdlib only; the same files on every run.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from pngfile import write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
W, H = 270, 480
SKY_TOP, SKY_BOTTOM = (0.62, 0.84, 0.97), (0.80, 0.92, 0.99)
BOARD = (14, 52, 256, 432)     # x0, y0, x1, y1 of the grass
SOIL = (0.55, 0.42, 0.30)
ROAD, ROAD_EDGE, ROAD_MARK = (0.36, 0.39, 0.46), (0.93, 0.94, 0.96), (0.97, 0.97, 0.97)
SHADOW = (0.10, 0.16, 0.10)


class Canvas:
    def __init__(self):
        self.px = [[0.0, 0.0, 0.0] for _ in range(W * H)]

    def paint(self, sdf, bbox, color, alpha=1.0):
        """Blends `color` where the signed distance sdf(x, y) is below zero,
        with a one-pixel soft edge."""
        x0, y0, x1, y1 = bbox
        for y in range(max(0, int(y0) - 1), min(H, int(y1) + 2)):
            for x in range(max(0, int(x0) - 1), min(W, int(x1) + 2)):
                d = sdf(x + 0.5, y + 0.5)
                cover = 0.5 - d
                if cover <= 0:
                    continue
                a = alpha * min(1.0, cover)
                p = self.px[y * W + x]
                for c in range(3):
                    p[c] += (color[c] - p[c]) * a

    def texture(self, bbox, rng, strength, cell=7):
        """Soft brush noise over a rectangle: value noise on a coarse grid."""
        x0, y0, x1, y1 = bbox
        gw, gh = (x1 - x0) // cell + 2, (y1 - y0) // cell + 2
        grid = [[rng.uniform(-1, 1) for _ in range(gw)] for _ in range(gh)]
        for y in range(y0, y1):
            gy, fy = divmod((y - y0) / cell, 1)
            gy = int(gy)
            for x in range(x0, x1):
                gx, fx = divmod((x - x0) / cell, 1)
                gx = int(gx)
                a = grid[gy][gx] + (grid[gy][gx + 1] - grid[gy][gx]) * fx
                b = grid[gy + 1][gx] + (grid[gy + 1][gx + 1] - grid[gy + 1][gx]) * fx
                v = (a + (b - a) * fy) * strength
                p = self.px[y * W + x]
                for c in range(3):
                    p[c] = min(1.0, max(0.0, p[c] + v))

    def save(self, path):
        write_png(path, W, H, 3, bytes(int(round(min(1.0, max(0.0, v)) * 255)) for p in self.px for v in p))


# Signed distances (negative inside).
def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def ellipse(cx, cy, rx, ry):
    k = min(rx, ry)
    return (lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * k), (cx - rx, cy - ry, cx + rx, cy + ry)


def rrect(x0, y0, x1, y1, r=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d, (x0, y0, x1, y1)


def seg_dist(x, y, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = dx * dx + dy * dy
    t = 0 if L == 0 else max(0.0, min(1.0, ((x - a[0]) * dx + (y - a[1]) * dy) / L))
    return math.hypot(x - a[0] - dx * t, y - a[1] - dy * t)


def stroke(pts, width):
    r = width / 2
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]

    def d(x, y):
        return min(seg_dist(x, y, a, b) for a, b in zip(pts, pts[1:])) - r
    return d, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r)


def polygon(pts):
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]

    def d(x, y):
        inside = False
        best = 1e9
        for a, b in zip(pts, pts[1:] + pts[:1]):
            best = min(best, seg_dist(x, y, a, b))
            if (a[1] > y) != (b[1] > y) and x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]):
                inside = not inside
        return -best if inside else best
    return d, (min(xs), min(ys), max(xs), max(ys))


def smooth(pts, steps=8):
    """A rounder road: Catmull-Rom through the points."""
    out = []
    P = [pts[0]] + pts + [pts[-1]]
    for i in range(1, len(P) - 2):
        p0, p1, p2, p3 = P[i - 1], P[i], P[i + 1], P[i + 2]
        for s in range(steps):
            t = s / steps
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t * t +
                                    (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t ** 3) for k in range(2)))
    out.append(pts[-1])
    return out


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


class Painter:
    def __init__(self, theme, seed):
        self.c = Canvas()
        self.rng = random.Random(seed)
        self.theme = theme
        self.objects = []   # (y, draw) so nearer things cover farther ones

    def ground(self, light, dark):
        c = self.c
        for y in range(H):
            col = mix(SKY_TOP, SKY_BOTTOM, y / H)
            for x in range(W):
                c.px[y * W + x] = list(col)
        x0, y0, x1, y1 = BOARD
        c.paint(*rrect(x0, y0 + 10, x1, y1 + 14, 6), SOIL)
        c.paint(*rrect(x0, y0, x1, y1, 6), light)
        tile = 30
        for ty in range(y0, y1, tile):
            for tx in range(x0, x1, tile):
                if ((tx - x0) // tile + (ty - y0) // tile) % 2:
                    c.paint(*rrect(tx, ty, min(tx + tile, x1), min(ty + tile, y1)), dark, 0.55)
        c.texture((x0, y0, x1, y1), self.rng, 0.035)

    def road(self, pts, width=30, dashes=True):
        """A road that runs off the board is cut at its edge."""
        c = self.c
        board = rrect(*BOARD, 6)[0]

        def clipped(shape):
            d, box = shape
            return (lambda x, y: max(d(x, y), board(x, y))), box
        c.paint(*clipped(stroke(pts, width + 6)), ROAD_EDGE)
        c.paint(*clipped(stroke(pts, width)), ROAD)
        if dashes:
            # Dashes along the centre line.
            run = 0.0
            for a, b in zip(pts, pts[1:]):
                L = math.hypot(b[0] - a[0], b[1] - a[1])
                s = 0.0
                while s < L:
                    on = (run + s) % 18 < 9
                    t0, t1 = s / L, min(L, s + 3) / L
                    if on:
                        p = (a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0)
                        q = (a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1)
                        c.paint(*clipped(stroke([p, q], 2.2)), ROAD_MARK, 0.9)
                    s += 3
                run += L

    def later(self, y, fn):
        self.objects.append((y, len(self.objects), fn))

    def flush(self):
        for _, _, fn in sorted(self.objects):
            fn()
        self.objects = []

    # Scenery, drawn from above with a light from the upper left.
    def tree(self, x, y, r=11, leaf=(0.30, 0.62, 0.25)):
        def draw():
            c = self.c
            c.paint(*ellipse(x + 4, y + 5, r * 1.05, r * 0.8), SHADOW, 0.28)
            c.paint(*circle(x, y, r), mix(leaf, (0, 0, 0), 0.22))
            c.paint(*circle(x - r * 0.15, y - r * 0.15, r * 0.85), leaf)
            c.paint(*circle(x - r * 0.35, y - r * 0.4, r * 0.38), mix(leaf, (1, 1, 0.8), 0.3), 0.8)
        self.later(y, draw)

    def pine(self, x, y, s=13, leaf=(0.16, 0.45, 0.25)):
        def draw():
            c = self.c
            c.paint(*ellipse(x + 4, y + s * 0.75, s * 0.8, s * 0.35), SHADOW, 0.3)
            c.paint(*rrect(x - 2, y + s * 0.3, x + 2, y + s * 0.85), (0.45, 0.30, 0.18))
            for k, (w, top, bottom) in enumerate(((1.0, -0.2, 0.55), (0.78, -0.65, 0.2), (0.55, -1.05, -0.2))):
                tone = mix(leaf, (0.6, 0.9, 0.5), 0.12 * k)
                c.paint(*polygon([(x, y + top * s), (x + w * s * 0.75, y + bottom * s), (x - w * s * 0.75, y + bottom * s)]),
                        tone)
                c.paint(*polygon([(x, y + top * s), (x - w * s * 0.75, y + bottom * s), (x - w * s * 0.1, y + bottom * s)]),
                        mix(tone, (1, 1, 1), 0.15), 0.8)
        self.later(y + s * 0.5, draw)

    def bush(self, x, y, r=6, leaf=(0.36, 0.66, 0.30)):
        def draw():
            c = self.c
            c.paint(*ellipse(x + 3, y + 3, r * 1.6, r * 0.8), SHADOW, 0.25)
            for dx, dy, k in ((-r * 0.6, 0.2 * r, 0.8), (r * 0.6, 0.2 * r, 0.8), (0, -0.2 * r, 1.0)):
                c.paint(*circle(x + dx, y + dy, r * k), mix(leaf, (0, 0, 0), 0.1))
                c.paint(*circle(x + dx - 1, y + dy - 1.2, r * k * 0.7), leaf)
        self.later(y, draw)

    def rock(self, x, y, r=8, tone=(0.62, 0.62, 0.64)):
        def draw():
            c = self.c
            c.paint(*ellipse(x + 3, y + 4, r * 1.1, r * 0.6), SHADOW, 0.3)
            pts = [(x + math.cos(a) * r * (0.8 + 0.25 * math.sin(a * 3 + x)), y + math.sin(a) * r * 0.75)
                   for a in [i * math.pi / 4 for i in range(8)]]
            c.paint(*polygon(pts), mix(tone, (0, 0, 0), 0.2))
            c.paint(*polygon([(px - 1.2 - (px - x) * 0.2, py - 1.5 - (py - y) * 0.25) for px, py in pts]), tone)
            c.paint(*circle(x - r * 0.3, y - r * 0.3, r * 0.28), (1, 1, 1), 0.25)
        self.later(y, draw)

    def flowers(self, x, y):
        def draw():
            for k in range(6):
                a = k * 2.4 + x
                fx, fy = x + math.cos(a) * 6, y + math.sin(a) * 4
                col = [(0.97, 0.42, 0.50), (0.99, 0.86, 0.30), (0.98, 0.98, 0.98), (0.70, 0.50, 0.95)][k % 4]
                self.c.paint(*circle(fx, fy, 2.1), col)
                self.c.paint(*circle(fx, fy, 0.8), (0.98, 0.80, 0.25))
        self.later(y - 20, draw)

    def house(self, x, y, roof=(0.84, 0.32, 0.28), wall=(0.96, 0.92, 0.84)):
        def draw():
            c = self.c
            c.paint(*rrect(x - 13, y - 7, x + 19, y + 17, 2), SHADOW, 0.3)
            c.paint(*rrect(x - 15, y - 10, x + 15, y + 12, 2), wall)
            c.paint(*polygon([(x - 17, y - 4), (x, y - 17), (x + 17, y - 4), (x + 17, y + 2), (x - 17, y + 2)]),
                    mix(roof, (0, 0, 0), 0.18))
            c.paint(*polygon([(x - 17, y - 4), (x, y - 17), (x, y + 2), (x - 17, y + 2)]), roof)
            c.paint(*rrect(x - 4, y + 4, x + 3, y + 12, 1), (0.45, 0.30, 0.22))
            c.paint(*rrect(x + 7, y + 4, x + 12, y + 9, 1), (0.55, 0.78, 0.95))
        self.later(y, draw)

    def lamp(self, x, y):
        def draw():
            self.c.paint(*stroke([(x + 2, y + 2), (x + 9, y + 6)], 3), SHADOW, 0.25)
            self.c.paint(*circle(x, y, 3.2), (0.28, 0.30, 0.36))
            self.c.paint(*circle(x - 0.6, y - 0.8, 1.8), (1.0, 0.93, 0.62))
        self.later(y, draw)

    def scatter(self, makers, count, clear):
        """Puts `count` scenery items on the grass, clear of `clear` (sdf list)."""
        x0, y0, x1, y1 = BOARD
        placed = []
        tries = 0
        while len(placed) < count and tries < 2000:
            tries += 1
            x, y = self.rng.uniform(x0 + 12, x1 - 12), self.rng.uniform(y0 + 14, y1 - 12)
            if any(d(x, y) < 16 for d in clear):
                continue
            if any(math.hypot(x - px, y - py) < 22 for px, py in placed):
                continue
            placed.append((x, y))
            self.rng.choice(makers)(x, y)


def meadow(p):
    p.ground((0.55, 0.80, 0.36), (0.47, 0.72, 0.30))
    pts = smooth([(135, 40), (150, 130), (100, 220), (120, 320), (175, 380), (160, 445)])
    p.road(pts)
    clear = [stroke(pts, 30)[0]]
    p.scatter([p.tree, p.tree, p.flowers, p.flowers, p.bush, lambda x, y: p.rock(x, y, 6)], 22, clear)
    p.flush()


def forest(p):
    p.ground((0.42, 0.68, 0.32), (0.36, 0.61, 0.28))
    a = [(85, 40), (85, 445)]
    b = smooth([(85, 250), (140, 265), (190, 230), (200, 170), (256, 150)])
    p.road(a)
    p.road(b)
    clear = [stroke(a, 30)[0], stroke(b, 30)[0]]
    p.scatter([p.pine, p.pine, p.pine, lambda x, y: p.pine(x, y, 10), p.tree, lambda x, y: p.rock(x, y, 6), p.bush],
              30, clear)
    p.flush()


def village(p):
    p.ground((0.56, 0.79, 0.38), (0.49, 0.72, 0.33))
    roads = [[(135, 40), (135, 445)], [(14, 170), (256, 170)], [(14, 330), (256, 330)]]
    for r in roads:
        p.road(r)
    clear = [stroke(r, 30)[0] for r in roads]
    roofs = [(0.84, 0.32, 0.28), (0.30, 0.50, 0.80), (0.93, 0.70, 0.25), (0.60, 0.35, 0.25)]
    for i, (x, y) in enumerate([(70, 110), (200, 105), (65, 250), (205, 255), (75, 395), (200, 400)]):
        p.house(x, y, roofs[i % len(roofs)])
    for x, y in [(112, 150), (158, 190), (112, 310), (158, 350), (112, 70), (158, 420)]:
        p.lamp(x, y)
    clear += [circle(x, y, 26)[0] for x, y in [(70, 110), (200, 105), (65, 250), (205, 255), (75, 395), (200, 400)]]
    p.scatter([p.tree, p.bush, p.flowers], 12, clear)
    p.flush()


def rocky(p):
    p.ground((0.70, 0.72, 0.46), (0.64, 0.66, 0.42))
    p.c.texture(BOARD, p.rng, 0.04, cell=13)
    pts = [(40, 445), (40, 360), (220, 360), (220, 250), (50, 250), (50, 140), (215, 140), (215, 40)]
    p.road(pts, 28)
    clear = [stroke(pts, 28)[0]]
    p.scatter([p.rock, p.rock, lambda x, y: p.rock(x, y, 12), lambda x, y: p.pine(x, y, 11), p.bush], 20, clear)
    p.flush()


def park(p):
    p.ground((0.52, 0.82, 0.40), (0.45, 0.75, 0.35))
    ring = [(135 + math.cos(a) * 62, 245 + math.sin(a) * 62) for a in [i * math.pi / 24 for i in range(49)]]
    p.road(ring, 26, dashes=False)
    spokes = [[(135, 40), (135, 183)], [(135, 307), (135, 445)], [(14, 245), (73, 245)], [(197, 245), (256, 245)]]
    for s in spokes:
        p.road(s, 26)
    p.c.paint(*circle(135, 245, 36), (0.45, 0.78, 0.34))
    p.c.paint(*circle(135, 245, 14), (0.85, 0.86, 0.88))
    p.c.paint(*circle(135, 245, 10), (0.45, 0.72, 0.92))
    p.c.paint(*circle(132, 242, 4), (0.85, 0.95, 1.0), 0.7)
    p.flowers(120, 225)
    p.flowers(152, 268)
    clear = [stroke(ring, 26)[0]] + [stroke(s, 26)[0] for s in spokes]
    p.scatter([p.tree, p.bush, p.bush, p.flowers, p.lamp], 22, clear)
    p.flush()


def water(p):
    p.ground((0.54, 0.80, 0.38), (0.47, 0.73, 0.32))
    x0, _, x1, _ = BOARD
    bank = [(x0, 205), (70, 195), (140, 212), (200, 198), (x1, 206)]
    low = [(x, y + 62) for x, y in reversed(bank)]
    p.c.paint(*polygon([(x, y - 4) for x, y in bank] + [(x, y + 4) for x, y in low]), (0.80, 0.72, 0.50))
    p.c.paint(*polygon(bank + low), (0.25, 0.55, 0.85))
    p.c.texture((x0, 195, x1, 272), p.rng, 0.03, cell=5)
    for k in range(9):
        y = 212 + k * 6
        x = 30 + (k * 53) % 200
        p.c.paint(*stroke([(x, y), (x + 16, y)], 1.6), (0.85, 0.94, 1.0), 0.6)
    a = [(95, 40), (95, 445)]
    b = [(195, 40), (195, 160), (95, 160)]
    p.road(a)
    p.road(b)
    # The bridge: planks and rails over the water.
    p.c.paint(*rrect(76, 190, 114, 276, 3), (0.52, 0.36, 0.22))
    p.c.paint(*rrect(80, 190, 110, 276, 2), (0.74, 0.56, 0.36))
    for y in range(192, 276, 6):
        p.c.paint(*stroke([(81, y), (109, y)], 1.0), (0.55, 0.40, 0.26), 0.7)
    clear = [stroke(a, 40)[0], stroke(b, 30)[0], polygon(bank + low)[0]]
    p.scatter([p.tree, p.pine, p.bush, p.flowers], 20, clear)
    p.flush()


THEMES = [("meadow", meadow), ("forest", forest), ("village", village), ("rocky", rocky), ("park", park),
          ("water", water)]


def main():
    for n, (name, paint) in enumerate(THEMES, start=1):
        p = Painter(name, 4000 + n)
        paint(p)
        path = os.path.join(ROOT, "Texture", "MapBg", f"MapBg_{n}.png")
        p.c.save(path)
        print(f"{path}: {name}")


if __name__ == "__main__":
    main()
