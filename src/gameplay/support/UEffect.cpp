/*
 * Times an effect from the moment it is enabled and tells its owner when its particles are done or
 * it is destroyed.
 */
#include "gameplay/support/UEffect.h"

#include <algorithm>

#include "platform/core/ComponentRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace carline {

void UEffect::Awake() {
    mParticleSystem = GetGameObject().GetComponent<platform::ParticleSystem>();
}

void UEffect::OnEnable() {
    // Enabling drops the handlers of the previous use, so set new ones after the object is
    // enabled.
    onDestroyed = nullptr;
    onLifeTimeEnd = nullptr;
    LifeTime = 0.f;
    mCurTime = 0.f;
}

void UEffect::OnDisable() {
    LifeTime = 0.f;
    mCurTime = 0.f;
}

void UEffect::Update(float dt) {
    mCurTime += dt;
    // The handler runs again on each further update unless it disables the effect or clears
    // itself.
    if (LifeTime <= mCurTime && onLifeTimeEnd) {
        // The handler usually returns or destroys this effect.
        Handler handler = onLifeTimeEnd;
        handler(*this);
    }
}

void UEffect::OnDestroy() {
    if (onDestroyed) {
        // Calls a copy, so the handler may replace or clear the member while it runs.
        Handler handler = onDestroyed;
        handler(*this);
    }
}

bool UEffect::Active() const {
    return GetGameObject().ActiveSelf();
}

void UEffect::SetActive(bool active) {
    GetGameObject().SetActive(active);
    if (auto* ps = mParticleSystem.Get()) ps->Play();
}

void UEffect::SetOnLifeTimeEnd(Handler h) {
    float life = 0.f;
    // Systems of 1.5 and 2 seconds give a lifetime of 2; with none it is 0 and the next update
    // fires.
    for (auto* ps : GetGameObject().GetComponentsInChildren<platform::ParticleSystem>(true))
        life = std::max(life, ps->TotalDuration());
    LifeTime = life;
    onLifeTimeEnd = std::move(h);
}

void RegisterEffectComponents(platform::ComponentRegistry& registry) {
    platform::RegisterComponent<UEffect>(registry, "UEffect");
}

}  // namespace carline
