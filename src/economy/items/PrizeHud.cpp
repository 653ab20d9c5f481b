/*
 * Searches the active scene's roots in order, skipping destroyed ones, and returns the first
 * PrizeHud found beneath them, or null when there is none.
 */
#include "economy/items/PrizeHud.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace carline {

PrizeHud* PrizeHud::Find(platform::Engine& engine) {
    for (const auto& root : engine.Scenes().Active().Roots())
        if (!root->IsDestroyed())
            if (auto* hud = root->GetComponentInChildren<PrizeHud>()) return hud;
    return nullptr;
}

}  // namespace carline
