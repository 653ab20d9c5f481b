/*
 * Finds the rewarded video road by asking the root objects for the component, skipping destroyed
 * roots; the first match wins.
 */
#include "services/RewardVideoRoad.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace carline {

namespace {

RewardVideoRoad* FindIn(platform::Scene& scene) {
    for (const auto& root : scene.Roots())
        if (!root->IsDestroyed())
            if (auto* road = root->GetComponent<RewardVideoRoad>()) return road;
    return nullptr;
}

}  // namespace

RewardVideoRoad* RewardVideoRoad::Find(platform::Engine& engine) {
    platform::SceneManager& scenes = engine.Scenes();
    // Survivors come first, so a road there is preferred to one in the active scene.
    if (RewardVideoRoad* road = FindIn(scenes.Survivors())) return road;
    return FindIn(scenes.Active());
}

}  // namespace carline
