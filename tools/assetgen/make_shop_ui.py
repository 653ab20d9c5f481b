#!/usr/bin/env python3
"""Writes the shop: its dialog ("ShopDialog"), the four row layouts under
"Prefabs/UI/ShopItem/" and the flying coin ("Effect/Prefabs/FlyGold").
Run from anywhere; the files are committed. Deterministic output."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "assets")

NAVY = [0.16, 0.2, 0.33, 1]
NAVY_DARK = [0.1, 0.13, 0.22, 1]
BLUE = [0.2, 0.55, 0.95, 1]
BLUE_DARK = [0.1, 0.32, 0.66, 1]
WHITE = [1, 1, 1, 1]
GREEN = [0.3, 0.78, 0.3, 1]
GREEN_DARK = [0.16, 0.5, 0.16, 1]
ORANGE = [1, 0.58, 0.1, 1]
ORANGE_DARK = [0.72, 0.35, 0.02, 1]
RED = [0.9, 0.22, 0.2, 1]
CREAM = [0.98, 0.95, 0.88, 1]
SAND = [0.9, 0.82, 0.66, 1]
BROWN = [0.35, 0.25, 0.15, 1]
GREY = [0.6, 0.63, 0.7, 1]
GREY_DARK = [0.4, 0.43, 0.5, 1]
ROW_WIDTH = 1000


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


def buy_button(pos, face=GREEN, lip=GREEN_DARK, size=(300, 130), children=None):
    w, h = size
    return node("BtnBuy", rect(pos=pos, size=size), {"type": "Button", "pressScale": 0.93}, children=[
        node("Lip", rect(pos=(0, -12), size=size), image(lip, "roundedRectangle", 55)),
        node("Face", rect(size=size), image(face, "roundedRectangle", 55, raycast=True)),
        node("Shine", rect((0.5, 1), pos=(0, -20), size=(w - 60, 24)), image([1, 1, 1, 0.25], "roundedRectangle", 12)),
    ] + (children or []))


def price_marks(outline_color, width=300):
    """A coin or a video mark at the button's left, then the price."""
    mark = -width / 2 + 60
    return [
        node("Coin", rect(pos=(mark, 0), size=(70, 70)), image(WHITE, sprite="Item/Coin")),
        node("Video", rect(pos=(mark, 0), size=(70, 70)), image(WHITE, "circle"), active=False,
             children=[node("Play", stretch(), text("\u25b6", 34, GREEN))]),
        node("TextPrice", rect(pos=((mark + 45 + width / 2 - 10) / 2, 0), size=(width / 2 - 55 - mark, 100)),
             text("300", 54, outline=4, outline_color=outline_color, bestFit=True, minFontSize=30, wrap=False)),
    ]


def card(height, accent):
    """The row's moving part: a cream card with a coloured edge."""
    return [
        node("Shadow", rect(pos=(0, -8), size=(ROW_WIDTH, height)), image([0, 0, 0, 0.25], "roundedRectangle", 44)),
        node("Card", rect(size=(ROW_WIDTH, height)), image(CREAM, "roundedRectangle", 44)),
        node("Edge", rect(size=(ROW_WIDTH, height)), image(accent, "roundedRectangle", 44, outline=6)),
    ]


def icon_disc(pos, size, sprite, name="Icon"):
    return [node("IconBg", rect(pos=pos, size=(size + 40, size + 40)), image([1, 0.93, 0.72, 1], "circle")),
            node(name, rect(pos=pos, size=(size, size)), image(WHITE, sprite=sprite, preserveAspect=True))]


def row(name, component, height, children):
    return {"name": name, "layer": "UI",
            "components": [rect((0.5, 1), pos=(0, 0), size=(ROW_WIDTH, height), pivot=(0.5, 1)), component],
            "children": [node("Root", rect(size=(ROW_WIDTH, height)), children=children)]}


def normal_row(kind):
    height = 230
    children = card(height, SAND) + icon_disc((-370, 0), 150, "Shop/Tips") + [
        node("TextDesc", rect(pos=(-70, 36), size=(400, 70)),
             text("Hint", 46, BROWN, align="middleLeft", bestFit=True, minFontSize=28)),
        node("TextCount", rect(pos=(-70, -38), size=(400, 80)),
             text("x1", 64, ORANGE, outline=5, outline_color=ORANGE_DARK, align="middleLeft")),
        buy_button((310, 0), children=price_marks(GREEN_DARK)),
    ]
    return row(kind, {"type": kind}, height, children)


def reward_slot(name, pos, sprite=None):
    return node(name, rect(pos=pos, size=(130, 130)), {"type": "ShopItemIcon", "fitSize": True},
                children=[node("Disc", stretch(), image([1, 1, 1, 0.9], "circle")),
                          node("Icon", rect(size=(96, 96)), image(WHITE, sprite=sprite, preserveAspect=True)
                               if sprite else image(WHITE, preserveAspect=True)),
                          node("TextCount", rect((0.5, 0), pos=(0, -6), size=(170, 56)),
                               text("x1", 40, WHITE, outline=4, outline_color=NAVY_DARK, bestFit=True,
                                    minFontSize=24))])


def pack_row():
    height = 340
    purple = [0.55, 0.35, 0.85, 1]
    children = card(height, purple) + [
        node("Ribbon", rect((0.5, 1), pos=(0, -12), size=(ROW_WIDTH - 24, 90), pivot=(0.5, 1)),
             image(purple, "roundedRectangle", 40),
             children=[node("TextTitle", stretch(), text("Booster Bundle", 52, WHITE, outline=4,
                                                           outline_color=[0.3, 0.15, 0.5, 1]))]),
    ] + icon_disc((-390, -45), 120, "Shop/Pack") + [
        reward_slot("Gold", (-235, -45), "Item/Coin"),
        node("Items", rect(pos=(-10, -45), size=(420, 150)), children=[
            reward_slot("Item%d" % (i + 1), (-90 + i * 135, 0)) for i in range(3)]),
        buy_button((365, -45), size=(250, 130), children=price_marks(GREEN_DARK, 250)),
    ]
    return row("ShopItemPack", {"type": "ShopItemPack"}, height, children)


def video_row():
    height = 270
    show = node("ShowCount", stretch(), children=[
        node("Video", rect(pos=(-95, 20), size=(64, 64)), image(WHITE, "circle"),
             children=[node("Play", stretch(), text("\u25b6", 30, ORANGE))]),
        node("TextFree", rect(pos=(30, 20), size=(190, 70)), text("FREE", 54, outline=4,
                                                                   outline_color=ORANGE_DARK)),
        node("TextPrice", rect(pos=(0, -38), size=(260, 50)), text("0/5", 38, WHITE, outline=3,
                                                                    outline_color=ORANGE_DARK)),
    ])
    claim = node("Claim", stretch(), active=False,
                 children=[node("Text", stretch(), text("COLLECTED", 44, outline=4, outline_color=GREY_DARK))])
    timer = node("Timer", stretch(), active=False, children=[
        node("Clock", rect(pos=(-100, 0), size=(60, 60)), image(WHITE, "circle", outline=8)),
        node("TextTimer", rect(pos=(30, 0), size=(210, 90)), text("10:00", 54, outline=4, outline_color=GREY_DARK)),
    ])
    children = card(height, ORANGE) + icon_disc((-370, 0), 170, "Shop/CoinPile") + [
        node("TextDesc", rect(pos=(-70, 50), size=(400, 70)),
             text("Free coins", 48, BROWN, align="middleLeft", bestFit=True, minFontSize=28)),
        node("TextCount", rect(pos=(-70, -30), size=(400, 90)),
             text("x100", 72, ORANGE, outline=5, outline_color=ORANGE_DARK, align="middleLeft")),
        buy_button((310, 0), ORANGE, ORANGE_DARK, (320, 160), children=[show, claim, timer]),
    ]
    return row("ShopItemWatchVideo", {"type": "ShopItemWatchVideo"}, height, children)


def shop_dialog():
    close = node("BtnClose", rect((1, 0.5), pos=(-80, 10), size=(120, 120)), image(RED, "circle", raycast=True),
                 {"type": "Button", "pressScale": 0.9},
                 children=[node("Ring", stretch(), image(WHITE, "circle", outline=8)),
                           node("Label", stretch(), text("X", 64))])
    coins = node("Coins", rect((0, 0.5), pos=(200, 10), size=(320, 110)),
                 image([0.1, 0.18, 0.38, 0.9], "roundedRectangle", 55),
                 {"type": "OwnItemCpt", "itemID": 1001, "textCount": "TextCoin", "clickable": False},
                 children=[node("Icon", rect((0, 0.5), pos=(55, 0), size=(96, 96)), image(WHITE, sprite="Item/Coin")),
                           node("TextCoin", rect((0, 0), (1, 1), (40, 0), (-110, 0)), text("0", 56, outline=4))])
    top = node("Top", rect((0, 1), (1, 1), (0, 0), (0, 240), (0.5, 1)), children=[
        node("Band", rect((0, 0), (1, 1), (0, 20), (-30, -20)), image(BLUE, "roundedRectangle", 60)),
        node("BandLip", rect((0, 0), (1, 0), (0, 24), (-30, 16), (0.5, 0)), image(BLUE_DARK, "roundedRectangle", 8)),
        node("Title", rect(pos=(30, 10), size=(380, 140)), text("SHOP", 100, outline=8, outline_color=BLUE_DARK)),
        coins, close,
    ])
    middle = node("Middle", rect((0, 0), (1, 1), (0, -130), (0, -260)), children=[
        node("Scroll", stretch(), {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                                   "vertical": True, "horizontal": False, "movementType": "elastic"},
             children=[node("Viewport", stretch(), image([1, 1, 1, 0], raycast=True), children=[
                 node("Content", rect((0.5, 1), pos=(0, -10), size=(ROW_WIDTH, 2000), pivot=(0.5, 1)))])]),
    ])
    return {"name": "ShopDialog", "layer": "UI",
            "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                            "sortOrder": 60},
                           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                           # Ten rows a third of a second apart would keep the last one out for
                           # three seconds; a quick ripple brings the whole list in within one.
                           {"type": "ShopDialog", "aniEnterSecond": 0.35, "aniIntervalSecond": 0.08},
                           {"type": "ShopDialogAni"}],
            "children": [
                node("Bg", stretch(), image([0, 0, 0, 0.75], raycast=True)),
                node("SafeArea", stretch(), {"type": "SafeArea"}, children=[middle, top]),
                node("Effects", stretch()),
            ]}


def fly_gold():
    return {"name": "FlyGold", "layer": "UI",
            "components": [rect(size=(90, 90)), image(WHITE, sprite="Item/Coin")]}


def write_json(rel, data):
    path = os.path.join(ROOT, rel + ".prefab.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write_json("Prefabs/UI/ShopDialog", shop_dialog())
    write_json("Prefabs/UI/ShopItem/ShopItemNormal", normal_row("ShopItemNormal"))
    write_json("Prefabs/UI/ShopItem/ShopItemGas", normal_row("ShopItemGas"))
    write_json("Prefabs/UI/ShopItem/ShopItemPack", pack_row())
    write_json("Prefabs/UI/ShopItem/ShopItemWatchVideo", video_row())
    write_json("Effect/Prefabs/FlyGold", fly_gold())


if __name__ == "__main__":
    main()
