#!/usr/bin/env python3
"""Writes the frame's layouts (loading page, level screen, transition mask,
toast, start-up error screen) and the "Home" scene; the home screen comes
from make_home_ui.py.

The layouts are drawn from plain shapes and text in the look of the HUD:
sky and grass, navy pills with white bold text, chunky green buttons with a
darker lip. Run from the repository root; the files are committed."""

import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

NAVY = [0.16, 0.2, 0.33, 1]
NAVY_DARK = [0.1, 0.13, 0.22, 1]
SKY = [0.62, 0.84, 0.98, 1]
GRASS = [0.55, 0.83, 0.45, 1]
GRASS_DARK = [0.42, 0.72, 0.36, 1]
ROAD = [0.38, 0.4, 0.48, 1]
WHITE = [1, 1, 1, 1]
GREEN = [0.3, 0.78, 0.3, 1]
GREEN_DARK = [0.16, 0.5, 0.16, 1]
RED = [0.9, 0.22, 0.2, 1]
RED_DARK = [0.62, 0.12, 0.1, 1]
YELLOW = [1, 0.8, 0.15, 1]
CREAM = [0.98, 0.95, 0.88, 1]
ORANGE = [1, 0.55, 0.12, 1]
BROWN = [0.35, 0.25, 0.15, 1]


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


def node(name, *components, children=None, active=None):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n


def backdrop():
    """Sky over the whole screen and grass under the bottom of the safe area, so a notch or a home
    bar shows sky and grass while the scenery itself stays in the safe area with the buttons."""
    return [
        node("Sky", stretch(), image(SKY, raycast=True)),
        node("MeadowBase", rect((0, 0), (1, 0), (0, 0), (0, 760), (0.5, 0)), image(GRASS)),
    ]


def landscape(cloud_y=-500, cloud_x=(200, -230)):
    """Two hills, a meadow and a road with a dashed centre line, laid out in the safe area."""
    dashes = [node("Dash%d" % i, rect((0.5, 0.5), pos=(-440 + i * 176, 0), size=(96, 14)),
                   image(WHITE, "roundedRectangle", 7)) for i in range(6)]
    return [
        node("Cloud1", rect((0, 1), pos=(cloud_x[0], cloud_y), size=(300, 110)), image([1, 1, 1, 0.85], "roundedRectangle", 55)),
        node("Cloud2", rect((1, 1), pos=(cloud_x[1], cloud_y + 70), size=(360, 120)), image([1, 1, 1, 0.75], "roundedRectangle", 60)),
        node("HillLeft", rect((0, 0), pos=(140, 780), size=(1300, 760)), image(GRASS_DARK, "circle")),
        node("HillRight", rect((1, 0), pos=(-80, 700), size=(1300, 720)), image(GRASS_DARK, "circle")),
        node("Meadow", rect((0, 0), (1, 0), (0, 0), (0, 760), (0.5, 0)), image(GRASS)),
        node("Road", rect((0, 0), (1, 0), (0, 470), (0, 190)), image(ROAD),
             children=[node("EdgeTop", rect((0, 1), (1, 1), (0, -8), (0, 10)), image([1, 1, 1, 0.9])),
                       node("EdgeBottom", rect((0, 0), (1, 0), (0, 8), (0, 10)), image([1, 1, 1, 0.9]))] + dashes),
    ]


def car(name, pos, scale, body=RED, body_dark=RED_DARK):
    s = scale
    def r(p, size):
        return rect((0.5, 0.5), pos=(p[0] * s, p[1] * s), size=(size[0] * s, size[1] * s))
    wheels = []
    for i, x in enumerate((-95, 95)):
        wheels.append(node("Wheel%d" % i, r((x, -62), (86, 86)), image([0.15, 0.15, 0.18, 1], "circle"),
                           children=[node("Hub", rect((0.5, 0.5), size=(36 * s, 36 * s)),
                                          image([0.75, 0.77, 0.8, 1], "circle"))]))
    return node(name, rect((0.5, 0.5), pos=pos, size=(360 * s, 220 * s)), children=[
        node("Shadow", r((0, -100), (360, 40)), image([0, 0, 0, 0.22], "circle")),
        node("Body", r((0, -20), (340, 110)), image(body, "roundedRectangle", 40 * s)),
        node("Lip", r((0, -66), (340, 20)), image(body_dark, "roundedRectangle", 10 * s)),
        node("Cabin", r((-10, 48), (200, 90)), image(body, "roundedRectangle", 36 * s)),
        node("Window", r((-10, 50), (160, 60)), image([0.78, 0.92, 1, 1], "roundedRectangle", 24 * s)),
        node("Light", r((158, -10), (22, 34)), image(YELLOW, "roundedRectangle", 10 * s)),
    ] + wheels)


def trail(points, color=YELLOW, size=30):
    """Dots of a drawn path."""
    return [node("Dot%d" % i, rect((0.5, 0.5), pos=p, size=(size, size)), image(color, "circle"))
            for i, p in enumerate(points)]


def logo(y, scale=1.0):
    return node("Logo", rect((0.5, 1), pos=(0, y), size=(1000, 360)), children=[
        node("Title", rect((0.5, 0.5), pos=(0, 40), size=(1000, 220)),
             text("CARLINE", int(180 * scale), WHITE, outline=12, outline_color=NAVY)),
        node("Tagline", rect((0.5, 0.5), pos=(0, -110), size=(900, 80)),
             image([0.16, 0.2, 0.33, 0.85], "roundedRectangle", 40),
             children=[node("Text", stretch(), text("Draw the way. Park them all!", 44))]),
    ])


def loading():
    path = trail([(-330, -40), (-300, 40), (-230, 100), (-130, 135), (-20, 140), (90, 115), (190, 60)], size=26)
    scene = node("Road Trip", rect((0.5, 0), pos=(0, 660), size=(900, 400)),
                 children=path + [car("Car", (250, -140), 1.2),
                                  node("Target", rect((0.5, 0.5), pos=(-330, -180), size=(150, 150)),
                                       image([1, 1, 1, 0.9], "roundedRectangle", 20, outline=10),
                                       children=[node("P", stretch(), text("P", 96, WHITE, outline=6,
                                                                            outline_color=RED_DARK))])])
    bar = node("Bar", rect((0.5, 0), pos=(0, 240), size=(780, 76)),
               image(NAVY, "roundedRectangle", 38),
               children=[node("Fill", stretch((10, 10)),
                              image(GREEN, "roundedRectangle", 28, fillMethod="horizontal",
                                    fillOrigin="left", fillAmount=0)),
                         node("Shine", rect((0, 1), (1, 1), (0, -16), (-40, 10)),
                              image([1, 1, 1, 0.18], "roundedRectangle", 5))])
    label = node("TextLoading", rect((0.5, 0), pos=(0, 350), size=(700, 80)),
                 text("Loading...", 50, WHITE, outline=5, outline_color=NAVY))
    return {"name": "Loading", "layer": "UI",
            "components": [stretch(), {"type": "LoadingPage", "loadProgress": "SafeArea/Bar/Fill"}],
            "children": backdrop() + [
                node("SafeArea", stretch(), {"type": "SafeArea"},
                     children=landscape(-680) + [logo(-330), scene, label, bar])]}


def game():
    return {"name": "Game", "layer": "UI", "components": [stretch(), {"type": "UIHud"}]}


def transition():
    # A canvas of its own: while a scene change carries the mask from the old
    # scene's dialog layer to the new one it draws over every other canvas.
    return {"name": "UITransition", "layer": "UI",
            "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                            "sortOrder": 20000},
                           stretch(), image([0.13, 0.16, 0.27, 0], raycast=True),
                           {"type": "UITransition", "imageBackground": "", "delayHideMaskTime": 5}]}


def toast():
    return {"name": "Toast", "layer": "UI", "components": [stretch(), {"type": "ToastCpt", "textToast": "Bubble/Text"}],
            "children": [node("Bubble", rect((0.5, 0.5), pos=(0, 0), size=(880, 140)),
                              image([0.1, 0.12, 0.2, 0], "roundedRectangle", 70),
                              children=[node("Text", stretch((40, 0)), text("", 50, WHITE, bestFit=True,
                                                                          minFontSize=28))])]}


def startup_error():
    return {"name": "StartupError", "layer": "UI", "components": [stretch()],
            "children": [
                node("Mask", stretch(), image([0, 0, 0, 0.7], raycast=True)),
                node("Panel", rect((0.5, 0.5), pos=(0, 40), size=(880, 900)), image(CREAM, "roundedRectangle", 56),
                     children=[
                         node("Header", rect((0, 1), (1, 1), (0, 0), (0, 170), (0.5, 1)),
                              image(ORANGE, "roundedRectangle", 56),
                              children=[node("TextTitle", stretch(), text("OOPS!", 80, WHITE, outline=5,
                                                                          outline_color=[0.55, 0.25, 0.02, 1]))]),
                         node("Icon", rect((0.5, 1), pos=(0, -360), size=(240, 240)), image(RED, "circle"),
                              children=[node("Ring", stretch(), image(WHITE, "circle", outline=12)),
                                        node("Mark", stretch(), text("!", 170, WHITE))]),
                         node("TextInfo", rect((0.5, 0.5), pos=(0, -80), size=(760, 140)),
                              text("The game data could not be loaded.", 48, BROWN)),
                         node("TextMessage", rect((0.5, 0.5), pos=(0, -230), size=(760, 150)),
                              text("", 32, [0.55, 0.4, 0.28, 1], bold=False, bestFit=True, minFontSize=20)),
                         node("TextHint", rect((0.5, 0), pos=(0, 90), size=(760, 100)),
                              text("Please reinstall the game.", 40, BROWN)),
                     ]),
            ]}


def home_scene():
    return {"name": "Home", "children": [
        {"name": "Main Camera", "position": [0, 10, -10], "rotation": [45, 0, 0],
         "components": [{"type": "Camera", "backgroundColor": SKY, "main": True}]},
        {"name": "Canvas", "layer": "UI",
         "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                         "sortOrder": 10}, {"type": "RectTransform"}],
         "children": [node("Bot", stretch()), node("Top", stretch())]},
        {"name": "GameRoot", "components": [{"type": "GameRoot"}]},
    ]}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("Prefabs/UI/Loading.prefab.json", loading())
    write("Prefabs/UI/Game.prefab.json", game())
    write("Prefabs/UI/UITransition.prefab.json", transition())
    write("Prefabs/UI/Toast.prefab.json", toast())
    write("Prefabs/UI/StartupError.prefab.json", startup_error())
    write("Scenes/Home.prefab.json", home_scene())


if __name__ == "__main__":
    main()
