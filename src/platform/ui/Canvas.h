#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/json/JsonGlm.h"

namespace platform {

struct Screen;

// Root of a piece of interface. Layouts are authored for a reference
// resolution (portrait 1080x1920) and scaled to the screen: matchWidthOrHeight
// 0 keeps the reference width across the screen, 1 the reference height, and
// values between blend the two logarithmically. Canvases draw in ascending
// sortOrder; within one, later siblings draw on top and catch the pointer
// first. A canvas below another canvas is part of that one's tree.
class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.f;
    int sortOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor(const Screen& screen) const;
    float ScaleFactor() const;
    // The canvas size in canvas units (the screen divided by the scale).
    glm::vec2 Size() const;
    // True when no canvas sits above this one.
    bool IsRoot() const;

    void OnEnable() override;
    void OnDisable() override;

    CL_JSON_FIELDS_FRIEND(Canvas, referenceResolution, matchWidthOrHeight, sortOrder)
};

}  // namespace platform
