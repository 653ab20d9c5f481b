#!/usr/bin/env python3
"""Writes the garage: its screen ("GarageDialog"), the dialog that offers a
skin won elsewhere ("CarEquipDialog"), the showroom stands of the home
screen and the garage ("Prefabs/Exhibition" with their models), the tile
pictures and the reveal animation. Run from anywhere; the files are
committed. The tile icons of the cars are rendered from the car models by
`carline --car-icons assets/Texture/CarIcon`."""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "content"))
from pngfile import write_png  # noqa: E402

ROOT = os.path.join(HERE, "..", "..", "assets")

NAVY = [0.16, 0.2, 0.33, 1]
NAVY_DARK = [0.1, 0.13, 0.22, 1]
WHITE = [1, 1, 1, 1]
GREEN = [0.3, 0.78, 0.3, 1]
GREEN_DARK = [0.16, 0.5, 0.16, 1]
RED = [0.9, 0.22, 0.2, 1]
CREAM = [0.98, 0.95, 0.88, 1]
BROWN = [0.35, 0.25, 0.15, 1]
ORANGE = [1, 0.55, 0.12, 1]
SKIN_COUNT = 9


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max if anchor_max else anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0)):
    return rect((0, 0), (1, 1), (0, 0), (-inset[0] * 2, -inset[1] * 2))


def image(color, shape=None, radius=None, outline=None, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if shape:
        c["shape"] = shape
    if radius is not None:
        c["cornerRadius"] = radius
    if outline is not None:
        c["outlineWidth"] = outline
    c.update(extra)
    return c


def text(value, size, color=WHITE, bold=True, outline=0, outline_color=NAVY_DARK, align=None, **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "bold": bold, "color": color}
    if outline:
        c["outlineWidth"] = outline
        c["outlineColor"] = outline_color
    if align:
        c["alignment"] = align
    c.update(extra)
    return c


def node(name, *components, children=None, active=None, **extra):
    n = {"name": name}
    n.update(extra)
    n["components"] = list(components)
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n


def button(name, rt, face, lip, label_children, radius=60, lip_drop=14):
    """A chunky button: a darker lip under the face, the face catching the taps."""
    w, h = rt["sizeDelta"]
    return node(name, rt, {"type": "Button", "pressScale": 0.93}, children=[
        node("Lip", rect(pos=(0, -lip_drop), size=(w, h)), image(lip, "roundedRectangle", radius)),
        node("Face", rect(size=(w, h)), image(face, "roundedRectangle", radius, raycast=True)),
        node("Shine", rect((0.5, 1), pos=(0, -22), size=(w - 70, 30)), image([1, 1, 1, 0.25], "roundedRectangle", 15)),
    ] + label_children)


def close_button(rt):
    return node("BtnClose", rt, image(RED, "circle", raycast=True), {"type": "Button", "pressScale": 0.9},
                children=[node("Ring", stretch(), image(WHITE, "circle", outline=8)),
                          node("Label", stretch(), text("X", 64))])


def coin_pill(name, rt, text_name="TextCoin"):
    return node(name, rt, image([0.1, 0.18, 0.38, 0.88], "roundedRectangle", 50), children=[
        node("Icon", rect((0, 0.5), pos=(55, 0), size=(96, 96)), image(WHITE, sprite="Item/Coin")),
        node(text_name, rect((0, 0), (1, 1), (40, 0), (-110, 0)), text("0", 56, outline=4)),
    ])


# ------------------------------------------------------------------ pictures

N = 128
SS = 3


class Canvas:
    """RGBA picture drawn from plain shapes with 3x3 supersampling."""

    def __init__(self, n=N):
        self.n = n
        self.px = [0.0] * (n * n * 4)

    def shape(self, inside, rgb, alpha=1.0):
        n = self.n
        for y in range(n):
            for x in range(n):
                hits = sum(1 for sy in range(SS) for sx in range(SS)
                           if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS))
                if not hits:
                    continue
                a = alpha * hits / (SS * SS)
                i = (y * n + x) * 4
                da = self.px[i + 3]
                out = a + da * (1 - a)
                for c in range(3):
                    self.px[i + c] = (rgb[c] * a + self.px[i + c] * da * (1 - a)) / out if out else 0
                self.px[i + 3] = out

    def rounded(self, x0, y0, x1, y1, r, rgb, alpha=1.0):
        def inside(x, y):
            dx = max(x0 + r - x, 0, x - (x1 - r))
            dy = max(y0 + r - y, 0, y - (y1 - r))
            return x0 <= x <= x1 and y0 <= y <= y1 and dx * dx + dy * dy <= r * r
        self.shape(inside, rgb, alpha)

    def circle(self, cx, cy, r, rgb, hole=0.0, alpha=1.0):
        self.shape(lambda x, y: hole * hole <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, rgb, alpha)

    def save(self, rel):
        write_png(os.path.join(ROOT, rel + ".png"), self.n, self.n, 4,
                  bytes(max(0, min(255, round(v * 255))) for v in self.px))


def tile_pictures():
    # Not worn: white face (the highlight colour tints it) on a soft blue rim.
    c = Canvas()
    c.rounded(2, 2, 126, 126, 22, (0.55, 0.66, 0.86))
    c.rounded(8, 8, 120, 120, 17, (1, 1, 1))
    c.rounded(8, 70, 120, 120, 17, (0.9, 0.93, 0.98))
    c.save("Texture/Garage/TileNoSel")
    # Worn: a thick green rim with a check mark badge in the corner.
    c = Canvas()
    c.rounded(2, 2, 126, 126, 22, (0.2, 0.66, 0.24))
    c.rounded(11, 11, 117, 117, 15, (0.93, 1, 0.9))
    c.circle(106, 22, 17, (0.2, 0.66, 0.24))

    def check(x, y):
        # Two strokes of a tick inside the badge.
        def seg(ax, ay, bx, by, w):
            vx, vy = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            px, py = ax + t * vx - x, ay + t * vy - y
            return px * px + py * py <= w * w
        return seg(97, 22, 104, 29, 3.2) or seg(104, 29, 116, 15, 3.2)
    c.shape(check, (1, 1, 1))
    c.save("Texture/Garage/TileSel")
    # The padlock of a skin not won yet.
    c = Canvas()
    c.circle(64, 50, 28, (0.45, 0.5, 0.6), hole=17)
    c.rounded(30, 50, 98, 112, 12, (0.45, 0.5, 0.6))
    c.rounded(34, 54, 94, 108, 9, (0.62, 0.67, 0.78))
    c.circle(64, 76, 9, (0.3, 0.34, 0.42))
    c.rounded(60, 78, 68, 98, 3, (0.3, 0.34, 0.42))
    c.save("Texture/Garage/Lock")
    # The burst behind a newly won car.
    c = Canvas()

    def rays(x, y):
        dx, dy = x - 64, y - 64
        d = math.hypot(dx, dy)
        if d > 62 or d < 8:
            return False
        return math.cos(math.atan2(dy, dx) * 12) > 0.35
    c.shape(rays, (1, 0.86, 0.3), 0.85)
    c.circle(64, 64, 34, (1, 0.95, 0.65), alpha=0.7)
    c.save("Texture/Garage/Burst")


# ---------------------------------------------------------------- 3D stands

def part(shape, pos, **kw):
    p = {"shape": shape}
    for k in ("size", "radius", "height", "topRadius", "segments", "rings"):
        if k in kw:
            p[k] = kw[k]
    p["position"] = pos
    for k in ("rotation", "scale", "color", "material"):
        if k in kw:
            p[k] = kw[k]
    return p


STAND_MATERIALS = {"glow": {"color": [1, 0.9, 0.55, 1], "shading": "unlit"},
                   "rim": {"color": [0.95, 0.97, 1, 1]}}


def stand_models():
    # The home stand: a round plinth whose top is where the home car lands.
    home = [part("cylinder", [0, 0.55, 1.9], radius=3.3, height=1.1, segments=40, color=[0.3, 0.36, 0.52, 1]),
            part("cylinder", [0, 1.15, 1.9], radius=3.0, height=0.14, segments=40, color=[0.42, 0.5, 0.7, 1]),
            part("cylinder", [0, 1.08, 1.9], radius=3.35, height=0.06, segments=40, material="glow")]
    write_json("Models/Scenery/ExhibitionBase.json", {"materials": STAND_MATERIALS, "parts": home})
    # The garage: a tiled floor, a turntable the car stands on and a ring of lamps.
    floor = [part("box", [0, -0.3, 4], size=[60, 0.4, 60], color=[0.36, 0.4, 0.5, 1])]
    for i in range(-4, 5):
        floor.append(part("box", [i * 5, -0.09, 4], size=[0.12, 0.02, 60], color=[0.3, 0.33, 0.42, 1]))
        floor.append(part("box", [0, -0.09, 4 + i * 5], size=[60, 0.02, 0.12], color=[0.3, 0.33, 0.42, 1]))
    floor += [part("cylinder", [0, -0.05, 0], radius=3.6, height=0.12, segments=48, color=[0.22, 0.25, 0.33, 1]),
              part("cylinder", [0, 0.0, 0], radius=3.2, height=0.1, segments=48, color=[0.55, 0.6, 0.72, 1]),
              part("cylinder", [0, -0.02, 0], radius=3.75, height=0.05, segments=48, material="glow")]
    for i in range(12):
        a = i * math.pi / 6
        floor.append(part("sphere", [math.cos(a) * 3.4, 0.06, math.sin(a) * 3.4], radius=0.13, material="glow"))
    write_json("Models/Scenery/ExhibitionBase2.json", {"materials": STAND_MATERIALS, "parts": floor})


def sparkles():
    return {"type": "ParticleSystem",
            "main": {"duration": 1.0, "looping": True, "playOnAwake": True, "startLifetime": [0.8, 1.4],
                     "startSpeed": [0.3, 0.9], "startSize": [0.25, 0.5], "startColor": [1, 0.92, 0.55, 1],
                     "gravityModifier": -0.05, "drag": 0.0, "simulationSpace": "local", "maxParticles": 60},
            "emission": {"rateOverTime": 14, "bursts": []},
            "shape": {"type": "circle", "radius": 3.2, "radiusThickness": 0.2},
            "renderer": {"blend": "additive", "texture": "sprite:star"},
            "colorOverLifetime": {"alphas": [[0, 0], [0.3, 1], [1, 0]]}}


def exhibition():
    return {"name": "Exhibition", "children": [
        node("Exhibition Light", {"type": "Light"}, rotation=[50, -30, 0]),
        node("Exhibition Base", {"type": "MeshRenderer", "mesh": "Models/Scenery/ExhibitionBase"}),
        node("Exhibition Base2", {"type": "MeshRenderer", "mesh": "Models/Scenery/ExhibitionBase2"}, active=False),
        node("Exhibition Fx", sparkles(), position=[0, 1.25, 1.9]),
    ]}


def reveal_animation():
    zero = [0, 0, 0]
    return {"defaultState": "Anim_GIU_idle", "states": {
        "Anim_GIU_appear": {"loop": False, "duration": 0.25, "timelines": {
            "Burst": {"scale": [{"time": 0, "value": [0.2, 0.2, 1]}, {"time": 0.15, "value": [1.35, 1.35, 1]},
                                {"time": 0.25, "value": [1.15, 1.15, 1]}],
                      "rotation": [{"time": 0, "value": zero}, {"time": 0.25, "value": [0, 0, 40]}]},
            "Ring": {"scale": [{"time": 0, "value": [0.6, 0.6, 1]}, {"time": 0.25, "value": [1.4, 1.4, 1]}]}}},
        "Anim_GIU_idle": {"loop": True, "duration": 1, "timelines": {
            "Burst": {"scale": [{"time": 0, "value": [1, 1, 1]}], "rotation": [{"time": 0, "value": zero}]},
            "Ring": {"scale": [{"time": 0, "value": [1, 1, 1]}]}}},
    }, "transitions": []}


# ------------------------------------------------------------------ layouts

TILE = 262
TILE_STEP = 282


def tile(i):
    x = (i % 3 - 1) * TILE_STEP
    y = (1 - i // 3) * TILE_STEP
    return node("GItemCar%d" % (i + 1), rect(pos=(x, y), size=(TILE, TILE)), {"type": "GItemCar"}, children=[
        node("Shadow", rect(pos=(0, -10), size=(TILE, TILE)), image([0, 0, 0, 0.18], "roundedRectangle", 44)),
        node("Bg", stretch(), image(WHITE, sprite="Texture/Garage/TileNoSel")),
        node("Icon", rect(pos=(0, 4), size=(300, 300)), image(WHITE, sprite="Texture/Garage/Lock",
                                                             preserveAspect=True)),
        node("Btn", stretch(), image([1, 1, 1, 0], raycast=True), {"type": "Button", "pressScale": 0.95}),
    ])


def garage_dialog():
    grid = node("Grid", rect((0.5, 1), pos=(0, -555), size=(3 * TILE_STEP, 3 * TILE_STEP)),
                children=[tile(i) for i in range(SKIN_COUNT)] + [
                    node("RevealFx", rect(size=(420, 420)),
                         {"type": "Animator", "controller": "Anim/GarageReveal", "state": "Anim_GIU_idle"},
                         active=False, children=[
                             node("Burst", stretch(), image([1, 1, 1, 0.9], sprite="Texture/Garage/Burst")),
                             node("Ring", rect(size=(300, 300)), image([1, 0.85, 0.3, 0.9], "roundedRectangle", 50,
                                                                        outline=12)),
                         ])])
    buy = button("BtnBuy", rect((0.5, 0), pos=(0, 140), size=(700, 180)), GREEN, GREEN_DARK, [
        node("Label", rect(pos=(0, 36), size=(640, 80)), text("NEW CAR", 62, outline=5, outline_color=GREEN_DARK)),
        node("Coin", rect(pos=(-70, -40), size=(76, 76)), image(WHITE, sprite="Item/Coin")),
        node("TextPrice", rect(pos=(100, -40), size=(220, 80)),
             text("500", 60, outline=5, outline_color=GREEN_DARK, align="middleLeft")),
    ], radius=70)
    owned = node("AllOwned", rect((0.5, 0), pos=(0, 140), size=(760, 150)), image(NAVY, "roundedRectangle", 75),
                 active=False, children=[node("Text", stretch(), text("ALL CARS COLLECTED!", 54))])
    panel = node("Panel", rect((0, 0), (1, 0), (0, 0), (0, 1250), (0.5, 0)), children=[
        node("Sheet", rect((0.5, 0), pos=(0, -80), size=(1040, 1330), pivot=(0.5, 0)),
             image(CREAM, "roundedRectangle", 70, raycast=True)),
        node("Header", rect((0.5, 1), pos=(0, -55), size=(760, 100)), image(NAVY, "roundedRectangle", 50),
             children=[node("Text", stretch(), text("CHOOSE YOUR CAR", 52))]),
        grid, buy, owned,
    ])
    top = node("TopBar", rect((0, 1), (1, 1), (0, 0), (0, 200), (0.5, 1)), children=[
        # Only as tall as the bar: the showroom car below stays undimmed.
        node("Shade", stretch(), image([0.1, 0.13, 0.22, 0.35])),
        coin_pill("Coins", rect((0, 0.5), pos=(185, -10), size=(300, 110))),
        node("Title", rect((0.5, 0.5), pos=(20, -10), size=(380, 130)),
             text("GARAGE", 80, outline=7, outline_color=NAVY)),
        close_button(rect((1, 0.5), pos=(-90, -10), size=(120, 120))),
    ])
    return {"name": "GarageDialog", "layer": "UI",
            "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                            "sortOrder": 60},
                           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                           {"type": "GarageDialog",
                            "iconCars": ["Texture/CarIcon/iconCar%d" % i for i in range(1, SKIN_COUNT + 1)]}],
            "children": [
                # A catch for taps that miss every button.
                node("Blocker", stretch(), image([1, 1, 1, 0], raycast=True)),
                node("SafeArea", stretch(), {"type": "SafeArea"}, children=[top, panel]),
            ]}


def car_equip_dialog():
    equip = button("BtnEquip", rect((0.5, 0), pos=(170, 130), size=(340, 150)), GREEN, GREEN_DARK,
                   [node("Label", stretch(), text("EQUIP", 64, outline=5, outline_color=GREEN_DARK))], radius=60)
    cancel = button("BtnCancel", rect((0.5, 0), pos=(-200, 130), size=(300, 150)), [0.6, 0.64, 0.72, 1],
                    [0.4, 0.43, 0.5, 1], [node("Label", stretch(), text("LATER", 56, outline=4,
                                                                          outline_color=[0.3, 0.32, 0.38, 1]))],
                    radius=60)
    panel = node("Panel", rect(pos=(0, 40), size=(900, 1040)), image(CREAM, "roundedRectangle", 60, raycast=True),
                 children=[
                     node("Header", rect((0, 1), (1, 1), (0, 0), (0, 190), (0.5, 1)),
                          image(ORANGE, "roundedRectangle", 60),
                          children=[node("Text", rect((0, 0), (1, 1), (0, -10), (-200, 0)),
                                         text("NEW CAR!", 84, outline=6, outline_color=[0.55, 0.25, 0.02, 1]))]),
                     close_button(rect((1, 1), pos=(-40, -40), size=(110, 110))),
                     node("Glow", rect(pos=(0, 90), size=(560, 560)), image([1, 1, 1, 0.9],
                                                                           sprite="Texture/Garage/Burst")),
                     node("Icon", rect(pos=(0, 90), size=(460, 460)), image(WHITE, sprite="Texture/CarIcon/iconCar2",
                                                                            preserveAspect=True)),
                     node("TextInfo", rect((0.5, 0), pos=(0, 290), size=(800, 90)),
                          text("Drive it in every level?", 48, BROWN)),
                     cancel, equip,
                 ])
    return {"name": "CarEquipDialog", "layer": "UI",
            "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                            "sortOrder": 70},
                           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                           {"type": "CarEquipDialog"}],
            "children": [node("Mask", stretch(), image([0, 0, 0, 0.65], raycast=True)),
                         node("SafeArea", stretch(), {"type": "SafeArea"}, children=[panel])]}


def write_json(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    tile_pictures()
    stand_models()
    write_json("Prefabs/Exhibition.prefab.json", exhibition())
    write_json("Anim/GarageReveal.json", reveal_animation())
    write_json("Prefabs/UI/GarageDialog.prefab.json", garage_dialog())
    write_json("Prefabs/UI/CarEquipDialog.prefab.json", car_equip_dialog())


if __name__ == "__main__":
    main()
