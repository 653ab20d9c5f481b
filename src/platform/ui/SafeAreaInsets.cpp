/*
 * Reads safe area insets from text into a Screen and converts them into the forms layout code
 * needs: anchor fractions, insets in canvas units and a rectangle in canvas units. Insets are kept
 * in whole screen pixels and converted on each call. Anchors and the rectangle have y up, so the
 * bottom inset sets the lower edge.
 */
#include "platform/ui/SafeAreaInsets.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <fmt/format.h>

#include "platform/core/Screen.h"

namespace platform {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// Returns an empty string on success and otherwise a message. The screen is written only after all
// checks pass, so a failed parse leaves its old insets in place.
std::string ParseSafeArea(std::string_view text, Screen& screen) {
    static constexpr const char* kNames[4] = {"top", "bottom", "left", "right"};
    std::array<int, 4> values{};
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',', start);
        // A comma must follow each of the first three numbers and none may follow the fourth, so
        // "10,20,30" and "1,2,3,4,5" both fail here.
        if ((comma == std::string_view::npos) != (i == 3))
            return fmt::format("safe area \"{}\": expected four numbers top,bottom,left,right", text);
        const std::string_view part =
            Trim(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must be used up: "12px", a blank part and a number too large for an int
        // are all refused.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size())
            return fmt::format("safe area \"{}\": {} is not a whole number", text, kNames[i]);
        if (value < 0) return fmt::format("safe area \"{}\": {} is negative", text, kNames[i]);
        values[size_t(i)] = value;
        start = comma + 1;
    }
    if (values[0] + values[1] >= screen.height)
        return fmt::format("safe area \"{}\": top and bottom leave nothing of a screen {} pixels high", text,
                           screen.height);
    if (values[2] + values[3] >= screen.width)
        return fmt::format("safe area \"{}\": left and right leave nothing of a screen {} pixels wide", text,
                           screen.width);
    screen.safeTop = values[0];
    screen.safeBottom = values[1];
    screen.safeLeft = values[2];
    screen.safeRight = values[3];
    return {};
}

SafeAreaAnchors SafeAreaAnchorsOf(const Screen& screen) {
    const float w = float(std::max(screen.width, 1));
    const float h = float(std::max(screen.height, 1));
    SafeAreaAnchors a;
    a.anchorMin = {std::clamp(float(screen.safeLeft) / w, 0.f, 1.f),
                   std::clamp(float(screen.safeBottom) / h, 0.f, 1.f)};
    // The upper limit is held at or above anchorMin, so large insets give an empty area instead of
    // an inverted one. On a screen 1000 pixels high, insets of 100 at the top and 50 at the bottom
    // give y anchors 0.05 and 0.9.
    a.anchorMax = {std::clamp(1.f - float(screen.safeRight) / w, a.anchorMin.x, 1.f),
                   std::clamp(1.f - float(screen.safeTop) / h, a.anchorMin.y, 1.f)};
    return a;
}

// The result keeps the order of the text form: x is top, y bottom, z left and w right.
glm::vec4 SafeInsetsInCanvas(const Screen& screen, float scale) {
    const float s = scale > 0.f ? scale : 1.f;
    return glm::vec4(float(screen.safeTop), float(screen.safeBottom), float(screen.safeLeft),
                     float(screen.safeRight)) /
           s;
}

UiRect SafeAreaInCanvas(const Screen& screen, float scale) {
    const float s = scale > 0.f ? scale : 1.f;
    const SafeAreaAnchors a = SafeAreaAnchorsOf(screen);
    // This is the whole screen in canvas units: 1080 x 1920 pixels at scale 2 make 540 x 960, and
    // the anchors cut the safe part out of it.
    const glm::vec2 size = glm::vec2(float(screen.width), float(screen.height)) / s;
    return {a.anchorMin * size, (a.anchorMax - a.anchorMin) * size};
}

}  // namespace platform
