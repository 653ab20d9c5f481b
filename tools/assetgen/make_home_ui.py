#!/usr/bin/env python3
"""Writes the home screen, the rewards dialog and its reward view, and the
chest's skeleton animation that the home widgets and the dialog share.

The home screen keeps its middle clear: the showroom car turns there in 3D,
behind the interface. Its five edge panels (top bar, the two chest cards,
PLAY, the garage button) are what the entry animation slides in.

Run from the repository root; the files are committed."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_frame_ui import (BROWN, CREAM, GREEN, GREEN_DARK, NAVY, NAVY_DARK, ORANGE, RED, WHITE, YELLOW, image,
                           node, rect, stretch, text, write)

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

GOLD = [1, 0.78, 0.18, 1]
GOLD_DARK = [0.78, 0.5, 0.05, 1]
WOOD = [0.72, 0.42, 0.2, 1]
WOOD_DARK = [0.5, 0.27, 0.12, 1]
VIOLET = [0.45, 0.33, 0.85, 1]
VIOLET_DARK = [0.3, 0.2, 0.6, 1]
PANEL = [0.1, 0.16, 0.34, 0.82]
ORANGE_DARK = [0.7, 0.33, 0.02, 1]


def button(name, pos, size, face, lip, radius, children, anchor=(0.5, 0.5), press=0.93, group=False):
    """A chunky button: a darker lip under the face, a shine, then the content."""
    comps = [rect(anchor, pos=pos, size=size), {"type": "Button", "pressScale": press}]
    if group:
        comps.append({"type": "CanvasGroup"})
    return node(name, *comps, children=[
        node("Lip", rect((0.5, 0.5), pos=(0, -12), size=size), image(lip, "roundedRectangle", radius)),
        node("Face", rect((0.5, 0.5), size=size), image(face, "roundedRectangle", radius, raycast=True)),
        node("Shine", rect((0.5, 1), pos=(0, -22), size=(size[0] - 60, 30)),
             image([1, 1, 1, 0.22], "roundedRectangle", 15)),
    ] + children)


def chest(name, pos, scale, skin_wood=True):
    """The chest the skeleton animation drives: body and lid each carry a wooden and a violet look,
    and the skins pick one ("02" the level chest's wood, "01" the star chest's violet)."""
    s = scale

    def r(p, size, pivot=(0.5, 0.5)):
        return rect((0.5, 0.5), pos=(p[0] * s, p[1] * s), size=(size[0] * s, size[1] * s), pivot=pivot)

    def looks(part_size, radius, band_y):
        out = []
        for look, face, dark in (("Wood", WOOD, WOOD_DARK), ("Star", VIOLET, VIOLET_DARK)):
            out.append(node(look, r((0, 0), part_size), image(dark, "roundedRectangle", radius * s), children=[
                node("Face", r((0, 4), (part_size[0] - 16, part_size[1] - 12)), image(face, "roundedRectangle", (radius - 4) * s)),
                node("Band", r((0, band_y), (part_size[0] - 16, 18)), image(GOLD, "roundedRectangle", 6 * s)),
                node("StrapL", r((-part_size[0] * 0.3, 0), (22, part_size[1] - 4)), image(GOLD_DARK, "roundedRectangle", 6 * s)),
                node("StrapR", r((part_size[0] * 0.3, 0), (22, part_size[1] - 4)), image(GOLD_DARK, "roundedRectangle", 6 * s)),
            ], active=(look == "Wood") == skin_wood))
        return out

    return node(name, rect((0.5, 0.5), pos=pos, size=(240 * s, 220 * s)),
                {"type": "SkeletonAnimation", "skeleton": "Anim/Chest", "skin": "02" if skin_wood else "01",
                 "animation": "hall_idle", "loop": True},
                children=[
                    node("Glow", r((0, 0), (300, 300)), image([1, 0.9, 0.4, 0.0], "circle")),
                    node("Shadow", r((0, -96), (230, 40)), image([0, 0, 0, 0.25], "circle")),
                    node("Body", r((0, -30), (220, 130)), children=looks((220, 130), 22, 20)),
                    node("Lid", r((0, 48), (232, 80)), children=looks((232, 80), 30, -6)),
                    node("Lock", r((0, 6), (54, 64)), image(GOLD, "roundedRectangle", 14 * s), children=[
                        node("Hole", r((0, -4), (14, 24)), image(GOLD_DARK, "roundedRectangle", 6 * s))]),
                ])


def chest_card(name, component, title, skin_wood, pos, anchor, pivot, extra=None):
    """A home-screen chest widget: title, chest, progress bar with its text, and the FULL badge."""
    comp = {"type": component}
    comp.update(extra or {})
    return dict(scale=[0.9, 0.9, 1], **node(name, rect(anchor, pos=pos, size=(300, 340), pivot=pivot), comp, children=[
        node("Card", stretch(), image(PANEL, "roundedRectangle", 44)),
        node("Edge", stretch(), image([1, 1, 1, 0.35], "roundedRectangle", 44, outline=5)),
        chest("Chest", (0, 20), 0.8, skin_wood),
        # After the chest, so its glow never covers the title.
        node("Title", rect((0.5, 1), pos=(0, -40), size=(280, 60)), text(title, 36, WHITE, outline=4, outline_color=NAVY_DARK)),
        node("Bar", rect((0.5, 0), pos=(0, 50), size=(250, 56)), image(NAVY_DARK, "roundedRectangle", 28), children=[
            node("Fill", stretch((6, 6)), image(GREEN if skin_wood else GOLD, "roundedRectangle", 22,
                                                 fillMethod="horizontal", fillOrigin="left", fillAmount=0)),
            node("TextProgress", stretch(), text("0/5", 34, WHITE, outline=4, outline_color=NAVY_DARK)),
        ]),
        # On the chest's lid, below the title, not on the title's end.
        node("Finish", rect((1, 1), pos=(-40, -108), size=(76, 76)), image(RED, "circle"), children=[
            node("Ring", stretch(), image(WHITE, "circle", outline=6)),
            node("Mark", stretch(), text("!", 52, WHITE)),
        ], active=False),
        node("BtnClick", stretch(), image([1, 1, 1, 0], raycast=True), {"type": "Button", "pressScale": 0.95}),
    ]))


def pill(name, pos, size, icon, value_name, value):
    return node(name, rect((0.5, 1), pos=pos, size=size), image(PANEL, "roundedRectangle", size[1] / 2), children=[
        icon,
        node(value_name, rect((0.5, 0.5), pos=(30, 0), size=(size[0] - 110, size[1])),
             text(value, 44, WHITE, outline=4, outline_color=NAVY_DARK)),
    ])


def home():
    coin = node("Icon", rect((0, 0.5), pos=(52, 0), size=(84, 84)), image(WHITE, sprite="Item/Coin", preserveAspect=True))
    star = node("Icon", rect((0, 0.5), pos=(50, 0), size=(80, 80)), text("\u2605", 72, YELLOW, outline=4, outline_color=GOLD_DARK))
    setting = button("BtnSetting", (-462, -90), (130, 130), [0.36, 0.56, 0.95, 1], [0.18, 0.3, 0.62, 1], 40,
                     [node("Icon", stretch(), text("\u2699", 92, WHITE, outline=4, outline_color=[0.18, 0.3, 0.62, 1]))],
                     anchor=(0.5, 1))
    top = node("TopNode", rect((0.5, 1), pos=(0, 0), size=(1080, 560), pivot=(0.5, 1)), children=[
        setting,
        pill("Coins", (-232, -90), (260, 100), coin, "TextCoin", "0"),
        # The energy widget's own layout sits 470 below the top; moved into the bar.
        {"name": "EnergyCpt", "prefab": "Prefabs/UI/EnergyCpt", "position": [92, 380, 0]},
        pill("Stars", (412, -90), (216, 100), star, "TextStar", "0"),
        node("Logo", rect((0.5, 1), pos=(0, -270), size=(1000, 220)),
             text("CARLINE", 170, WHITE, outline=12, outline_color=NAVY)),
        node("Tagline", rect((0.5, 1), pos=(0, -408), size=(760, 70)), image([0.16, 0.2, 0.33, 0.85], "roundedRectangle", 35),
             children=[node("Text", stretch(), text("Draw the way. Park them all!", 38))]),
    ])
    left = node("LeftNode", rect((0, 0.5), pos=(24, 345), size=(300, 340), pivot=(0, 0.5)), children=[
        chest_card("LevelChestCpt", "LevelChestCpt", "LEVEL CHEST", True, (0, 0), (0.5, 0.5), (0.5, 0.5))])
    right = node("RightNode", rect((1, 0.5), pos=(-24, 345), size=(300, 340), pivot=(1, 0.5)), children=[
        chest_card("StarChestCpt", "StarChestCpt", "STAR CHEST", False, (0, 0), (0.5, 0.5), (0.5, 0.5))])
    garage = button("BtnGarage", (0, 0), (200, 200), ORANGE, ORANGE_DARK, 50, [
        node("Car", rect((0.5, 0.5), pos=(0, 22), size=(130, 60)), image(WHITE, "roundedRectangle", 24), children=[
            node("Cabin", rect((0.5, 0.5), pos=(-6, 38), size=(76, 40)), image(WHITE, "roundedRectangle", 16)),
            node("WheelL", rect((0.5, 0.5), pos=(-38, -30), size=(36, 36)), image(NAVY_DARK, "circle")),
            node("WheelR", rect((0.5, 0.5), pos=(38, -30), size=(36, 36)), image(NAVY_DARK, "circle")),
        ]),
        node("Label", rect((0.5, 0), pos=(0, 34), size=(200, 50)), text("GARAGE", 36, WHITE, outline=4, outline_color=ORANGE_DARK)),
        node("RedDot", rect((1, 1), pos=(-16, -16), size=(64, 64)), image(RED, "circle"), children=[
            node("Ring", stretch(), image(WHITE, "circle", outline=6)),
            node("Mark", stretch(), text("!", 44, WHITE))], active=False),
    ])
    right_side = node("RightSideNode", rect((1, 0), pos=(-40, 560), size=(200, 200), pivot=(1, 0)), children=[garage])
    start = button("BtnStart", (0, 0), (660, 240), GREEN, GREEN_DARK, 90, [
        node("Label", rect((0.5, 0.5), pos=(0, 28), size=(600, 130)), text("PLAY", 120, WHITE, outline=8, outline_color=GREEN_DARK)),
        node("TextLevel", rect((0.5, 0.5), pos=(0, -62), size=(600, 70)), text("Level 1", 50, [0.92, 1, 0.9, 1], outline=4, outline_color=GREEN_DARK)),
    ])
    bottom = node("BottomNode", rect((0.5, 0), pos=(0, 150), size=(660, 260), pivot=(0.5, 0)), children=[start])
    return {"name": "Home", "layer": "UI",
            "components": [stretch(),
                           {"type": "HomePage", "buttonSetting": "SafeArea/TopNode/BtnSetting",
                            "buttonStartGame": "SafeArea/BottomNode/BtnStart",
                            "buttonGarage": "SafeArea/RightSideNode/BtnGarage",
                            "textCurrentLevel": "SafeArea/BottomNode/BtnStart/TextLevel",
                            "mRedObj": "SafeArea/RightSideNode/BtnGarage/RedDot",
                            "mtextStar": "SafeArea/TopNode/Stars/TextStar",
                            "textCoin": "SafeArea/TopNode/Coins/TextCoin"},
                           {"type": "HomePageAni", "screenMoveScale": 0.5, "startActive": True, "aniEase": "OutBack"}],
            # The middle stays clear: the showroom car is drawn there behind the interface.
            "children": [
                node("SafeArea", stretch(), {"type": "SafeArea"}, children=[top, left, right, right_side, bottom]),
                # Swallows taps while the panels slide in (hidden when the screen comes to life).
                node("ClickMask", stretch(), image([0, 0, 0, 0], raycast=True)),
            ]}


def rewards_item():
    return {"name": "RewardsItem", "layer": "UI",
            "components": [rect((0.5, 0.5), size=(150, 170)), {"type": "RewardsItem"}],
            "children": [
                node("Back", rect((0.5, 0.5), pos=(0, 20), size=(132, 132)), image([1, 1, 1, 0.95], "roundedRectangle", 34)),
                node("Edge", rect((0.5, 0.5), pos=(0, 20), size=(132, 132)), image(GOLD, "roundedRectangle", 34, outline=6)),
                node("Icon", rect((0.5, 0.5), pos=(0, 22), size=(96, 96)), image(WHITE, sprite="Item/Coin", preserveAspect=True)),
                node("TextCount", rect((0.5, 0.5), pos=(0, -74), size=(170, 56)),
                     text("x1", 40, WHITE, outline=5, outline_color=NAVY_DARK, bestFit=True, minFontSize=24)),
            ]}


def rewards_dialog():
    rays = [node("Ray%d" % i, rect((0.5, 0.5), size=(80, 900)), image([1, 0.95, 0.6, 0.12], "roundedRectangle", 40),
                 ) for i in range(6)]
    for i, r in enumerate(rays):
        r["rotation"] = [0, 0, 15 + i * 30]
    def light(name, pos):
        return node(name, rect((0.5, 0.5), pos=pos, size=(900, 900)), children=[
            dict(r, rotation=list(r["rotation"])) for r in rays] + [
            node("Glow", rect((0.5, 0.5), size=(520, 520)), image([1, 0.9, 0.45, 0.3], "circle")),
            node("Core", rect((0.5, 0.5), size=(300, 300)), image([1, 0.95, 0.7, 0.35], "circle")),
        ])
    video_tag = node("VideoTag", rect((0.5, 0.5), pos=(-200, 0), size=(120, 86)), image(WHITE, "roundedRectangle", 22),
                     children=[node("Play", stretch(), text("\u25b6", 52, [0.85, 0.42, 0.02, 1]))])
    double = button("BtnDoubleClaim", (0, 0), (600, 150), ORANGE, ORANGE_DARK, 50, [
        video_tag,
        node("Label", rect((0.5, 0.5), pos=(50, 0), size=(380, 150)), text("CLAIM x2", 62, WHITE, outline=5, outline_color=ORANGE_DARK)),
    ], group=True)
    claim = node("BtnClaim", rect((0.5, 0.5), pos=(0, -150), size=(360, 90)), image([1, 1, 1, 0], raycast=True),
                 {"type": "Button", "pressScale": 0.93},
                 children=[node("Label", stretch(), text("No, thanks", 44, [1, 1, 1, 0.9], outline=3, outline_color=NAVY_DARK))])
    plain = button("BtnClaimWithoutAds", (0, 0), (520, 150), GREEN, GREEN_DARK, 50, [
        node("Label", stretch(), text("CLAIM", 70, WHITE, outline=6, outline_color=GREEN_DARK))], group=True)
    ribbon = node("Ribbon", rect((0.5, 0.5), pos=(0, 560), size=(760, 130)), children=[
        node("TailL", rect((0.5, 0.5), pos=(-350, -24), size=(140, 100)), image([0.62, 0.12, 0.1, 1], "roundedRectangle", 20)),
        node("TailR", rect((0.5, 0.5), pos=(350, -24), size=(140, 100)), image([0.62, 0.12, 0.1, 1], "roundedRectangle", 20)),
        node("Band", stretch(), image(RED, "roundedRectangle", 40)),
        node("Shine", rect((0.5, 1), pos=(0, -18), size=(680, 24)), image([1, 1, 1, 0.2], "roundedRectangle", 12)),
        node("TextTitle", stretch(), text("REWARDS", 72, WHITE, outline=6, outline_color=[0.5, 0.08, 0.06, 1])),
    ])
    panel = node("Panel", rect((0.5, 0.5), pos=(0, 0), size=(1000, 1300)), children=[
        ribbon,
        node("ChestNode", rect((0.5, 0.5), pos=(0, 250), size=(500, 500)), children=[
            light("Light", (0, 20)), chest("Chest", (0, 0), 1.6, True)]),
        dict(light("PlainLight", (0, 0)), scale=[0.75, 0.75, 1]),
        node("BtnOpenChest", rect((0.5, 0.5), pos=(0, 250), size=(460, 420)), image([1, 1, 1, 0], raycast=True),
             {"type": "Button", "pressScale": 0.97},
             children=[node("Hint", rect((0.5, 0), pos=(0, -30), size=(460, 60)),
                            text("Tap to open!", 44, WHITE, outline=4, outline_color=NAVY_DARK))]),
        node("RewardNode", rect((0.5, 0.5), pos=(0, -120), size=(10, 10)), children=[]),
        node("FlyRewardNode", rect((0.5, 0.5), size=(10, 10))),
        node("ButtonArea", rect((0.5, 0.5), pos=(0, -420), size=(640, 320)), children=[double, claim]),
        node("ButtonWithoutAdsArea", rect((0.5, 0.5), pos=(0, -420), size=(560, 200)), children=[plain]),
    ])
    panel["children"][4]["scale"] = [1.45, 1.45, 1]
    return {"name": "RewardsDialog", "layer": "UI",
            "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                            "sortOrder": 110},
                           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                           {"type": "CanvasGroup"}, {"type": "RewardsDialog"}],
            "children": [node("Mask", stretch(), image([0.04, 0.07, 0.2, 0.88], raycast=True)),
                         node("SafeArea", stretch(), {"type": "SafeArea"}, children=[panel])]}


def keys(values, curve=None):
    out = []
    for t, v in values:
        k = {"time": t, "value": v}
        if curve:
            k["curve"] = curve
        out.append(k)
    return out


def chest_skeleton():
    shake = keys([(0, 0), (0.08, -7), (0.16, 7), (0.24, -7), (0.32, 7), (0.4, 0), (1.0, 0)], "InOutSine")
    lid_open_pos = [0, 62]
    return {
        "skins": {
            "01": {"Body": "Star", "Lid": "Star"},
            "02": {"Body": "Wood", "Lid": "Wood"},
        },
        "animations": {
            # A gentle bob while the chest fills up.
            "hall_idle": {"duration": 1.6, "timelines": {
                ".": {"scale": keys([(0, 1), (0.8, 1.05), (1.6, 1)], "InOutSine")},
                "Glow": {"alpha": keys([(0, 0)])},
            }},
            # Full: it rattles and glows to be opened.
            "hall_close-idle": {"duration": 1.0, "timelines": {
                ".": {"rotation": shake, "scale": keys([(0, 1), (0.2, 1.08), (0.4, 1), (1.0, 1)], "OutQuad")},
                "Glow": {"alpha": keys([(0, 0.35), (0.5, 0.7), (1.0, 0.35)], "InOutSine")},
            }},
            "close-idle": {"duration": 1.0, "timelines": {
                ".": {"rotation": shake},
                "Glow": {"alpha": keys([(0, 0.2), (0.5, 0.45), (1.0, 0.2)], "InOutSine")},
            }},
            "open": {"duration": 0.45, "timelines": {
                ".": {"scale": keys([(0, 1), (0.15, 1.18), (0.45, 1)], "OutBack"), "rotation": keys([(0, 0)])},
                "Lid": {"position": keys([(0, [0, 0]), (0.2, lid_open_pos)], "OutBack"),
                        "rotation": keys([(0, 0), (0.2, 14)], "OutBack")},
                "Lock": {"active": [{"time": 0, "value": True}, {"time": 0.1, "value": False}]},
                "Glow": {"alpha": keys([(0, 0.3), (0.3, 0.9)])},
            }},
            "open-idle": {"duration": 1.4, "timelines": {
                "Lid": {"position": keys([(0, lid_open_pos), (0.7, [0, 70]), (1.4, lid_open_pos)], "InOutSine"),
                        "rotation": keys([(0, 14)])},
                "Lock": {"active": [{"time": 0, "value": False}]},
                "Glow": {"alpha": keys([(0, 0.6), (0.7, 0.9), (1.4, 0.6)], "InOutSine")},
            }},
        },
    }


def main():
    write("Prefabs/UI/Home.prefab.json", home())
    write("Prefabs/UI/RewardsDialog.prefab.json", rewards_dialog())
    write("Prefabs/UI/RewardsItem.prefab.json", rewards_item())
    with open(os.path.join(ASSETS, "Anim", "Chest.json"), "w") as f:
        json.dump(chest_skeleton(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
