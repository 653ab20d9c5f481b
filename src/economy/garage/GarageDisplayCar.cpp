/*
 * Runs the garage car's entrance, idle and exit by starting a model state and letting a delayed
 * call finish it, with mLeaving making sure that an exit, once begun, wins over a pending
 * entrance.
 */
#include "economy/garage/GarageDisplayCar.h"

#include "economy/garage/DisplayCar.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace carline {

void GarageDisplayCar::Init(platform::GameObject* exhibition) {
    platform::GameObject& car = GetGameObject();
    StripCarModel(car);
    // Parented first, so that the local position and yaw below are measured from the exhibition.
    if (exhibition) car.SetParent(exhibition, false);
    platform::Transform& t = car.GetTransform();
    t.SetLocalPosition({0.f, 0.f, 0.f});
    t.SetLocalEulerAngles({0.f, kStandYaw, 0.f});
    PlayCarModelState(car, "shake");
}

void GarageDisplayCar::MoveOut() {
    if (mLeaving) return;
    mLeaving = true;
    PlayCarModelState(GetGameObject(), "remove");
    platform::Ref<platform::GameObject> car(&GetGameObject());
    platform::TweenSystem::Ensure(GetEngine())
        .DelayedCall(kRemoveSeconds,
                     [car] {
                         if (auto* o = car.Get()) platform::Engine::Destroy(*o);
                     })
        .SetTarget(GetGameObject());
}

void GarageDisplayCar::Eject() {
    PlayCarModelState(GetGameObject(), "eject");
    platform::Ref<GarageDisplayCar> me(this);
    platform::TweenSystem::Ensure(GetEngine())
        .DelayedCall(kEjectSeconds,
                     [me] {
                         // The car may be swapped out during its entrance: with MoveOut 0.1 s
                         // after Eject it lives until 0.433 s, and this call at 0.417 s would
                         // otherwise cut "remove" short with "shake".
                         if (GarageDisplayCar* self = me.Get(); self && !self->mLeaving)
                             PlayCarModelState(self->GetGameObject(), "shake");
                     })
        .SetTarget(*this);
}

}  // namespace carline
