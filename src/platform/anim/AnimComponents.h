#pragma once

namespace platform {

class ComponentRegistry;

// Makes SkeletonAnimation and Animator available to prefabs under those names.
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace platform
