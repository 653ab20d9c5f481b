#!/usr/bin/env python3
"""Writes the pause dialog, the home screen's settings dialog, the level
browser's cell and the rating dialog, in the look of the HUD: cream panels
with an orange header, chunky buttons with a darker lip, icons drawn from
plain shapes. Run from the repository root; the files are committed."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_frame_ui import (BROWN, CREAM, GREEN, GREEN_DARK, NAVY, NAVY_DARK, ORANGE, RED, RED_DARK, WHITE,  # noqa: E402
                           YELLOW, image, node, rect, stretch, text, write)
from make_consent_ui import analytics_switch  # noqa: E402

BLUE = [0.2, 0.5, 0.95, 1]
BLUE_DARK = [0.1, 0.3, 0.65, 1]
ORANGE_DARK = [0.75, 0.36, 0.04, 1]
GREY = [0.62, 0.64, 0.7, 1]
GREY_DARK = [0.42, 0.44, 0.5, 1]
PANEL_LINE = [0.88, 0.82, 0.7, 1]
BOX = [0.86, 0.9, 0.96, 1]


def dialog_root(name, component, children):
    return {"name": name, "layer": "UI",
            "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                            "sortOrder": 100}, stretch(), {"type": "CanvasGroup"}] + component,
            "children": [node("Mask", stretch(), image([0.04, 0.07, 0.2, 0.8], raycast=True)),
                         node("SafeArea", stretch(), {"type": "SafeArea"}, children=children)]}


def header(title, height=170):
    return node("Header", rect((0, 1), (1, 1), (0, 0), (0, height), (0.5, 1)), image(ORANGE, "roundedRectangle", 56),
                children=[node("TextTitle", stretch(), text(title, 84, WHITE, outline=6,
                                                             outline_color=[0.55, 0.25, 0.02, 1]))])


def close_button(pos=(-80, -82)):
    return node("BtnClose", rect((1, 1), pos=pos, size=(110, 110), pivot=(0.5, 0.5)),
                image(RED, "circle", raycast=True), {"type": "Button"},
                children=[node("Ring", stretch(), image(WHITE, "circle", outline=9)),
                          rotated(node("Bar1", rect((0.5, 0.5), size=(60, 15)), image(WHITE, "roundedRectangle", 7)), 45),
                          rotated(node("Bar2", rect((0.5, 0.5), size=(60, 15)), image(WHITE, "roundedRectangle", 7)), -45)])


def rotated(n, degrees):
    n["rotation"] = [0, 0, degrees]
    return n


def chunky_button(name, label, pos, size, face, lip, font=64, anchor=(0.5, 1), children=None):
    w, h = size
    return node(name, rect(anchor, pos=pos, size=size), {"type": "Button"}, children=[
        node("Lip", rect((0.5, 0.5), pos=(0, -10), size=(w, h)), image(lip, "roundedRectangle", h * 0.4)),
        node("Face", rect((0.5, 0.5), size=(w, h)), image(face, "roundedRectangle", h * 0.4, raycast=True)),
        node("Shine", rect((0.5, 1), pos=(0, -18), size=(w - 60, 22)), image([1, 1, 1, 0.25], "roundedRectangle", 11)),
        node("Label", stretch((20, 0)), text(label, font, WHITE, outline=5, outline_color=lip, bestFit=True, wrap=False,
                                             minFontSize=30)),
    ] + (children or []))


# ------------------------------------------------------------------ icons

def icon_music(color=WHITE):
    return node("Icon", rect((0.5, 0.5), pos=(0, 8), size=(120, 120)), children=[
        node("HeadL", rect((0.5, 0.5), pos=(-30, -34), size=(44, 36)), image(color, "circle")),
        node("HeadR", rect((0.5, 0.5), pos=(34, -22), size=(44, 36)), image(color, "circle")),
        node("StemL", rect((0.5, 0.5), pos=(-12, 4), size=(10, 78)), image(color)),
        node("StemR", rect((0.5, 0.5), pos=(52, 16), size=(10, 78)), image(color)),
        rotated(node("Beam", rect((0.5, 0.5), pos=(20, 48), size=(76, 18)), image(color)), 14),
    ])


def icon_sound(color=WHITE):
    return node("Icon", rect((0.5, 0.5), pos=(0, 8), size=(120, 120)), children=[
        node("Box", rect((0.5, 0.5), pos=(-44, 0), size=(30, 40)), image(color, "roundedRectangle", 4)),
        rotated(node("ConeTop", rect((0.5, 0.5), pos=(-20, 14), size=(44, 14)), image(color)), 40),
        rotated(node("ConeBottom", rect((0.5, 0.5), pos=(-20, -14), size=(44, 14)), image(color)), -40),
        node("ConeFace", rect((0.5, 0.5), pos=(-6, 0), size=(12, 70)), image(color)),
        node("Bar1", rect((0.5, 0.5), pos=(20, 0), size=(10, 26)), image(color, "roundedRectangle", 5)),
        node("Bar2", rect((0.5, 0.5), pos=(38, 0), size=(10, 48)), image(color, "roundedRectangle", 5)),
        node("Bar3", rect((0.5, 0.5), pos=(56, 0), size=(10, 70)), image(color, "roundedRectangle", 5)),
    ])


def icon_vibration(color=WHITE):
    return node("Icon", rect((0.5, 0.5), pos=(0, 8), size=(120, 120)), children=[
        node("Phone", rect((0.5, 0.5), size=(50, 86)), image(color, "roundedRectangle", 10, outline=8)),
        node("Screen", rect((0.5, 0.5), pos=(0, 4), size=(24, 50)), image(color, "roundedRectangle", 3)),
        node("WaveL1", rect((0.5, 0.5), pos=(-40, 12), size=(8, 30)), image(color, "roundedRectangle", 4)),
        node("WaveL2", rect((0.5, 0.5), pos=(-40, -20), size=(8, 30)), image(color, "roundedRectangle", 4)),
        node("WaveR1", rect((0.5, 0.5), pos=(40, 12), size=(8, 30)), image(color, "roundedRectangle", 4)),
        node("WaveR2", rect((0.5, 0.5), pos=(40, -20), size=(8, 30)), image(color, "roundedRectangle", 4)),
        node("WaveLL", rect((0.5, 0.5), pos=(-56, -4), size=(8, 30)), image(color, "roundedRectangle", 4)),
        node("WaveRR", rect((0.5, 0.5), pos=(56, -4), size=(8, 30)), image(color, "roundedRectangle", 4)),
    ])


def icon_lock(scale=1.0):
    s = scale
    return node("Lock", rect((0.5, 0.5), pos=(0, 0), size=(120 * s, 140 * s)), children=[
        node("Shackle", rect((0.5, 0.5), pos=(0, 28 * s), size=(74 * s, 84 * s)),
             image([0.85, 0.87, 0.92, 1], "circle", outline=14 * s)),
        node("Body", rect((0.5, 0.5), pos=(0, -22 * s), size=(104 * s, 80 * s)), image(YELLOW, "roundedRectangle", 16 * s)),
        node("Hole", rect((0.5, 0.5), pos=(0, -16 * s), size=(20 * s, 20 * s)), image(BROWN, "circle")),
        node("Slot", rect((0.5, 0.5), pos=(0, -32 * s), size=(9 * s, 24 * s)), image(BROWN)),
    ])


def switch(name, label, icon, x, y, size=(250, 230)):
    """A switch button: a green tile with its icon and ON, covered by a grey tile with OFF and a slash
    while the switch is off (the cover is the node the settings panel shows and hides)."""
    w, h = size
    face = h - 60
    off = node(name.replace("Btn", "") + "Close", rect((0.5, 1), pos=(0, -face / 2), size=(w, face)), children=[
        node("Lip", rect((0.5, 0.5), pos=(0, -10), size=(w, face)), image(GREY_DARK, "roundedRectangle", 40)),
        node("Face", stretch(), image(GREY, "roundedRectangle", 40)),
        node("IconOff", stretch(), children=[icon(GREY_DARK)]),
        rotated(node("Slash", rect((0.5, 0.5), pos=(0, 8), size=(150, 16)), image(RED, "roundedRectangle", 8)), 40),
        node("State", rect((0.5, 0), pos=(0, 14), size=(w, 40)), text("OFF", 34, WHITE, outline=3,
                                                                       outline_color=GREY_DARK)),
    ])
    return node(name, rect((0.5, 1), pos=(x, y), size=(w, h), pivot=(0.5, 1)), {"type": "Button"}, children=[
        node("Lip", rect((0.5, 1), pos=(0, -face / 2 - 10), size=(w, face)), image(GREEN_DARK, "roundedRectangle", 40)),
        node("Face", rect((0.5, 1), pos=(0, -face / 2), size=(w, face)), image(GREEN, "roundedRectangle", 40, raycast=True),
             children=[icon(), node("State", rect((0.5, 0), pos=(0, 14), size=(w, 40)),
                                    text("ON", 34, WHITE, outline=3, outline_color=GREEN_DARK))]),
        off,
        node("Label", rect((0.5, 0), pos=(0, 22), size=(w + 40, 50)), text(label, 40, NAVY)),
    ])


def link(name, label, x, y, width=400, font=38):
    return node(name, rect((0.5, 0), pos=(x, y), size=(width, 80)), image([1, 1, 1, 0], raycast=True),
                {"type": "Button", "pressScale": 0.95},
                children=[node("Label", stretch(), text(label, font, BLUE_DARK, bold=True)),
                          node("Underline", rect((0.5, 0), pos=(0, 12), size=(width - 60, 4)), image(BLUE_DARK))])


def switches(y):
    return [switch("BtnMusic", "MUSIC", icon_music, -290, y),
            switch("BtnSound", "SOUND", icon_sound, 0, y),
            switch("BtnShake", "VIBRATION", icon_vibration, 290, y)]


# ------------------------------------------------------------ the dialogs

def setting_dialog():
    panel = node("Panel", rect((0.5, 0.5), pos=(0, 0), size=(940, 860)), image(CREAM, "roundedRectangle", 56),
                 children=[header("SETTINGS"), close_button()] + switches(-225) + [
                     analytics_switch(0, 262, 440),
                     node("Rule", rect((0.5, 0), pos=(0, 150), size=(800, 6)), image(PANEL_LINE, "roundedRectangle", 3)),
                     link("BtnPrivacyPolicy", "Privacy Policy", -210, 50),
                     link("BtnService", "Terms of Service", 210, 50),
                 ])
    return dialog_root("SettingDialog", [{"type": "SettingCpt"}], [panel])


def pause_dialog():
    level = node("LevelPill", rect((0.5, 1), pos=(0, -245), size=(420, 100)), image(NAVY, "roundedRectangle", 50),
                 children=[node("TextLevel", stretch(), text("Level 1", 56, WHITE))])
    browser = node("LevelBrowser", rect((0.5, 1), pos=(0, -1010), size=(900, 760)),
                   image(BOX, "roundedRectangle", 36),
                   {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "vertical": True,
                    "horizontal": False, "movementType": "elastic"},
                   {"type": "ScrollViewCircle", "itemTemplate": "Prefabs/UI/LevelItem", "m_ItemSize": [420, 360],
                    "m_ContentPadding": [20, 10], "m_ClippingWndSize": 740, "m_Spacling": 20,
                    "m_MaxRowCount": 100, "m_MaxColumnCount": 2},
                   children=[node("Viewport", stretch((0, 10)), image([1, 1, 1, 0], raycast=True), {"type": "RectMask"},
                                  children=[node("Content", rect((0, 1), (1, 1), (0, 0), (0, 740), (0.5, 1)))])])
    title = node("BrowserTitle", rect((0.5, 1), pos=(0, -592), size=(600, 56)), text("YOUR LEVELS", 40, NAVY))
    buttons = [
        chunky_button("BtnReset", "RETRY", (-305, -1480), (280, 150), ORANGE, ORANGE_DARK, 54),
        chunky_button("BtnReturnHome", "HOME", (0, -1480), (280, 150), BLUE, BLUE_DARK, 54),
        chunky_button("BtnContinue", "RESUME", (305, -1480), (280, 150), GREEN, GREEN_DARK, 54),
    ]
    panel = node("Panel", rect((0.5, 0.5), pos=(0, 0), size=(980, 1700)), image(CREAM, "roundedRectangle", 56),
                 children=[header("PAUSED"), close_button(), level] + switches(-316) + [title, browser] + buttons + [
                     link("BtnPrivacyPolicy", "Privacy Policy", -315, 34, 300, 30),
                     analytics_switch(0, 74, 250, 88, compact=True),
                     link("BtnService", "Terms of Service", 315, 34, 300, 30),
                 ])
    # The switches sit a little lower and smaller here than on the home settings dialog.
    return dialog_root("PauseDialog", [{"type": "PauseDialog"}, {"type": "SettingCpt"}], [panel])


def star(i, x):
    return node("Star%d" % i, rect((0.5, 0.5), pos=(x, 0), size=(60, 60)),
                image([0.55, 0.58, 0.66, 0.55], sprite="Item/Star"),
                children=[node("On", stretch(), image(WHITE, sprite="Item/Star"))])


def level_item():
    picture = node("Picture", rect((0, 0.5), pos=(104, 0), size=(180, 316)), image(NAVY_DARK, "roundedRectangle", 18),
                   children=[node("ImgLevel", stretch((6, 6)), image(WHITE, preserveAspect=True)),
                             node("Mask", stretch((6, 6)), image(GREY_DARK, "roundedRectangle", 14),
                                  children=[icon_lock(0.9)])])
    info = node("Info", rect((1, 0.5), pos=(-108, 0), size=(210, 316)), children=[
        node("TextLevel", rect((0.5, 1), pos=(0, -40), size=(210, 70)), text("LEVEL 1", 42, NAVY, bestFit=True,
                                                                          minFontSize=26)),
        node("Grades", rect((0.5, 0.5), pos=(0, 0), size=(200, 64)), children=[star(0, -66), star(1, 0), star(2, 66)]),
        # One line at any length: shrinks rather than wraps.
        node("TextGas", rect((0.5, 0), pos=(0, 40), size=(210, 56)), text("Length -- m", 26, BROWN, bestFit=True,
                                                                      minFontSize=18, wrap=False)),
    ])
    current = node("Current", stretch(), children=[
        node("Ring", stretch((-6, -6)), image(YELLOW, "roundedRectangle", 36, outline=10)),
        node("Badge", rect((0, 0), pos=(104, 36), size=(120, 48)), image(GREEN, "roundedRectangle", 26),
             children=[node("Text", stretch(), text("NEXT", 30, WHITE, outline=3, outline_color=GREEN_DARK))]),
    ])
    return {"name": "LevelItem", "layer": "UI",
            "components": [rect((0.5, 1), pos=(0, 0), size=(420, 340)), {"type": "Item"}],
            "children": [
                node("BtnClick", stretch(), image(WHITE, "roundedRectangle", 32, raycast=True), {"type": "Button",
                                                                                                "pressScale": 0.96},
                     children=[picture, info, current,
                               node("Text_Index", rect((0, 1), pos=(30, -20), size=(60, 30)), text("", 20, GREY),
                                    active=False)]),
            ]}


def rate_star(i, x):
    return node("Star%d" % i, rect((0.5, 0.5), pos=(x, 0), size=(150, 150)),
                image([0.55, 0.58, 0.66, 0.5], sprite="Item/Star", raycast=True), {"type": "Button", "pressScale": 0.9},
                children=[node("Lit", stretch(), image(WHITE, sprite="Item/Star"))])


def rate_dialog():
    face = node("Face", rect((0.5, 1), pos=(0, -330), size=(200, 200)), image(YELLOW, "circle"), children=[
        node("Smile", rect((0.5, 0.5), pos=(0, -30), size=(110, 60)), image(BROWN, "circle", outline=12)),
        node("SmileCut", rect((0.5, 0.5), pos=(0, 0), size=(130, 60)), image(YELLOW)),
        node("EyeL", rect((0.5, 0.5), pos=(-40, 26), size=(30, 42)), image(BROWN, "circle")),
        node("EyeR", rect((0.5, 0.5), pos=(40, 26), size=(30, 42)), image(BROWN, "circle")),
    ])
    panel = node("Panel", rect((0.5, 0.5), pos=(0, 0), size=(940, 1060)), image(CREAM, "roundedRectangle", 56),
                 children=[header("RATE US"), close_button(), face,
                           node("TextInfo", rect((0.5, 1), pos=(0, -500), size=(820, 130)),
                                text("Enjoying the game? Tell us with a few stars!", 46, BROWN, bestFit=True,
                                     minFontSize=30)),
                           node("Stars", rect((0.5, 1), pos=(0, -660), size=(860, 160)),
                                children=[rate_star(i, -340 + 170 * i) for i in range(5)]),
                           chunky_button("BtnConfirm", "RATE", (0, -850), (460, 150), GREEN, GREEN_DARK, 70),
                           link("BtnLater", "Maybe later", 0, 36, 360)])
    return dialog_root("RateDialog", [{"type": "RateCpt"}], [panel])


def main():
    write("Prefabs/UI/SettingDialog.prefab.json", setting_dialog())
    write("Prefabs/UI/PauseDialog.prefab.json", pause_dialog())
    write("Prefabs/UI/LevelItem.prefab.json", level_item())
    write("Prefabs/UI/RateDialog.prefab.json", rate_dialog())


if __name__ == "__main__":
    main()
