#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Collider::~Collider() {
    Leave();
}

void Collider::SetTrigger(bool trigger) {
    if (mTrigger == trigger) return;
    mTrigger = trigger;
    // A trigger is a body of its own while a solid collider may join its
    // rigid body's compound, so the change re-registers it.
    if (mWorld) {
        PhysicsWorld* world = mWorld;
        world->RemoveCollider(*this);
        world->AddCollider(*this);
    }
}

void Collider::SetCenter(const glm::vec3& center) {
    mCenter = center;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    mFriction = friction;
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    mBounciness = bounciness;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetGameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    PhysicsWorld::For(GetScene()).AddCollider(*this);
}

void Collider::OnDisable() {
    Leave();
}

void Collider::OnDestroy() {
    Leave();
}

void Collider::ShapeChanged() {
    if (mWorld) mWorld->ColliderChanged(*this);
}

void Collider::Leave() {
    if (mWorld) mWorld->RemoveCollider(*this);
}

}  // namespace platform
