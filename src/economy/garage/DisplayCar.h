#pragma once

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace carline {

// The showroom car of the home screen: a car model stripped of its physics
// and sound, standing on the exhibition stand. It drops onto the stand,
// puffs a little smoke and then keeps turning about its own vertical axis.
class DisplayCar : public platform::Component {
  public:
    static constexpr const char* kSmokeEffect = "Effect/Prefabs_3d/3D_09_smoke";
    static constexpr float kTurnDelay = 0.3f;
    static constexpr float kSmokeSeconds = 1.25f;

    // Strips the model and places it under `exhibition` (null: stays where it is).
    void Init(platform::GameObject* exhibition);
    void Update(float dt) override;

    bool Turning() const { return mTurning; }

  private:
    bool mTurning = false;
};

// Takes what a showroom car must not have off a car model: its collider,
// rigid body, sound and the driving logic of a level car.
void StripCarModel(platform::GameObject& car);
// Plays a state on the animator of the model's "CarMode" child.
void PlayCarModelState(platform::GameObject& car, const char* state);

}  // namespace carline
