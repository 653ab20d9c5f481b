/*
 * Greys a node's graphics and fades the node through its CanvasGroup, then undoes both. Apply
 * stores each graphic's colours before changing them, and Restore writes them back and empties the
 * store.
 */
#include "ui_toolkit/DisabledLook.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace carline {

namespace {

platform::UiColor Grey(const platform::UiColor& c) {
    // Brightness weights that add up to 1, so white stays white, while pure red (1, 0, 0) becomes
    // 0.3 in all three channels.
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {grey, grey, grey, c.a};
}

}  // namespace

void DisabledLook::Apply(platform::GameObject& node) {
    // A second pass would store the grey colours as the originals, and Restore could no longer
    // bring back the real ones.
    if (mApplied) return;
    mApplied = true;
    platform::CanvasGroup* group = node.GetComponent<platform::CanvasGroup>();
    if (!group) group = &node.AddComponent<platform::CanvasGroup>();
    mGroup = platform::Ref<platform::CanvasGroup>(group);
    mGroupAlpha = group->alpha;
    group->alpha = kAlpha;
    mKept.clear();
    for (platform::Graphic* graphic : node.GetComponentsInChildren<platform::Graphic>(true)) {
        auto* text = dynamic_cast<platform::Text*>(graphic);
        mKept.push_back({platform::Ref<platform::Graphic>(graphic), graphic->color,
                         text ? text->outlineColor : platform::UiColor{}});
        graphic->color = Grey(graphic->color);
        if (text) text->outlineColor = Grey(text->outlineColor);
    }
}

void DisabledLook::Restore() {
    if (!mApplied) return;
    mApplied = false;
    if (platform::CanvasGroup* group = mGroup.Get()) group->alpha = mGroupAlpha;
    for (const Kept& kept : mKept) {
        platform::Graphic* graphic = kept.graphic.Get();
        // The graphic was destroyed while the node was greyed.
        if (!graphic) continue;
        graphic->color = kept.color;
        if (auto* text = dynamic_cast<platform::Text*>(graphic)) text->outlineColor = kept.outline;
    }
    mKept.clear();
    mGroup.Reset();
}

}  // namespace carline
