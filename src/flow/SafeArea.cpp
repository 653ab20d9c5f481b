/*
 * Stretches the object's rectangle over the screen's safe area on Awake and again on every Update,
 * adding a RectTransform if there is none.
 */
#include "flow/SafeArea.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaInsets.h"

namespace carline {

void SafeArea::Apply() {
    auto* rect = GetGameObject().GetComponent<platform::RectTransform>();
    if (!rect) rect = &GetGameObject().AddComponent<platform::RectTransform>();
    const platform::SafeAreaAnchors anchors = platform::SafeAreaAnchorsOf(GetEngine().GetScreen());
    rect->anchorMin = anchors.anchorMin;
    rect->anchorMax = anchors.anchorMax;
    // Zero size and position offsets make the rectangle coincide with its anchors.
    rect->sizeDelta = {0.f, 0.f};
    rect->anchoredPosition = {0.f, 0.f};
}

}  // namespace carline
