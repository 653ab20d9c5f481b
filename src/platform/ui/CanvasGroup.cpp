/*
 * Combines group settings by walking from an object up to the root, starting with the object
 * itself; disabled groups are skipped.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace platform {

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1.f;
    // Nested alphas multiply: 0.5 inside 0.5 gives 0.25, and no group at all gives 1.
    for (const GameObject* g = &object; g; g = g->Parent())
        if (auto* group = g->GetComponent<CanvasGroup>(); group && group->Enabled()) a *= group->alpha;
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    for (const GameObject* g = &object; g; g = g->Parent())
        if (auto* group = g->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->interactable)
            return false;
    return true;
}

}  // namespace platform
