#pragma once

#include "platform/core/EngineSystem.h"

namespace platform {

// Steps the physics worlds once per fixed tick: the active scene's, and the
// survivor scene's when objects there have colliders. Register it with
// engine.AddSystem<PhysicsSystem>().
class PhysicsSystem : public EngineSystem {
  public:
    int Priority() const override { return 100; }
    void FixedStep(Engine& engine, float fixedDt) override;
};

}  // namespace platform
