/*
 * Steps the survivor scene's world before the active scene's, passing over a scene for which Find
 * returns null.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void PhysicsSystem::FixedStep(Engine& engine, float fixedDt) {
    if (PhysicsWorld* survivors = PhysicsWorld::Find(engine.Scenes().Survivors())) survivors->Step(fixedDt);
    if (PhysicsWorld* active = PhysicsWorld::Find(engine.ActiveScene())) active->Step(fixedDt);
}

}  // namespace platform
