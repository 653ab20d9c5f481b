#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/UiTypes.h"

namespace platform {

struct Screen;

// Reads "top,bottom,left,right" (whole pixels, not negative) into the
// screen's safe-area insets. Returns an empty string on success, else what
// is wrong; the screen is left unchanged then. The insets must leave some of
// the current screen on each axis.
std::string ParseSafeArea(std::string_view text, Screen& screen);

// The safe area as anchors of a full-screen rectangle (fractions, y up): the
// values a safe-area panel sets as its anchorMin and anchorMax.
struct SafeAreaAnchors {
    glm::vec2 anchorMin{0.f};
    glm::vec2 anchorMax{1.f};
};
SafeAreaAnchors SafeAreaAnchorsOf(const Screen& screen);

// The safe area in canvas units (y up, origin at the canvas's lower left)
// for a canvas with `scale` pixels per unit, and the insets alone as
// (top, bottom, left, right) in canvas units.
UiRect SafeAreaInCanvas(const Screen& screen, float scale);
glm::vec4 SafeInsetsInCanvas(const Screen& screen, float scale);

}  // namespace platform
