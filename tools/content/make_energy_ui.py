#!/usr/bin/env python3
"""Writes the energy widget, the energy dialog and its offer layout."""
import json, os

UI = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'Prefabs', 'UI')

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

def img(color, shape=None, radius=None, sprite=None, ray=False, outline=None):
    i = {"type": "Image", "color": list(color), "raycastTarget": ray}
    if shape: i["shape"] = shape
    if radius: i["cornerRadius"] = radius
    if sprite: i["sprite"] = sprite
    if outline: i["outlineWidth"] = outline
    return i

def text(t, size, color=(1, 1, 1, 1), outline=None, outline_color=None, align=None, bold=True):
    x = {"type": "Text", "text": t, "fontSize": size, "bold": bold, "color": list(color)}
    if outline:
        x["outlineWidth"] = outline
        x["outlineColor"] = list(outline_color)
    if align:
        x["alignment"] = align
    return x

def node(name, *components, children=None):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = children
    return n

def write(rel, data):
    path = os.path.join(UI, rel + '.prefab.json')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')

NAVY = (0.1, 0.22, 0.45, 1)
CREAM = (0.98, 0.95, 0.88, 1)
BROWN = (0.35, 0.25, 0.15, 1)

def close_button(pos):
    return node("BtnClose", rt((1, 1), (1, 1), pos, (110, 110)), img((0.88, 0.2, 0.18, 1), "circle", ray=True),
                {"type": "Button", "pressScale": 0.9},
                children=[node("Ring", fill(), img((1, 1, 1, 1), "circle", outline=7)),
                          node("Label", fill(), text("X", 60))])

# The offer row: icon on the left, description, a buy or a video button on the right.
offer = node("EnergyBuyItem", rt((0.5, 1), (0.5, 1), (0, 0), (800, 220), pivot=(0.5, 1)),
             img((1, 1, 1, 1), "roundedRectangle", 40), {"type": "EnergyBuyItem"},
             children=[
                 node("Edge", fill(), img((0.85, 0.78, 0.62, 1), "roundedRectangle", 40, outline=5)),
                 node("IconBg", centre((-290, 0), (170, 170)), img((1, 0.93, 0.7, 1), "circle")),
                 node("Icon", centre((-290, 6), (130, 130)), img((1, 1, 1, 1), sprite="Item/Energy")),
                 node("UnlimitIcon", centre((-290, 0), (150, 150)), img((1, 1, 1, 1), sprite="Item/UnlimitedEnergy")),
                 node("TextCount", centre((-235, -58), (120, 80)),
                      text("1", 58, outline=5, outline_color=(0.75, 0.35, 0.02, 1))),
                 node("TextDesc", centre((-45, 0), (290, 190)),
                      {**text("Energy", 40, BROWN, align="middleLeft"), "wrap": True}),
                 node("BtnBuy", centre((255, 0), (250, 124)),
                      img((0.3, 0.78, 0.3, 1), "roundedRectangle", 40, ray=True), {"type": "Button", "pressScale": 0.9},
                      children=[
                          node("Coin", centre((-72, 0), (70, 70)), img((1, 1, 1, 1), sprite="Item/Coin")),
                          node("TextPrice", centre((30, 0), (150, 100)),
                               text("300", 52, outline=4, outline_color=(0.1, 0.4, 0.1, 1))),
                      ]),
                 node("BtnAds", centre((255, 0), (250, 124)),
                      img((1, 0.6, 0.1, 1), "roundedRectangle", 40, ray=True), {"type": "Button", "pressScale": 0.9},
                      children=[
                          node("Play", centre((-78, 0), (62, 62)), img((1, 1, 1, 1), "circle"),
                               children=[node("Arrow", fill(), text("\u25b6", 30, (1, 0.55, 0.1, 1)))]),
                          node("TextWatch", centre((28, 0), (160, 100)),
                               text("FREE", 46, outline=4, outline_color=(0.6, 0.3, 0.02, 1))),
                      ]),
             ])
write('EnergyShopItem/EnergyBuyItem', offer)

dialog = node("EnergyDialog", {"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                               "sortOrder": 60},
                              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "MoreEnergyDialog", "buttonClose": "Panel/BtnClose", "objContant": "Panel/Offers",
               "rowSpacing": 245},
              children=[
                  node("Mask", fill(), img((0, 0, 0, 0.65), ray=True)),
                  node("Panel", centre((0, 20), (880, 1110)), img(CREAM, "roundedRectangle", 56, ray=True), children=[
                      node("Header", rt((0, 1), (1, 1), (0, 0), (0, 200), pivot=(0.5, 1)),
                           img((0.2, 0.62, 0.98, 1), "roundedRectangle", 56), children=[
                               node("TextTitle", rt((0, 0), (1, 1), (0, -20), (-220, -40)),
                                    text("MORE ENERGY", 72, outline=4, outline_color=NAVY)),
                           ]),
                      node("Badge", rt((0.5, 1), (0.5, 1), (0, 40), (190, 190)), img((1, 1, 1, 1), "circle"),
                           children=[
                               node("Ring", fill(), img((0.2, 0.62, 0.98, 1), "circle", outline=10)),
                               node("Bolt", centre((0, 0), (130, 130)), img((1, 1, 1, 1), sprite="Item/Energy")),
                           ]),
                      close_button((-24, -24)),
                      node("TextInfo", rt((0.5, 1), (0.5, 1), (0, -270), (780, 110)),
                           {**text("Each level costs 1 energy. Energy refills over time, or top it up here!", 38,
                                   (0.4, 0.3, 0.2, 1), bold=False), "wrap": True}),
                      node("Offers", rt((0.5, 1), (0.5, 1), (0, -350), (800, 760), pivot=(0.5, 1))),
                  ]),
              ])
write('EnergyDialog', dialog)

# The widget: energy icon and count (or the unlimited badge), the countdown, and "+".
widget = node("EnergyCpt", rt((0.5, 1), (0.5, 1), (0, -470), (380, 110)),
              img((0.1, 0.18, 0.38, 0.85), "roundedRectangle", 55), {"type": "EnergyCpt"},
              children=[
                  # The whole counter answers a tap; the "+" on top keeps its own.
                  node("BtnInfo", fill(), img((1, 1, 1, 0), ray=True), {"type": "Button", "pressScale": 0.97}),
                  node("Number", centre((-118, 0), (150, 110)), children=[
                      node("Icon", centre((-28, 2), (92, 92)), img((1, 1, 1, 1), sprite="Item/Energy")),
                      node("TextCount", centre((38, 0), (80, 80)),
                           text("5", 50, outline=4, outline_color=(0.45, 0.2, 0.0, 1))),
                  ]),
                  node("UnLimit", centre((-128, 0), (96, 96)), img((1, 1, 1, 1), sprite="Item/UnlimitedEnergy")),
                  node("TextTime", centre((42, 0), (170, 80)), text("FULL", 40, outline=3, outline_color=NAVY)),
                  node("BtnMore", centre((150, 0), (76, 76)), img((0.3, 0.78, 0.3, 1), "circle", ray=True),
                       {"type": "Button", "pressScale": 0.88},
                       children=[node("Ring", fill(), img((1, 1, 1, 1), "circle", outline=5)),
                                 node("Plus", fill(), text("+", 56))]),
              ])
write('EnergyCpt', widget)
