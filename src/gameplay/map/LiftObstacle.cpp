/*
 * Runs the barrier from sunk to raised. A part reports a car, OnTriggerAction arms the barrier,
 * Update waits until the parts are empty and then counts down the delay, and RiseUp makes the
 * parts solid and starts the movement. Init has to run first, since it connects the parts'
 * callbacks, and it is also the way back to the sunk state.
 */
#include "gameplay/map/LiftObstacle.h"

#include "gameplay/car/UCar.h"
#include "gameplay/map/Lift.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/tween/TweenSystem.h"

namespace carline {

namespace {

bool IsCar(const platform::Component& self, const platform::GameObject& object) {
    const auto car = self.GetEngine().Layers().Find("Car");
    return car && object.Layer() == *car;
}

}  // namespace

void LiftObstacle::Init() {
    // A rise still running would lift the barrier again after the reset.
    mRiseTween.Kill();
    mWillRise = false;
    mState = ELiftState::e_drop;
    mDelayTime = 0.f;
    auto& t = GetTransform();
    const glm::vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, GameGlobal::LiftDropHeight, p.z});
    SetPartsTrigger(true);
    // The callbacks capture this obstacle by pointer, so it must live as long as its parts can
    // report events.
    for (Lift* lift : Lifts()) {
        lift->SetAction([this](platform::Collider& c) { OnTriggerAction(c); },
                        [this](const platform::Collision& c) { OnCollisionAction(c); });
    }
}

void LiftObstacle::OnTriggerAction(platform::Collider& collider) {
    auto& object = collider.GetGameObject();
    if (!IsCar(*this, object)) return;
    auto* car = object.GetComponent<UCar>();
    // Only a car in the state ecs_run arms the barrier, and only while it is sunk.
    if (!car || car->State() != ECarState::ecs_run || mState != ELiftState::e_drop) return;
    mWillRise = true;
}

void LiftObstacle::OnCollisionAction(const platform::Collision& contact) {
    if (!contact.gameObject || !IsCar(*this, *contact.gameObject)) return;
    if (auto* car = contact.gameObject->GetComponent<UCar>()) car->AddCollisionForce(contact);
}

void LiftObstacle::Update(float dt) {
    if (mWillRise) {
        bool occupied = false;
        for (Lift* lift : Lifts())
            occupied = occupied || lift->IsTrigger();
        if (!occupied) {
            mWillRise = false;
            // The state changes when the delay starts, not when the movement does, so a car that
            // enters during the delay cannot arm the barrier a second time.
            mState = ELiftState::e_rise;
            mDelayTime = GameGlobal::LiftRiseDelayTime;
        }
    }
    // RiseUp is called only when a positive delay runs out, so LiftRiseDelayTime must be above
    // zero. The frame that starts the delay already counts: 0.5 s with steps of 0.25 s ends on the
    // second step.
    if (mDelayTime > 0.f) {
        mDelayTime -= dt;
        if (mDelayTime <= 0.f) {
            mDelayTime = 0.f;
            RiseUp();
        }
    }
}

void LiftObstacle::RiseUp() {
    // The parts turn solid at once, before the barrier has moved.
    SetPartsTrigger(false);
    auto& t = GetTransform();
    const glm::vec3 p = t.LocalPosition();
    mRiseTween.Kill();
    mRiseTween = platform::TweenSystem::Ensure(GetEngine())
                     .DoLocalMove(t, {p.x, GameGlobal::LiftHeight, p.z}, GameGlobal::LiftRiseTime)
                     .SetEase(platform::Ease::Linear);
}

// Parts that no longer exist are left out, so callers need no null check.
std::vector<Lift*> LiftObstacle::Lifts() const {
    std::vector<Lift*> out;
    out.reserve(mLifts.size());
    for (const auto& l : mLifts)
        if (auto* lift = l.Get()) out.push_back(lift);
    return out;
}

void LiftObstacle::AddLift(Lift* lift) {
    mLifts.emplace_back(lift);
}

void LiftObstacle::SetPartsTrigger(bool trigger) {
    for (Lift* lift : Lifts())
        if (auto* c = lift->GetCollider()) c->SetTrigger(trigger);
}

}  // namespace carline
