#pragma once

#include "platform/core/Component.h"
#include "platform/json/JsonBind.h"

namespace platform {

class GameObject;

// Shared settings of a subtree: its alpha multiplies everything drawn below
// it; interactable false makes every button below ignore the pointer;
// blocksRaycasts false lets the pointer pass through the whole subtree to
// whatever lies behind it. Nested groups combine.
class CanvasGroup : public Component {
  public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The combined values for an object, from all enabled groups above it.
    static float AlphaOf(const GameObject& object);
    static bool InteractableOf(const GameObject& object);

    CL_JSON_FIELDS_FRIEND(CanvasGroup, alpha, interactable, blocksRaycasts)
};

}  // namespace platform
