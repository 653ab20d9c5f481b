#!/usr/bin/env python3
"""Writes the key chest and the lucky wheel: their pictures (chests, keys,
first prizes, the wheel and its pointer), their dialog layouts and the interface effects they play.

Run from anywhere; the files are committed. Deterministic output."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
sys.path.insert(0, os.path.join(HERE, '..', 'content'))
from pngfile import write_png  # noqa: E402
import make_icons  # noqa: E402

ROOT = os.path.join(HERE, '..', '..', 'assets')
SS = 3

# ------------------------------------------------------------------ drawing


class Canvas:
    """RGBA picture of w x h drawn from filled shapes with 3x3 supersampling;
    `scale` maps the drawing's own units onto pixels."""

    def __init__(self, w, h, scale=1.0):
        self.w, self.h, self.s = w, h, scale
        self.px = [0.0] * (w * h * 4)

    def shape(self, inside, bbox, rgb, alpha=1.0):
        s = self.s
        x0, y0, x1, y1 = [int(v * s) for v in bbox]
        for y in range(max(0, y0 - 1), min(self.h, y1 + 2)):
            for x in range(max(0, x0 - 1), min(self.w, x1 + 2)):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside((x + (sx + 0.5) / SS) / s, (y + (sy + 0.5) / SS) / s):
                            hits += 1
                if not hits:
                    continue
                a = alpha * hits / (SS * SS)
                i = (y * self.w + x) * 4
                da = self.px[i + 3]
                out = a + da * (1 - a)
                for c in range(3):
                    self.px[i + c] = (rgb[c] * a + self.px[i + c] * da * (1 - a)) / out if out else 0
                self.px[i + 3] = out

    def circle(self, cx, cy, r, rgb, hole=0.0, alpha=1.0):
        self.shape(lambda x, y: hole * hole <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                   (cx - r, cy - r, cx + r, cy + r), rgb, alpha)

    def ellipse(self, cx, cy, rx, ry, rgb, alpha=1.0):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
                   (cx - rx, cy - ry, cx + rx, cy + ry), rgb, alpha)

    def rect(self, x0, y0, x1, y1, rgb, r=0.0, alpha=1.0):
        def inside(x, y):
            dx = max(x0 + r - x, 0, x - (x1 - r))
            dy = max(y0 + r - y, 0, y - (y1 - r))
            return x0 <= x <= x1 and y0 <= y <= y1 and dx * dx + dy * dy <= r * r
        self.shape(inside, (x0, y0, x1, y1), rgb, alpha)

    def poly(self, pts, rgb, alpha=1.0):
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
        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), rgb, alpha)

    def save(self, rel):
        write_png(os.path.join(ROOT, rel + '.png'), self.w, self.h, 4,
                  bytes(max(0, min(255, round(v * 255))) for v in self.px))


WOOD = (0.62, 0.36, 0.16)
WOOD_DARK = (0.42, 0.22, 0.08)
WOOD_LIGHT = (0.75, 0.48, 0.24)
GOLD = (1.0, 0.80, 0.15)
GOLD_DARK = (0.80, 0.50, 0.05)
GOLD_LIGHT = (1.0, 0.93, 0.55)


def chest_closed():
    c = Canvas(200, 180)
    c.ellipse(100, 168, 88, 10, (0, 0, 0), 0.25)
    # body
    c.rect(14, 72, 186, 164, WOOD_DARK, 14)
    c.rect(20, 78, 180, 158, WOOD, 10)
    for y in (100, 128):
        c.rect(22, y, 178, y + 3, WOOD_DARK)
    # lid
    c.rect(10, 22, 190, 80, WOOD_DARK, 26)
    c.rect(16, 28, 184, 76, WOOD_LIGHT, 22)
    c.rect(24, 34, 176, 44, (0.85, 0.6, 0.34), 6)
    # bands
    for x in (36, 148):
        c.rect(x, 24, x + 16, 164, GOLD_DARK, 4)
        c.rect(x + 3, 26, x + 13, 162, GOLD, 3)
    c.rect(10, 70, 190, 84, GOLD_DARK, 5)
    c.rect(12, 72, 188, 81, GOLD, 4)
    # lock
    c.rect(82, 62, 118, 110, GOLD_DARK, 8)
    c.rect(86, 66, 114, 106, GOLD, 6)
    c.circle(100, 82, 6, WOOD_DARK)
    c.poly([(97, 84), (103, 84), (105, 98), (95, 98)], WOOD_DARK)
    c.ellipse(92, 70, 5, 3, GOLD_LIGHT)
    c.save('Texture/KeyChest/ChestClosed')


def chest_open():
    c = Canvas(200, 180)
    c.ellipse(100, 168, 88, 10, (0, 0, 0), 0.25)
    # glow from inside
    for r, a in ((96, 0.18), (76, 0.25), (56, 0.35)):
        c.ellipse(100, 70, r, r * 0.7, GOLD_LIGHT, a)
    # lid thrown back
    c.rect(16, 4, 184, 40, WOOD_DARK, 16)
    c.rect(22, 8, 178, 36, WOOD_LIGHT, 12)
    for x in (36, 148):
        c.rect(x, 4, x + 16, 40, GOLD_DARK, 4)
    # inside
    c.rect(18, 64, 182, 88, (0.25, 0.12, 0.04), 8)
    # body
    c.rect(14, 80, 186, 164, WOOD_DARK, 14)
    c.rect(20, 86, 180, 158, WOOD, 10)
    for y in (108, 134):
        c.rect(22, y, 178, y + 3, WOOD_DARK)
    for x in (36, 148):
        c.rect(x, 80, x + 16, 164, GOLD_DARK, 4)
        c.rect(x + 3, 82, x + 13, 162, GOLD, 3)
    c.rect(10, 78, 190, 92, GOLD_DARK, 5)
    c.rect(12, 80, 188, 89, GOLD, 4)
    c.save('Texture/KeyChest/ChestOpen')


def key(rel, body, dark, light):
    c = Canvas(110, 110, 110 / 128)
    c.circle(40, 44, 30, dark)
    c.circle(40, 44, 24, body)
    c.circle(40, 44, 11, dark)
    c.poly([(54, 52), (62, 44), (118, 100), (110, 108)], dark)
    c.poly([(57, 51), (61, 47), (114, 100), (110, 104)], body)
    c.poly([(92, 88), (100, 80), (110, 90), (102, 98)], dark)
    c.poly([(78, 74), (86, 66), (94, 74), (86, 82)], dark)
    c.ellipse(30, 30, 7, 4, light)
    c.save(rel)


class Scaled(Canvas):
    """A 128-unit icon of the item set drawn at another size."""

    def __init__(self, n):
        super().__init__(n, n, n / 128)


def first_prizes():
    n = 200
    for rel, draw in (('Texture/FirstPrize/ImgTurntableHelicopter', make_icons.draw_helicopter),
                      ('Texture/FirstPrize/ImgTurntablelamp', make_icons.draw_tips),
                      ('Texture/FirstPrize/ImgTurntableOilTank', lambda c: make_icons.draw_can(c, True))):
        c = Scaled(n)
        draw(c)
        c.save(rel)


# ---------------------------------------------------- car icons from models



# -------------------------------------------------------------- the wheel

def SLOT_ANGLE(i):
    return 22.5 - 45 * i


SLICE = [(1.0, 0.78, 0.2), (0.22, 0.56, 0.95), (0.95, 0.36, 0.32), (0.3, 0.76, 0.42)]


def wheel():
    n = 512
    c = Canvas(n, n)
    cx = cy = n / 2
    c.circle(cx, cy + 8, 252, (0, 0, 0), alpha=0.25)
    c.circle(cx, cy, 252, (0.55, 0.18, 0.12))
    c.circle(cx, cy, 236, (0.98, 0.86, 0.4))
    # Eight slices centred where the slots sit (slot i at 22.5 - 45 i
    # degrees), so the stop angle 45 i + 67.5 brings slot i to the top.
    for i in range(8):
        a0 = math.radians(SLOT_ANGLE(i) - 22.5)
        a1 = math.radians(SLOT_ANGLE(i) + 22.5)
        pts = [(cx, cy)]
        for k in range(13):
            a = a0 + (a1 - a0) * k / 12
            pts.append((cx + 224 * math.cos(a), cy - 224 * math.sin(a)))
        c.poly(pts, SLICE[i % 4])
    for i in range(8):
        a = math.radians(45 * i)
        c.poly([(cx + 4 * math.sin(a), cy + 4 * math.cos(a)),
                (cx + 224 * math.cos(a) + 4 * math.sin(a), cy - 224 * math.sin(a) + 4 * math.cos(a)),
                (cx + 224 * math.cos(a) - 4 * math.sin(a), cy - 224 * math.sin(a) - 4 * math.cos(a)),
                (cx - 4 * math.sin(a), cy - 4 * math.cos(a))], (1, 1, 1))
    for i in range(16):
        a = math.radians(11.25 + 22.5 * i)
        c.circle(cx + 244 * math.cos(a), cy - 244 * math.sin(a), 7, (1, 1, 0.85) if i % 2 else (1, 0.6, 0.2))
    c.save('Texture/Turntable/Wheel')


def pointer():
    c = Canvas(120, 150)
    c.poly([(60, 146), (18, 52), (102, 52)], (0.55, 0.1, 0.08))
    c.poly([(60, 134), (26, 56), (94, 56)], (0.95, 0.25, 0.2))
    c.circle(60, 52, 46, (0.55, 0.1, 0.08))
    c.circle(60, 52, 40, (0.95, 0.25, 0.2))
    c.circle(60, 52, 18, (1, 0.85, 0.3))
    c.ellipse(44, 34, 10, 6, (1, 0.7, 0.65))
    c.save('Texture/Turntable/Pointer')


def hub():
    c = Canvas(140, 140)
    c.circle(70, 70, 68, (0.55, 0.18, 0.12))
    c.circle(70, 70, 60, GOLD)
    c.circle(70, 70, 44, GOLD_DARK, hole=36)
    c.poly(make_icons.star_pts(70, 72, 30, 13), GOLD_LIGHT)
    c.save('Texture/Turntable/Hub')


def spark():
    c = Canvas(64, 64)
    c.circle(32, 32, 30, GOLD_LIGHT, alpha=0.3)
    c.poly(make_icons.star_pts(32, 33, 30, 9), (1, 0.95, 0.6))
    c.circle(32, 32, 8, (1, 1, 1))
    c.save('Texture/KeyChest/Spark')


def rays():
    n = 480
    c = Canvas(n, n)
    for i in range(12):
        a0 = math.radians(30 * i - 6)
        a1 = math.radians(30 * i + 6)
        c.poly([(n / 2, n / 2), (n / 2 + 240 * math.cos(a0), n / 2 + 240 * math.sin(a0)),
                (n / 2 + 240 * math.cos(a1), n / 2 + 240 * math.sin(a1))], GOLD_LIGHT, 0.35)
    c.save('Texture/KeyChest/Rays')


def pictures():
    chest_closed()
    chest_open()
    key('Texture/KeyChest/KeyYellow', GOLD, GOLD_DARK, GOLD_LIGHT)
    key('Texture/KeyChest/KeyBlack', (0.3, 0.3, 0.36), (0.18, 0.18, 0.22), (0.42, 0.42, 0.48))
    first_prizes()
    wheel()
    pointer()
    hub()
    spark()
    rays()


# ------------------------------------------------------------------ layouts

NAVY = [0.16, 0.2, 0.33, 1]
NAVY_DARK = [0.1, 0.13, 0.22, 1]
WHITE = [1, 1, 1, 1]
GREEN = [0.3, 0.78, 0.3, 1]
GREEN_DARK = [0.16, 0.5, 0.16, 1]
ORANGE = [1, 0.6, 0.1, 1]
ORANGE_DARK = [0.62, 0.32, 0.02, 1]
PURPLE = [0.36, 0.2, 0.62, 1]
PURPLE_DARK = [0.22, 0.1, 0.42, 1]
CREAM = [0.98, 0.95, 0.88, 1]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def image(color=WHITE, shape=None, radius=None, sprite=None, ray=False, outline=None, **extra):
    c = {"type": "Image", "color": list(color), "raycastTarget": ray}
    if shape:
        c["shape"] = shape
    if radius is not None:
        c["cornerRadius"] = radius
    if outline is not None:
        c["outlineWidth"] = outline
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def text(value, size, color=WHITE, outline=0, outline_color=NAVY_DARK, align=None, bold=True, **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "bold": bold, "color": list(color)}
    if outline:
        c["outlineWidth"] = outline
        c["outlineColor"] = list(outline_color)
    if align:
        c["alignment"] = align
    c.update(extra)
    return c


def node(name, *components, children=None, active=None, rotation=None):
    n = {"name": name}
    if rotation is not None:
        n["rotation"] = list(rotation)
    if active is not None:
        n["active"] = active
    n["components"] = list(components)
    if children:
        n["children"] = children
    return n


def button(name, pos, size, face, lip, label, label_size=64, icon=None, group=False, active=None, video=False):
    kids = [node("Lip", rect(pos=(0, -12), size=size), image(lip, "roundedRectangle", size[1] / 2.4)),
            node("Face", rect(size=size), image(face, "roundedRectangle", size[1] / 2.4, ray=True)),
            node("Shine", rect((0.5, 1), pos=(0, -20), size=(size[0] - 70, 26)),
                 image([1, 1, 1, 0.22], "roundedRectangle", 13))]
    label_x = 0
    if icon:
        kids.append(node("Icon", rect(pos=(-size[0] / 2 + 80, 0), size=(84, 84)), image(sprite=icon)))
        label_x = 40
    kids.append(node("Label", rect(pos=(label_x, 0), size=(size[0] - 40, size[1])),
                     text(label, label_size, outline=5, outline_color=lip)))
    if video:
        kids.append(node("AdBadge", rect((1, 1), pos=(-30, -10), size=(110, 64)),
                         image([0.95, 0.25, 0.2, 1], "roundedRectangle", 24),
                         children=[node("Label", rect(size=(110, 64)), text("\u25b6 AD", 34))]))
    comps = [rect(pos=pos, size=size), {"type": "Button", "pressScale": 0.93}]
    if group:
        comps.append({"type": "CanvasGroup"})
    return node(name, *comps, children=kids, active=active)


def text_button(name, pos, label, active=None, group=False):
    comps = [rect(pos=pos, size=(420, 90)), image([0, 0, 0, 0], ray=True), {"type": "Button", "pressScale": 0.93}]
    if group:
        comps.append({"type": "CanvasGroup"})
    return node(name, *comps, children=[
        node("Label", rect(size=(420, 90)), text(label, 46, [1, 1, 1, 0.85], outline=3))], active=active)


def canvas(name, component, sort=65):
    return [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "sortOrder": sort},
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, component]


def ribbon(label, y):
    return node("Title", rect((0.5, 1), pos=(0, y), size=(760, 150)), children=[
        node("TailL", rect(pos=(-350, -22), size=(140, 100)), image(PURPLE_DARK, "roundedRectangle", 20)),
        node("TailR", rect(pos=(350, -22), size=(140, 100)), image(PURPLE_DARK, "roundedRectangle", 20)),
        node("Band", rect(size=(720, 130)), image(PURPLE, "roundedRectangle", 40)),
        node("Edge", rect(size=(720, 130)), image([1, 1, 1, 0.6], "roundedRectangle", 40, outline=6)),
        node("Label", rect(size=(700, 130)), text(label, 84, outline=7, outline_color=PURPLE_DARK)),
    ])


def coin_pill(name_text, pos, anchor=(0, 1)):
    return node("CoinPill", rect(anchor, pos=pos, size=(300, 96)), image([0.1, 0.13, 0.22, 0.8], "roundedRectangle", 48),
                children=[node("Coin", rect(pos=(-110, 0), size=(92, 92)), image(sprite="Item/Coin")),
                          node(name_text, rect(pos=(20, 0), size=(180, 90)),
                               text("0", 54, outline=4, outline_color=NAVY_DARK, align="middleLeft"))])


def chest(i, pos):
    return node("Chest%d" % i, rect(pos=pos, size=(250, 230)), {"type": "KeyChestItem"}, children=[
        node("ImgOpen", rect(size=(220, 198)), image(sprite="Texture/KeyChest/ChestOpen"), active=False),
        node("ImgChest", rect(size=(220, 198)), image(sprite="Texture/KeyChest/ChestClosed", ray=True),
             {"type": "Button", "pressScale": 0.92}),
        node("Icon", rect(pos=(0, 34), size=(128, 128)), image(), active=False),
        node("Number", rect(pos=(0, -70), size=(240, 80)),
             text("", 52, outline=5, outline_color=[0.45, 0.22, 0.02, 1]), active=False),
    ])


def key_chest_dialog():
    chests = []
    for r in range(3):
        for col in range(3):
            chests.append(chest(r * 3 + col, ((col - 1) * 300, (1 - r) * 250)))
    keys = [node("Key%d" % i, rect(pos=((i - 1) * 140, 0), size=(110, 110)),
                 image(sprite="Texture/KeyChest/KeyYellow")) for i in range(3)]
    keys.append(node("TextKeyMore", rect(pos=(250, 0), size=(120, 90)), text("+0", 54, outline=4), active=False))
    keys.append(node("Hint", rect(pos=(0, -100), size=(900, 70)),
                     text("Each key opens one chest!", 40, [1, 1, 1, 0.8], bold=False)))
    first = node("FirstPrize", rect((0.5, 1), pos=(0, -470), size=(300, 300)), children=[
        node("Rays", rect(size=(520, 520)), image(sprite="Texture/KeyChest/Rays")),
        node("Frame", rect(size=(280, 280)), image([1, 0.86, 0.35, 1], "circle")),
        node("Inner", rect(size=(248, 248)), image([1, 0.97, 0.85, 1], "circle")),
        node("FPIcon", rect(size=(200, 200)), image()),
    ])
    badge = node("FirstPrizeLabel", rect((0.5, 1), pos=(0, -660), size=(420, 80)),
                 image([0.85, 0.2, 0.2, 1], "roundedRectangle", 40),
                 children=[node("Label", rect(size=(420, 80)), text("FIRST PRIZE", 48, outline=4,
                                                                     outline_color=[0.5, 0.08, 0.05, 1]))])
    board = node("Board", rect(pos=(0, -120), size=(960, 800)), children=[
        node("Back", rect(size=(960, 800)), image([0.08, 0.1, 0.2, 0.55], "roundedRectangle", 50)),
        node("Chests", rect(size=(960, 800)), children=chests),
        node("AnimFx", rect(size=(300, 300)), image([1, 0.95, 0.6, 0.75], "circle"), active=False),
    ])
    safe = node("SafeArea", stretch(), {"type": "SafeArea"}, children=[
        ribbon("KEY CHEST", -110),
        coin_pill("TextCoin", (190, -270)),
        first, badge, board,
        node("Keys", rect((0.5, 0), pos=(0, 400), size=(600, 130)), children=keys),
        button("BtnAds", (0, 290), (600, 170), GREEN, GREEN_DARK, "+1 KEY", 66, icon="Texture/KeyChest/KeyYellow",
               active=False, video=True),
        text_button("BtnClose", (0, 150), "NO, THANKS", active=False),
        button("BtnContinue", (0, 230), (600, 170), GREEN, GREEN_DARK, "CONTINUE", 70, active=False),
    ])
    for b in safe["children"][-3:]:
        b["components"][0]["anchorMin"] = [0.5, 0]
        b["components"][0]["anchorMax"] = [0.5, 0]
    return {"name": "KeyChestDialog", "layer": "UI",
            "components": canvas("KeyChestDialog", {"type": "KeyChestDialog"}) + [{"type": "KeyChest"}],
            "children": [node("Mask", stretch(), image([0.04, 0.06, 0.16, 0.9], ray=True)), safe]}


def burst(name, sprite, count, size, distance, lifetime, spin=0):
    kids = []
    for i in range(count):
        a = 2 * math.pi * i / count + 0.3 * (i % 2)
        kids.append(node("P%d" % i, rect(pos=(round(12 * math.cos(a), 2), round(12 * math.sin(a), 2)),
                                         size=(size, size)), image(sprite=sprite)))
    return {"name": name, "layer": "UI",
            "components": [rect(size=(10, 10)),
                           {"type": "UiBurst", "distance": distance, "lifetime": lifetime, "spin": spin,
                            "destroyOnEnd": False}],
            "children": kids}


def write_json(rel, data):
    path = os.path.join(ROOT, rel + '.prefab.json')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')


def wheel_slot(i):
    """Slot i at 22.5 - 45 i degrees, its picture upright towards the rim."""
    a = SLOT_ANGLE(i)
    r = 250
    pos = (round(r * math.cos(math.radians(a)), 2), round(r * math.sin(math.radians(a)), 2))
    return node("Slot%d" % i, rect(pos=pos, size=(200, 220)), {"type": "TurntableRewardUI"},
                rotation=(0, 0, a - 90), children=[
        node("Prop", rect(pos=(0, 20), size=(150, 150)), children=[
            node("ImageReward", rect(size=(128, 128)), image())]),
        node("GameKey", rect(pos=(0, 20), size=(130, 130)), children=[
            node("Key", rect(size=(130, 130)), image(sprite="Texture/KeyChest/KeyYellow"))]),
        node("Oil", rect(pos=(0, 30), size=(120, 120)), children=[
            node("Can", rect(size=(120, 120)), image(sprite="Shop/Gas"))]),
        node("TextCount", rect(pos=(0, -70), size=(200, 70)), text("", 46, outline=5, outline_color=NAVY_DARK)),
    ])


def turntable_dialog():
    keys = [node("Key%d" % i, rect(pos=((i - 1) * 130, 0), size=(110, 110)),
                 image(sprite="Texture/KeyChest/KeyYellow")) for i in range(3)]
    wheel_node = node("Wheel", rect(pos=(0, 160), size=(900, 900)), {"type": "TurntableCtrl"}, children=[
        node("RotateNode", rect(size=(860, 860)), image(sprite="Texture/Turntable/Wheel"),
             children=[wheel_slot(i) for i in range(8)]),
        node("Hub", rect(size=(150, 150)), image(sprite="Texture/Turntable/Hub")),
        node("Pointer", rect(pos=(0, 440), size=(110, 140), pivot=(0.5, 0.8)),
             image(sprite="Texture/Turntable/Pointer")),
    ])
    close = node("BtnClose", rect((1, 1), pos=(-90, -270), size=(110, 110)),
                 image([0.88, 0.2, 0.18, 1], "circle", ray=True), {"type": "Button", "pressScale": 0.9},
                 children=[node("Ring", rect(size=(110, 110)), image(WHITE, "circle", outline=7)),
                           node("Label", rect(size=(110, 110)), text("X", 60))])
    safe = node("SafeArea", stretch(), {"type": "SafeArea"}, children=[
        ribbon("LUCKY WHEEL", -110),
        coin_pill("TextGoldCount", (190, -270)),
        node("LevelPill", rect((0.5, 1), pos=(0, -270), size=(300, 96)),
             image([0.1, 0.13, 0.22, 0.8], "roundedRectangle", 48),
             children=[node("TextPassLevel", rect(size=(280, 90)), text("Level 1", 48, outline=4))]),
        node("Glow", rect(pos=(0, 160), size=(1040, 1040)), image(sprite="Texture/KeyChest/Rays", color=[1, 1, 1, 0.6])),
        wheel_node,
        node("NodeEffect", rect(pos=(0, 160), size=(10, 10))),
        node("Keys", rect((0.5, 0), pos=(0, 470), size=(500, 130)), children=keys),
        button("BtnUseKey", (0, 290), (600, 170), GREEN, GREEN_DARK, "SPIN", 76, icon="Texture/KeyChest/KeyYellow",
               group=True),
        button("BtnWatchVideo", (0, 290), (600, 170), ORANGE, ORANGE_DARK, "+1 KEY", 66,
               icon="Texture/KeyChest/KeyYellow", group=True, video=True),
        text_button("BtnThanks", (0, 150), "NO, THANKS", group=True),
        close,
    ])
    for b in safe["children"][-4:-1]:
        b["components"][0]["anchorMin"] = [0.5, 0]
        b["components"][0]["anchorMax"] = [0.5, 0]
    return {"name": "TurntableDialog", "layer": "UI",
            "components": canvas("TurntableDialog", {"type": "TurntableDialog"}),
            "children": [node("Mask", stretch(), image([0.04, 0.06, 0.16, 0.9], ray=True)), safe]}


def layouts():
    write_json('Prefabs/UI/TurntableDialog', turntable_dialog())
    write_json('Prefabs/UI/KeyChestDialog', key_chest_dialog())
    write_json('Effect/Prefabs/KeyChestGold', burst("KeyChestGold", "Item/Coin", 10, 60, 170, 1.4, 200))
    write_json('Effect/Prefabs/TurntableGold', burst("TurntableGold", "Item/Coin", 16, 72, 380, 1.6, 260))
    write_json('Effect/Prefabs/FirstPrizeBurst', burst("FirstPrizeBurst", "Texture/KeyChest/Spark", 14, 70, 260, 1.2))


if __name__ == '__main__':
    if '--layouts-only' not in sys.argv:
        pictures()
    layouts()
