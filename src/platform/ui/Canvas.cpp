/*
 * Works out how many screen pixels one canvas unit covers and tells the interface system which
 * canvases are enabled. Size and the scale are computed from the current screen on each call, so a
 * resize needs no notice here.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace platform {

float Canvas::ScaleFactor(const Screen& screen) const {
    const float rw = std::max(referenceResolution.x, 1.f);
    const float rh = std::max(referenceResolution.y, 1.f);
    // The floors of 1 keep the division and logarithm finite for empty sizes. Twice the reference
    // width at the reference height gives 1 and 0; a match of 0.5 blends them to 0.5, a scale of
    // about 1.41.
    const float sw = std::log2(std::max(float(screen.width), 1.f) / rw);
    const float sh = std::log2(std::max(float(screen.height), 1.f) / rh);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(sw + (sh - sw) * match);
}

float Canvas::ScaleFactor() const {
    return ScaleFactor(GetEngine().GetScreen());
}

glm::vec2 Canvas::Size() const {
    const Screen& screen = GetEngine().GetScreen();
    return glm::vec2(float(screen.width), float(screen.height)) / ScaleFactor(screen);
}

bool Canvas::IsRoot() const {
    for (GameObject* p = GetGameObject().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    if (auto* ui = GetEngine().GetSystem<UiSystem>()) ui->RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = GetEngine().GetSystem<UiSystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace platform
