#!/usr/bin/env python3
"""Draws the flat item, shop and key-chest icons as PNGs (128x128, RGBA).
Plain shapes with 3x3 supersampling; no image library needed."""
import math, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from pngfile import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'assets')
N = 128
SS = 3

class Canvas:
    def __init__(self):
        self.px = [0.0] * (N * N * 4)

    def shape(self, inside, bbox, rgb, alpha=1.0):
        x0, y0, x1, y1 = [int(v) for v in bbox]
        for y in range(max(0, y0 - 1), min(N, y1 + 2)):
            for x in range(max(0, x0 - 1), min(N, x1 + 2)):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            hits += 1
                if not hits:
                    continue
                a = alpha * hits / (SS * SS)
                i = (y * N + x) * 4
                da = self.px[i + 3]
                out = a + da * (1 - a)
                for c in range(3):
                    self.px[i + c] = (rgb[c] * a + self.px[i + c] * da * (1 - a)) / out if out else 0
                self.px[i + 3] = out

    def circle(self, cx, cy, r, rgb, hole=0.0):
        self.shape(lambda x, y: hole * hole <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                   (cx - r, cy - r, cx + r, cy + r), rgb)

    def ellipse(self, cx, cy, rx, ry, rgb):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, (cx - rx, cy - ry, cx + rx, cy + ry), rgb)

    def rect(self, x0, y0, x1, y1, rgb, r=0.0):
        def inside(x, y):
            dx = max(x0 + r - x, 0, x - (x1 - r))
            dy = max(y0 + r - y, 0, y - (y1 - r))
            return x0 <= x <= x1 and y0 <= y <= y1 and dx * dx + dy * dy <= r * r
        self.shape(inside, (x0, y0, x1, y1), rgb)

    def poly(self, pts, rgb):
        def inside(x, y):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), rgb)

    def save(self, rel):
        write_png(os.path.join(ROOT, rel + '.png'), N, N, 4, bytes(max(0, min(255, round(v * 255))) for v in self.px))

def scaled(pts, cx, cy, s):
    return [(cx + x * s, cy + y * s) for x, y in pts]

DARK_GOLD = (0.80, 0.50, 0.05)
GOLD = (1.0, 0.80, 0.15)
LIGHT_GOLD = (1.0, 0.92, 0.55)

def coin(c, cx, cy, r):
    c.circle(cx, cy, r, DARK_GOLD)
    c.circle(cx, cy, r * 0.84, GOLD)
    c.circle(cx, cy, r * 0.62, DARK_GOLD, hole=r * 0.52)
    c.rect(cx - r * 0.1, cy - r * 0.36, cx + r * 0.1, cy + r * 0.36, DARK_GOLD, r * 0.08)
    c.ellipse(cx - r * 0.38, cy - r * 0.42, r * 0.16, r * 0.1, LIGHT_GOLD)

def star_pts(cx, cy, ro, ri):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts

def draw_coin(c): coin(c, 64, 64, 56)
def draw_coin2(c): coin(c, 48, 72, 42); coin(c, 80, 56, 42)
def draw_coin3(c): coin(c, 40, 80, 36); coin(c, 88, 80, 36); coin(c, 64, 44, 36)
def draw_pile(c):
    for cx, cy in [(28, 98), (64, 98), (100, 98), (46, 66), (82, 66), (64, 34)]:
        coin(c, cx, cy, 26)

def draw_star(c):
    c.poly(star_pts(64, 68, 62, 28), (0.95, 0.55, 0.05))
    c.poly(star_pts(64, 68, 50, 22), (1.0, 0.85, 0.2))
    c.ellipse(50, 50, 8, 5, LIGHT_GOLD)

def draw_key(c):
    c.circle(40, 44, 30, DARK_GOLD, hole=0)
    c.circle(40, 44, 24, GOLD)
    c.circle(40, 44, 11, DARK_GOLD)
    c.poly([(54, 52), (62, 44), (118, 100), (110, 108)], DARK_GOLD)
    c.poly([(57, 51), (61, 47), (114, 100), (110, 104)], GOLD)
    c.poly([(92, 88), (100, 80), (110, 90), (102, 98)], DARK_GOLD)
    c.poly([(78, 74), (86, 66), (94, 74), (86, 82)], DARK_GOLD)

def draw_tips(c):
    c.circle(64, 52, 44, (1.0, 0.72, 0.1))
    c.circle(64, 52, 36, (1.0, 0.9, 0.35))
    c.ellipse(50, 38, 10, 7, (1, 1, 0.85))
    c.rect(44, 86, 84, 100, (0.55, 0.58, 0.65), 5)
    c.rect(48, 102, 80, 114, (0.45, 0.48, 0.55), 5)
    c.rect(56, 114, 72, 122, (0.35, 0.38, 0.45), 4)

def draw_can(c, badge=False):
    c.rect(44, 10, 84, 30, (0.62, 0.08, 0.06), 10)
    c.rect(52, 16, 76, 26, (0, 0, 0), 4)
    c.rect(26, 24, 102, 120, (0.86, 0.16, 0.12), 16)
    c.rect(40, 40, 88, 104, (0.98, 0.72, 0.22), 10)
    c.rect(46, 46, 82, 98, (0.86, 0.16, 0.12), 8)
    c.poly([(84, 22), (98, 4), (110, 10), (98, 28)], (0.35, 0.35, 0.38))
    if badge:
        c.circle(98, 98, 28, (0.2, 0.72, 0.3))
        c.circle(88, 98, 9, (1, 1, 1), hole=4)
        c.circle(108, 98, 9, (1, 1, 1), hole=4)

def draw_helicopter(c):
    body = (0.15, 0.55, 0.95)
    c.rect(8, 16, 120, 24, (0.3, 0.3, 0.35), 4)
    c.rect(60, 22, 68, 40, (0.3, 0.3, 0.35))
    c.rect(70, 58, 122, 70, body, 6)
    c.rect(112, 44, 122, 72, body, 4)
    c.ellipse(52, 68, 44, 30, body)
    c.ellipse(38, 62, 20, 16, (0.75, 0.92, 1.0))
    c.rect(22, 104, 86, 110, (0.3, 0.3, 0.35), 3)
    c.rect(34, 94, 40, 106, (0.3, 0.3, 0.35))
    c.rect(66, 94, 72, 106, (0.3, 0.3, 0.35))

BOLT = [(70, 6), (26, 72), (58, 72), (48, 122), (100, 50), (66, 50), (82, 6)]

def draw_energy(c):
    c.poly(scaled([(x - 64, y - 64) for x, y in BOLT], 64, 64, 1.0), (0.95, 0.45, 0.05))
    c.poly(scaled([(x - 64, y - 64) for x, y in BOLT], 64, 66, 0.8), (1.0, 0.85, 0.15))

def draw_unlimited(c):
    c.circle(64, 64, 60, (0.55, 0.25, 0.85))
    c.circle(64, 64, 52, (0.68, 0.4, 0.95))
    c.poly(scaled([(x - 64, y - 64) for x, y in BOLT], 64, 58, 0.62), (1.0, 0.85, 0.15))
    c.circle(48, 100, 13, (1, 1, 1), hole=6)
    c.circle(80, 100, 13, (1, 1, 1), hole=6)

def draw_blackhole(c):
    c.circle(64, 64, 58, (0.3, 0.1, 0.5))
    c.circle(64, 64, 44, (0.55, 0.2, 0.8), hole=30)
    c.circle(64, 64, 30, (0.05, 0.02, 0.1))

def draw_car(c):
    c.rect(12, 58, 116, 96, (1.0, 0.5, 0.1), 14)
    c.poly([(32, 60), (46, 28), (86, 28), (100, 60)], (1.0, 0.5, 0.1))
    c.poly([(42, 58), (52, 36), (80, 36), (90, 58)], (0.75, 0.92, 1.0))
    for x in (36, 92):
        c.circle(x, 98, 16, (0.15, 0.15, 0.18))
        c.circle(x, 98, 7, (0.7, 0.7, 0.75))

def draw_boost_same(c):
    c.rect(10, 30, 62, 82, (0.2, 0.7, 0.3), 10)
    c.rect(66, 46, 118, 98, (0.2, 0.7, 0.3), 10)
    c.rect(40, 60, 88, 70, (1, 1, 1), 4)

def draw_pack(c):
    c.rect(14, 50, 114, 120, (0.9, 0.2, 0.3), 10)
    c.rect(8, 36, 120, 58, (1.0, 0.3, 0.4), 8)
    c.rect(56, 36, 72, 120, (1.0, 0.85, 0.2))
    c.ellipse(46, 26, 20, 12, (1.0, 0.85, 0.2))
    c.ellipse(82, 26, 20, 12, (1.0, 0.85, 0.2))
    c.circle(64, 34, 9, (0.95, 0.65, 0.1))

def draw_trophy(c):
    c.poly([(24, 12), (104, 12), (96, 58), (64, 78), (32, 58)], DARK_GOLD)
    c.poly([(32, 18), (96, 18), (90, 54), (64, 70), (38, 54)], GOLD)
    c.circle(22, 34, 16, DARK_GOLD, hole=9)
    c.circle(106, 34, 16, DARK_GOLD, hole=9)
    c.rect(56, 74, 72, 98, DARK_GOLD)
    c.rect(34, 96, 94, 118, (0.55, 0.3, 0.1), 6)
    c.poly(star_pts(64, 40, 16, 7), LIGHT_GOLD)

ICONS = {
    'Item/Coin': draw_coin, 'Item/Star': draw_star, 'Item/Key': draw_key, 'Item/Tips': draw_tips,
    'Item/InfiniteGas': lambda c: draw_can(c, True), 'Item/Helicopter': draw_helicopter, 'Item/Energy': draw_energy,
    'Item/UnlimitedEnergy': draw_unlimited, 'Item/BlackHole': draw_blackhole, 'Item/UniversalCar': draw_car,
    'Item/BoostSame': draw_boost_same,
    'Shop/Coin1': draw_coin, 'Shop/Coin2': draw_coin2, 'Shop/Coin3': draw_coin3, 'Shop/CoinPile': draw_pile,
    'Shop/Tips': draw_tips, 'Shop/Helicopter': draw_helicopter, 'Shop/Gas': lambda c: draw_can(c, True),
    'Shop/Pack': draw_pack, 'Shop/Energy': draw_energy, 'Shop/UnlimitedEnergy': draw_unlimited, 'Shop/Key': draw_key,
    'Texture/KeyChestIcon/Coin1': draw_coin, 'Texture/KeyChestIcon/Coin2': draw_coin2,
    'Texture/KeyChestIcon/Coin3': draw_coin3, 'Texture/KeyChestIcon/CoinPile': draw_pile,
    'Texture/KeyChestIcon/Key': draw_key, 'Texture/KeyChestIcon/Tips': draw_tips,
    'Texture/KeyChestIcon/Helicopter': draw_helicopter, 'Texture/KeyChestIcon/InfiniteGas': lambda c: draw_can(c, True),
    'Texture/KeyChestIcon/FirstPrize': draw_trophy,
}

if __name__ == '__main__':
    for rel, fn in ICONS.items():
        c = Canvas()
        fn(c)
        c.save(rel)
