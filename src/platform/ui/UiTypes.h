#pragma once

#include <array>
#include <string_view>
#include <utility>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/JsonEnumNames.h"

namespace platform {

// An axis-aligned rectangle: `min` is its lower left corner in canvas units
// (y up) or its upper left corner in screen pixels (y down).
struct UiRect {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const UiRect&) const = default;
};

// The common part of two rectangles; empty (zero size) when they miss.
inline UiRect Intersect(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min);
    const glm::vec2 hi = glm::min(a.Max(), b.Max());
    return {lo, glm::max(hi - lo, glm::vec2(0.f))};
}

// Colours are RGBA with components in 0..1, not premultiplied.
using UiColor = glm::vec4;

enum class ImageShape { Rectangle, RoundedRectangle, Circle };
CL_JSON_ENUM_NAMES(ImageShape, std::pair{std::string_view("rectangle"), ImageShape::Rectangle},
                   std::pair{std::string_view("roundedRectangle"), ImageShape::RoundedRectangle},
                   std::pair{std::string_view("circle"), ImageShape::Circle})

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
CL_JSON_ENUM_NAMES(FillMethod, std::pair{std::string_view("none"), FillMethod::None},
                   std::pair{std::string_view("horizontal"), FillMethod::Horizontal},
                   std::pair{std::string_view("vertical"), FillMethod::Vertical},
                   std::pair{std::string_view("radial360"), FillMethod::Radial360})

// Where a fill starts. Horizontal fills use Left/Right, vertical ones
// Bottom/Top, radial ones any of the four (the angle the sweep starts at).
enum class FillOrigin { Bottom, Right, Top, Left };
CL_JSON_ENUM_NAMES(FillOrigin, std::pair{std::string_view("bottom"), FillOrigin::Bottom},
                   std::pair{std::string_view("right"), FillOrigin::Right},
                   std::pair{std::string_view("top"), FillOrigin::Top},
                   std::pair{std::string_view("left"), FillOrigin::Left})

// Nine-way text alignment.
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
CL_JSON_ENUM_NAMES(TextAlign, std::pair{std::string_view("upperLeft"), TextAlign::UpperLeft},
                   std::pair{std::string_view("upperCenter"), TextAlign::UpperCenter},
                   std::pair{std::string_view("upperRight"), TextAlign::UpperRight},
                   std::pair{std::string_view("middleLeft"), TextAlign::MiddleLeft},
                   std::pair{std::string_view("middleCenter"), TextAlign::MiddleCenter},
                   std::pair{std::string_view("middleRight"), TextAlign::MiddleRight},
                   std::pair{std::string_view("lowerLeft"), TextAlign::LowerLeft},
                   std::pair{std::string_view("lowerCenter"), TextAlign::LowerCenter},
                   std::pair{std::string_view("lowerRight"), TextAlign::LowerRight})

// 0 left / 1 centre / 2 right, and 0 top / 1 middle / 2 bottom.
inline int HorizontalIndex(TextAlign a) {
    return int(a) % 3;
}
inline int VerticalIndex(TextAlign a) {
    return int(a) / 3;
}

}  // namespace platform
