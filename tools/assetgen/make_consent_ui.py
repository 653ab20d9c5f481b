#!/usr/bin/env python3
"""Writes the analytics question of the first start and the analytics
switch that the settings dialogs place in their layouts. Same look as the
settings dialogs. Run from the repository root; the files are committed."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_frame_ui import (BROWN, CREAM, GREEN, GREEN_DARK, ORANGE, WHITE, image, node, rect,  # noqa: E402
                           stretch, text, write)

BLUE = [0.2, 0.5, 0.95, 1]
BLUE_DARK = [0.1, 0.3, 0.65, 1]
GREY = [0.62, 0.64, 0.7, 1]
GREY_DARK = [0.42, 0.44, 0.5, 1]

QUESTION = ("May we send anonymous game statistics, such as the levels you play, the videos you watch "
            "and the items you use? They help us make the game better.")
NOTE = "You can change this later in Settings."


def analytics_switch(x, y, width=300, height=84, anchor=(0.5, 0), compact=False):
    """The analytics switch: a green pill that reads ON, covered by a grey one that reads OFF while
    analytics is off (the cover is the node the settings panel shows and hides). The compact form
    stacks the word over its state, for a row shared with the page links."""
    def pill(name, face, lip, state):
        if compact:
            label = [node("Label", rect((0, 1), (1, 1), (0, -8), (-20, 34), (0.5, 1)),
                          text("ANALYTICS", 26, WHITE, outline=3, outline_color=lip)),
                     node("State", rect((0, 0), (1, 0), (0, 6), (-20, 40), (0.5, 0)),
                          text(state, 34, WHITE, outline=3, outline_color=lip))]
        else:
            label = [node("Label", stretch((16, 0)), text("ANALYTICS: " + state, 34, WHITE, outline=3,
                                                          outline_color=lip))]
        return node(name, stretch(), children=[
            node("Lip", rect((0.5, 0.5), pos=(0, -8), size=(width, height)), image(lip, "roundedRectangle",
                                                                                height / 2)),
            node("Face", rect((0.5, 0.5), size=(width, height)), image(face, "roundedRectangle", height / 2,
                                                                        raycast=True)),
        ] + label)
    return node("BtnAnalytics", rect(anchor, pos=(x, y), size=(width, height)), {"type": "Button"}, children=[
        pill("On", GREEN, GREEN_DARK, "ON"),
        pill("AnalyticsClose", GREY, GREY_DARK, "OFF"),
    ])


def answer_button(name, label, x):
    w, h = 420, 140
    return node(name, rect((0.5, 0), pos=(x, 90), size=(w, h), pivot=(0.5, 0)), {"type": "Button"}, children=[
        node("Lip", rect((0.5, 0.5), pos=(0, -10), size=(w, h)), image(BLUE_DARK, "roundedRectangle", 56)),
        node("Face", rect((0.5, 0.5), size=(w, h)), image(BLUE, "roundedRectangle", 56, raycast=True)),
        node("Shine", rect((0.5, 1), pos=(0, -16), size=(w - 60, 20)), image([1, 1, 1, 0.25], "roundedRectangle", 10)),
        # Sized for "DON'T ALLOW" with room to spare, on one line.
        node("Label", stretch((20, 0)), text(label, 40, WHITE, outline=5, outline_color=BLUE_DARK, bestFit=True,
                                             minFontSize=30, wrap=False)),
    ])


def consent_dialog():
    # Both answers look the same and sit side by side: neither is the easy way out.
    panel = node("Panel", rect((0.5, 0.5), size=(940, 940)), image(CREAM, "roundedRectangle", 56), children=[
        node("Header", rect((0, 1), (1, 1), (0, 0), (0, 170), (0.5, 1)), image(ORANGE, "roundedRectangle", 56),
             children=[node("TextTitle", stretch(), text("GAME STATISTICS", 76, WHITE, outline=6,
                                                         outline_color=[0.55, 0.25, 0.02, 1]))]),
        node("TextQuestion", rect((0.5, 1), pos=(0, -400), size=(820, 360)),
             text(QUESTION, 48, BROWN, bestFit=True, minFontSize=30)),
        node("TextNote", rect((0.5, 0), pos=(0, 290), size=(820, 70)), text(NOTE, 36, BROWN, bold=False)),
        answer_button("BtnAllow", "ALLOW", -225),
        # Named as a close button so the back key answers "no".
        answer_button("BtnClose", "DON'T ALLOW", 225),
    ])
    return {"name": "AnalyticsConsentDialog", "layer": "UI",
            "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                            "sortOrder": 120}, stretch(), {"type": "CanvasGroup"},
                           {"type": "AnalyticsConsentDialog"}],
            "children": [node("Mask", stretch(), image([0.04, 0.07, 0.2, 0.8], raycast=True)),
                         node("SafeArea", stretch(), {"type": "SafeArea"}, children=[panel])]}


def main():
    write("Prefabs/UI/AnalyticsConsentDialog.prefab.json", consent_dialog())


if __name__ == "__main__":
    main()
