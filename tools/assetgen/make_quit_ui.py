#!/usr/bin/env python3
"""Writes the quit question the back key opens on the home screen."""
import json
import os

UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'Prefabs', 'UI')

CREAM = (0.98, 0.95, 0.88, 1)
BROWN = (0.4, 0.3, 0.2, 1)
NAVY = (0.1, 0.22, 0.45, 1)


def rt(amin, amax, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def centre(pos, size):
    return rt((0.5, 0.5), (0.5, 0.5), pos, size)


def fill():
    return rt((0, 0), (1, 1))


def img(color, shape=None, radius=None, ray=False, outline=None):
    i = {"type": "Image", "color": list(color), "raycastTarget": ray}
    if shape:
        i["shape"] = shape
    if radius:
        i["cornerRadius"] = radius
    if outline:
        i["outlineWidth"] = outline
    return i


def text(t, size, color=(1, 1, 1, 1), outline=None, outline_color=None, bold=True):
    x = {"type": "Text", "text": t, "fontSize": size, "bold": bold, "color": list(color)}
    if outline:
        x["outlineWidth"] = outline
        x["outlineColor"] = list(outline_color)
    return x


def node(name, *components, children=None):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = children
    return n


def button(name, pos, colour, label, edge):
    return node(name, centre(pos, (320, 140)), img(colour, "roundedRectangle", 46, ray=True),
                {"type": "Button", "pressScale": 0.9},
                children=[node("Label", fill(), text(label, 56, outline=4, outline_color=edge))])


dialog = node("QuitDialog", {"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                             "sortOrder": 70},
                            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                            {"type": "QuitDialog"},
              children=[
                  node("Mask", fill(), img((0, 0, 0, 0.65), ray=True)),
                  node("Panel", centre((0, 40), (860, 640)), img(CREAM, "roundedRectangle", 56, ray=True), children=[
                      node("Header", rt((0, 1), (1, 1), (0, 0), (0, 190), pivot=(0.5, 1)),
                           img((0.2, 0.62, 0.98, 1), "roundedRectangle", 56), children=[
                               node("TextTitle", rt((0, 0), (1, 1), (0, -10), (-220, -30)),
                                    text("QUIT GAME?", 72, outline=4, outline_color=NAVY)),
                           ]),
                      node("BtnClose", rt((1, 1), (1, 1), (-24, -24), (110, 110)),
                           img((0.88, 0.2, 0.18, 1), "circle", ray=True), {"type": "Button", "pressScale": 0.9},
                           children=[node("Ring", fill(), img((1, 1, 1, 1), "circle", outline=7)),
                                     node("Label", fill(), text("X", 60))]),
                      node("TextInfo", centre((0, 30), (760, 160)),
                           {**text("Your progress is saved.\nYour cars will wait for you!", 44, BROWN, bold=False),
                            "wrap": True}),
                      button("BtnStay", (-185, -200), (0.3, 0.78, 0.3, 1), "PLAY ON", (0.1, 0.4, 0.1, 1)),
                      button("BtnQuit", (185, -200), (1, 0.55, 0.12, 1), "QUIT", (0.55, 0.25, 0.02, 1)),
                  ]),
              ])

path = os.path.join(UI, 'QuitDialog.prefab.json')
with open(path, 'w') as f:
    json.dump(dialog, f, indent=1)
    f.write('\n')
