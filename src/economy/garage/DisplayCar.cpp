/*
 * Turns a car model into a slowly spinning exhibit. Init strips the model, places it, plays its
 * drop state and sets a delayed call; that call lets Update start turning the car and spawns a
 * smoke puff with its own timed removal. Update does nothing until mTurning is set.
 */
#include "economy/garage/DisplayCar.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "economy/garage/CarSkinGlobal.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"

namespace carline {

void StripCarModel(platform::GameObject& car) {
    for (auto* collider : car.GetComponentsInChildren<platform::Collider>(true))
        platform::Engine::Destroy(*collider);
    for (auto* body : car.GetComponentsInChildren<platform::Rigidbody>(true))
        platform::Engine::Destroy(*body);
    // The level's driving logic, found by its registered name.
    for (const auto& component : car.Components())
        if (component->TypeName() == "UCar") platform::Engine::Destroy(*component);
}

// A model without the child or without an animator on it is left as it is, so callers need not
// check.
void PlayCarModelState(platform::GameObject& car, const char* state) {
    platform::GameObject* mode = car.FindChild("CarMode");
    platform::Animator* animator = mode ? mode->GetComponent<platform::Animator>() : nullptr;
    if (animator) animator->Play(state);
}

void DisplayCar::Init(platform::GameObject* exhibition) {
    platform::GameObject& car = GetGameObject();
    StripCarModel(car);
    if (exhibition) car.SetParent(exhibition, false);
    platform::Transform& t = car.GetTransform();
    t.SetLocalPosition({0.f, 1.25f, 1.9f});
    t.SetLocalEulerAngles({0.f, 45.f, 0.f});
    PlayCarModelState(car, "drop");
    // Keeps the car from turning while it drops; the delayed call sets it 0.3 seconds later.
    mTurning = false;

    platform::Engine& engine = GetEngine();
    platform::Ref<DisplayCar> me(this);
    platform::TweenSystem::Ensure(engine)
        .DelayedCall(kTurnDelay,
                     [me] {
                         DisplayCar* self = me.Get();
                         // The car may have been destroyed during the delay.
                         if (!self) return;
                         self->mTurning = true;
                         platform::Engine& e = self->GetEngine();
                         platform::GameObject* smoke =
                             e.GetResources().Instantiate(kSmokeEffect, self->GetScene());
                         // The car already turns by this point, so a missing effect costs only the
                         // smoke.
                         if (!smoke) return;
                         smoke->GetTransform().SetPosition({0.f, 2.f, -0.78f});
                         // The removal holds its own reference, as the smoke may go before its
                         // 1.25 seconds are up. Counted from Init, it is removed after about 1.55
                         // seconds.
                         platform::Ref<platform::GameObject> puff(smoke);
                         platform::TweenSystem::Ensure(e)
                             .DelayedCall(kSmokeSeconds,
                                          [puff] {
                                              if (auto* o = puff.Get()) platform::Engine::Destroy(*o);
                                          })
                             .SetTarget(*smoke);
                     })
        .SetTarget(*this);
}

void DisplayCar::Update(float dt) {
    if (!mTurning) return;
    // About the vertical axis through the car itself, so it spins in place.
    platform::Transform& t = GetTransform();
    // Scaling by dt makes the speed independent of frame rate: 20 degrees a second is a full turn
    // in 18 seconds.
    const glm::quat turn =
        glm::angleAxis(glm::radians(CarSkinGlobal::HomeShowsRotSpeed * dt), glm::vec3(0, 1, 0));
    // The new turn is the left factor, so it applies after the present rotation and about the
    // fixed vertical axis. The other order would use the car's own axis, which differs once the
    // model is tilted.
    t.SetRotation(turn * t.Rotation());
}

}  // namespace carline
