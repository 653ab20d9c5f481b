/*
 * Spins a pick-up, reports its collection as a level event and brings it back for a new attempt. A
 * key also owns a separate glow object, made in Awake, which has to be hidden and shown along with
 * it.
 */
#include "gameplay/map/Currency.h"

#include <glm/gtc/quaternion.hpp>

#include "gameplay/level/LevelEvents.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace carline {

namespace {

bool OnLayer(const platform::Component& self, const platform::GameObject& object, const char* layer) {
    const auto index = self.GetEngine().Layers().Find(layer);
    return index && object.Layer() == *index;
}

}  // namespace

void Currency::Awake() {
    GetTransform().SetLocalEulerAngles(mInitQuaEuler);
    // The mFxObj test keeps a second Awake from making another glow.
    if (mType != ECurrencyType::ect_key || mFxObj) return;
    // The glow lives beside the key, not under it, so the spin does not carry it around.
    auto* parent = GetGameObject().Parent();
    platform::GameObject* fx = GetEngine().GetResources().Instantiate(kKeyGlowResource, GetScene(), parent);
    if (!fx) return;
    fx->GetTransform().SetPosition(GetTransform().Position() + glm::vec3(0.f, 0.f, -1.f));
    mFxObj = fx;
}

void Currency::Update(float dt) {
    if (GameGlobal::GamePause) return;
    auto& t = GetTransform();
    const glm::quat spin =
        glm::angleAxis(glm::radians(GameGlobal::CoinRotSpeed * dt), glm::vec3(0.f, 1.f, 0.f));
    // Multiplying from the left turns the pick-up about the world's vertical axis, so a tilted one
    // keeps its tilt.
    t.SetRotation(spin * t.Rotation());
    GameGlobal::CoinRotQuaEuler = t.LocalEulerAngles();
}

void Currency::OnTriggerEnter(platform::Collider& other) {
    if (!OnLayer(*this, other.GetGameObject(), "Car")) return;
    LevelEvents::Instance().NotifyEvent(ELevelEvent::PickupCollected, this);
    // Only the glow is switched off here, not the pick-up's own object.
    if (auto* fx = mFxObj.Get()) fx->SetActive(false);
}

void Currency::Init() {
    auto& go = GetGameObject();
    // Pick-ups that are still active keep spinning undisturbed; one that returns takes the shared
    // angle.
    if (go.ActiveSelf()) return;
    go.SetActive(true);
    GetTransform().SetLocalEulerAngles(GameGlobal::CoinRotQuaEuler);
    if (auto* fx = mFxObj.Get()) fx->SetActive(true);
}

platform::GameObject* Currency::FxObj() const {
    return mFxObj.Get();
}

}  // namespace carline
