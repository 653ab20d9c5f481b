#pragma once

#include <cstdint>
#include <initializer_list>

#include <glm/glm.hpp>

#include "gameplay/support/GameTypes.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Engine;
class Input;
}  // namespace platform

namespace carline {

class UCar;

// Turns the primary pointer of the level into drawing: a press on a car (or
// its start point) selects it, a drag lays points on the road, a release sends
// every car with a path on its way. In helicopter mode a press picks the car
// the helicopter carries away instead. World hits come from rays cast from the
// main camera through the pointer.
class InputManager {
  public:
    // The live level session's (LevelSession.cpp defines it).
    static InputManager& Instance();
    void Init();
    void SetAction(bool active) { mActive = active; }
    bool IsActive() const { return mActive; }
    void Update(float fTick);

    // May the path continue to this road point without jumping over terrain.
    bool CheckStrideAcross(const glm::vec3& point);
    // The road-edge point for a pointer that is over the terrain.
    bool BoundaryDetection(const glm::vec3& LastPoint, const glm::vec3& HitPoint, glm::vec3& outPoint);

    UCar* SelectCar() const { return mSelectCar.Get(); }
    bool CanOperate() const { return mCanOperate; }
    void SetCanOperate(bool check) { mCanOperate = check; }
    EInputType InputType() const { return mInputType; }
    // Entering helicopter mode opens a new choice of one car.
    void SetInputType(EInputType type) {
        mInputType = type;
        if (type == EInputType::e_helicopter) mHelicopterChosen = false;
    }
    bool CheckAcross() const { return mCheckAcross; }
    // The release the fuel offer held back, once: closing the offer without
    // buying lets that drawing drive, and nothing else starts the cars.
    bool TakeHeldRelease();
    const glm::vec3& InputWPos() const { return mInputWPos; }

  private:
    void UpdateNormal(platform::Input& input);
    void UpdateHelicopter(platform::Input& input);
    void OnPressed(const glm::vec2& pointer);
    void OnHeld(const glm::vec2& pointer);
    void OnReleased();
    bool HasGas() const;
    // Ray from the main camera through a screen point, unlimited distance.
    bool PointerRaycast(const glm::vec2& pointer, std::initializer_list<const char*> layers,
                        platform::RaycastHit& hit) const;
    bool Raycast(const glm::vec3& origin, const glm::vec3& dir, std::initializer_list<const char*> layers,
                 platform::RaycastHit& hit) const;
    uint32_t LayerMask(std::initializer_list<const char*> layers) const;
    int LayerOf(const char* name) const;

    bool mActive = false;
    glm::vec3 mInputWPos{0.f};
    platform::Ref<UCar> mSelectCar;
    bool mCheckAcross = false;
    bool mReleaseHeld = false;
    bool mCanOperate = true;
    EInputType mInputType = EInputType::e_normal;
    // A car was chosen for the helicopter; the mode lasts until it has flown,
    // but one use carries one car.
    bool mHelicopterChosen = false;
};

}  // namespace carline
