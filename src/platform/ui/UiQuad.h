#pragma once

#include <memory>
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Image.h"
#include "platform/ui/UiTypes.h"

namespace platform {

// One quad of the interface, in a node's own space.
struct UiQuad {
    glm::mat3 toScreen{1.f};  // node space (canvas units) to screen pixels
    UiRect rect;              // node space
    float pixelsPerUnit = 1.f;
    UiColor color{1.f};  // not premultiplied; the group alpha is already in
    enum class Kind { Rect = 0, RoundedRect = 1, Ellipse = 2, Text = 3 } kind = Kind::Rect;
    float cornerRadius = 0.f;  // canvas units
    float outlineWidth = 0.f;  // canvas units, 0: filled
    FillMethod fill = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    glm::vec4 uv{0.f, 0.f, 1.f, 1.f};      // u0, v0, u1, v1 with v = 0 at the picture's top row
    std::shared_ptr<const Image> texture;  // null: plain colour
    UiColor outlineColor{0.f};             // text only
    // When the quad draws only a part of a shape: the whole shape's rect
    // (node space), which the corner and ring distances are measured in.
    std::optional<UiRect> shapeRect;
};

}  // namespace platform
