#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class GameObject;
}

namespace carline {

class UCar;

// Where a helicopter is in its one flight.
enum class EHelicopterPhase { e_approach, e_lift, e_leave, e_gone };

// The helicopter of the lifting booster: flies in to hover over a car, hooks
// it, rises straight up and flies off with it, then hands the car back to the
// level manager and removes itself. Its rotor turns every frame and its sound
// swells while it comes close and fades as it leaves. The flight is driven by
// tweens and keeps going while the level is paused.
class Helicopter : public platform::Component {
  public:
    static constexpr const char* kResource = "Other/Helicopter";

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void Init(UCar* car, const glm::vec3& initPos, const glm::vec3& targetPos);
    void BlastOff();
    void Leave();

    UCar* Car() const { return mCar.Get(); }
    EHelicopterPhase Phase() const { return mPhase; }
    float Volume() const { return mVolume; }
    platform::GameObject* Propeller() const { return mObjPropeller.Get(); }

    // Authored on the prefab: the rotor child's name and turn per frame
    // (degrees), the looping clip and its far and near volumes.
    std::string mPropellerName = "Propeller";
    float mPropellerSpeed = 24.f;
    // The small rotor on the tail, turned about its own axle (optional).
    std::string mTailPropellerName = "TailPropeller";
    std::string mAudioClip = "Audio/Helicopter";
    float mFurthestVolume = 0.15f;
    float mLatelyVolume = 0.8f;

    float mVolumeTime = 0.f;
    float mTargetVolume = 0.f;
    float mVolumeSpeed = 0.f;

    CL_JSON_FIELDS_FRIEND(Helicopter, mPropellerName, mPropellerSpeed, mAudioClip, mFurthestVolume,
                          mLatelyVolume)

  private:
    void StartVolumeRamp(float target, float seconds);
    void UpdateVolume(float dt);
    void SetVolume(float volume);
    void Arrive();

    platform::Ref<platform::GameObject> mObjPropeller;
    platform::Ref<platform::GameObject> mObjTailPropeller;
    platform::Ref<UCar> mCar;
    EHelicopterPhase mPhase = EHelicopterPhase::e_approach;
    float mVolume = 0.f;
    platform::SoundHandle mSound = platform::kNoSound;
};

}  // namespace carline
