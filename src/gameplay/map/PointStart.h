#pragma once

#include "gameplay/support/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

namespace carline {

class UCar;

// A car's start slot on the map. Its marker and particles invite a touch
// while the car is away from it and hide while the car stands on it.
class PointStart : public platform::Component {
  public:
    // The car standing here; hides the marker and the particles.
    void Init(UCar* car);
    // The car left its start: only the four colour cars and the excavator
    // show the marker again (white and black are never drawn by the player).
    void Show();
    void Hide();

    EColorType ColorType() const { return mColorType; }
    EDirection Direction() const { return mDirection; }
    UCar* Car() const;
    void SetCar(UCar* car);
    platform::GameObject* ClickObj() const;
    platform::ParticleSystem* Particle() const;

    // Authoring (the map builder).
    void SetColorType(EColorType c) { mColorType = c; }
    void SetDirection(EDirection d) { mDirection = d; }
    void SetClickObj(platform::GameObject* obj);
    void SetParticle(platform::ParticleSystem* particle);

    CL_JSON_FIELDS_FRIEND(PointStart, mColorType, mDirection)

  private:
    void SetShown(bool shown);

    EColorType mColorType = EColorType::ect_null;
    EDirection mDirection = EDirection::edir_up;
    platform::Ref<platform::GameObject> mClickObj;
    platform::Ref<platform::ParticleSystem> mParticle;
    platform::Ref<UCar> mCar;
};

}  // namespace carline
