/*
 * Adds the animation components to a registry; the strings are lookup names, so renaming one
 * breaks prefabs that use it.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/ComponentRegistration.h"

namespace platform {

void RegisterAnimComponents(ComponentRegistry& registry) {
    RegisterComponent<SkeletonAnimation>(registry, "SkeletonAnimation");
    RegisterComponent<Animator>(registry, "Animator");
}

}  // namespace platform
