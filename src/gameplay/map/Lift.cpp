/*
 * Filters trigger and contact events down to those of objects on the layer "Car" and forwards them
 * to the two callbacks set through SetAction. Either callback may be empty.
 */
#include "gameplay/map/Lift.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace carline {

namespace {

bool IsCar(const platform::Component& self, const platform::GameObject* object) {
    const auto car = self.GetEngine().Layers().Find("Car");
    return object && car && object->Layer() == *car;
}

}  // namespace

void Lift::Awake() {
    if (!mCollider) mCollider = GetGameObject().GetComponent<platform::Collider>();
}

// Replaces both callbacks, so setting them again at each reset does not stack handlers.
void Lift::SetAction(TriggerAction t, CollisionAction c) {
    mTAction = std::move(t);
    mCAction = std::move(c);
}

void Lift::OnTriggerEnter(platform::Collider& other) {
    if (!IsCar(*this, &other.GetGameObject())) return;
    // Set before the callback runs, so a handler that asks IsTrigger already sees the car inside.
    mIsTrigger = true;
    if (mTAction) mTAction(other);
}

void Lift::OnTriggerExit(platform::Collider& other) {
    if (IsCar(*this, &other.GetGameObject())) mIsTrigger = false;
}

void Lift::OnCollisionEnter(const platform::Collision& collision) {
    if (!IsCar(*this, collision.gameObject)) return;
    if (mCAction) mCAction(collision);
}

platform::Collider* Lift::GetCollider() const {
    return mCollider.Get();
}
void Lift::SetCollider(platform::Collider* collider) {
    mCollider = collider;
}

}  // namespace carline
