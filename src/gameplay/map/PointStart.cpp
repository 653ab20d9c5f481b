/*
 * Keeps a start slot's marker and particles in step with whether its car stands there. Init and
 * Hide switch both off, Show switches them on for drawable cars, and all three go through
 * SetShown.
 */
#include "gameplay/map/PointStart.h"

#include "gameplay/car/UCar.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace carline {

void PointStart::Init(UCar* car) {
    mCar = car;
    SetShown(false);
}

void PointStart::Show() {
    // White (2001) fails the 1001-1004 test and returns with the visibility unchanged, while the
    // excavator (3001) passes by name.
    if (!IsColorCar(mColorType) && mColorType != EColorType::ect_excavator) return;
    SetShown(true);
}

void PointStart::Hide() {
    SetShown(false);
}

void PointStart::SetShown(bool shown) {
    if (auto* marker = mClickObj.Get()) marker->SetActive(shown);
    if (auto* particle = mParticle.Get()) {
        // The particle's parent is switched, so a particle without one stays as it is.
        if (auto* holder = particle->GetGameObject().Parent()) holder->SetActive(shown);
    }
}

UCar* PointStart::Car() const {
    return mCar.Get();
}
void PointStart::SetCar(UCar* car) {
    mCar = car;
}
platform::GameObject* PointStart::ClickObj() const {
    return mClickObj.Get();
}
platform::ParticleSystem* PointStart::Particle() const {
    return mParticle.Get();
}
void PointStart::SetClickObj(platform::GameObject* obj) {
    mClickObj = obj;
}
void PointStart::SetParticle(platform::ParticleSystem* particle) {
    mParticle = particle;
}

}  // namespace carline
