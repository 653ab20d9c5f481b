/*
 * Turns component calls into operations on a Bullet body that the PhysicsWorld owns. Enabling
 * registers the component with its scene's world; disabling, destroying or destructing it takes it
 * out again. Motion calls fetch the body each time: with one they act on Bullet directly, without
 * one velocities are kept in the component's own fields. Settings are stored here first and then
 * handed to the world, which reads them back from the component, so the store must come before the
 * call.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

using bullet::ToBt;
using bullet::ToGlm;

Rigidbody::~Rigidbody() {
    Leave();
}

// Null without a world, so callers must test the result. Asking can also build a pending body, so
// even the const getters may trigger that work.
btRigidBody* Rigidbody::Body() const {
    return mWorld ? mWorld->BodyOf(*this) : nullptr;
}

// Shared by the destructor, OnDisable and OnDestroy; the null test covers a component that is in
// no world.
void Rigidbody::Leave() {
    if (mWorld) mWorld->RemoveRigidbody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::For(GetScene()).AddRigidbody(*this);
}
void Rigidbody::OnDisable() {
    Leave();
}
void Rigidbody::OnDestroy() {
    Leave();
}

void Rigidbody::SetMass(float mass) {
    // Keeps the mass above zero: AddForce divides by it, and Bullet treats zero mass as a static
    // body.
    mMass = std::max(mass, 1e-6f);
    if (mWorld) mWorld->ApplySettings(*this);
}

glm::vec3 Rigidbody::Velocity() const {
    btRigidBody* body = Body();
    return body ? ToGlm(body->getLinearVelocity()) : mVelocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (btRigidBody* body = Body()) {
        if (body->isKinematicObject()) return;  // a kinematic body's motion comes from its transform
        body->setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so a nonzero velocity must wake it. Setting zero
        // leaves a resting body asleep.
        if (velocity != glm::vec3(0.f)) body->activate(true);
    } else {
        mVelocity = velocity;
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    btRigidBody* body = Body();
    return body ? ToGlm(body->getAngularVelocity()) : mAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (btRigidBody* body = Body()) {
        if (body->isKinematicObject()) return;
        body->setAngularVelocity(ToBt(velocity));
        if (velocity != glm::vec3(0.f)) body->activate(true);
    } else {
        mAngularVelocity = velocity;
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* body = Body();
    if (!body) {
        // Out of the world only instant changes can be kept.
        if (mode == ForceMode::Impulse) mVelocity += force / mMass;
        if (mode == ForceMode::VelocityChange) mVelocity += force;
        return;
    }
    if (body->isKinematicObject()) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first cancels it: acceleration 3 at mass 2
            // becomes force 6, which again gives 3.
            body->applyCentralForce(f * mMass);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->applyCentralImpulse(f * mMass);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    btRigidBody* body = Body();
    if (!body) {
        AddForce(force, mode);
        return;
    }
    if (body->isKinematicObject()) return;
    btVector3 f = ToBt(force);
    // Bullet wants the offset from the centre of mass, not a world point: a point at x = 5 with
    // the centre at x = 3 gives an arm of 2.
    btVector3 arm = ToBt(worldPoint) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * mMass, arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            body->applyImpulse(f * mMass, arm);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* body = Body();
    if (!body) {
        // An impulse would need the body's inertia to become a spin, so without a body just a
        // direct velocity change is kept.
        if (mode == ForceMode::VelocityChange) mAngularVelocity += torque;
        return;
    }
    if (body->isKinematicObject()) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Scale by the inertia so the change in spin is the same for any mass.
            const btMatrix3x3& invInertia = body->getInvInertiaTensorWorld();
            // A zero determinant has no inverse, so the torque then passes unscaled. Otherwise an
            // inverse inertia of 0.5 gives 2, and a torque of 3 is applied as 6, which Bullet
            // turns back into 3.
            btMatrix3x3 inertia =
                invInertia.determinant() != 0.f ? invInertia.inverse() : btMatrix3x3::getIdentity();
            if (mode == ForceMode::Acceleration)
                body->applyTorque(inertia * t);
            else
                body->applyTorqueImpulse(inertia * t);
            break;
        }
    }
    body->activate(true);
}

void Rigidbody::SetUseGravity(bool use) {
    mUseGravity = use;
    if (mWorld) mWorld->ApplySettings(*this);
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag would make exp(-drag) exceed 1 and speed the body up.
    mDrag = std::max(drag, 0.f);
    if (mWorld) mWorld->ApplySettings(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    mAngularDrag = std::max(drag, 0.f);
    if (mWorld) mWorld->ApplySettings(*this);
}

void Rigidbody::SetConstraints(unsigned constraints) {
    // Drops bits outside the six axis flags: 72 (64 + 8) is stored as 8, kFreezeRotationX.
    mConstraints = constraints & kFreezeAll;
    if (mWorld) mWorld->ApplySettings(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    mKinematic = kinematic;
    if (mWorld)
        mWorld->Restart(*this);
    else
        mVelocity = mAngularVelocity = glm::vec3(0.f);
}

void Rigidbody::Sleep() {
    btRigidBody* body = Body();
    if (!body || body->isKinematicObject()) return;
    // Clears the motion first, so a later wake-up does not resume the old velocity.
    body->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    body->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Body()) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = Body();
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

// Writes just the object's transform; the Bullet body keeps its old pose until the world next
// syncs.
void Rigidbody::MovePosition(const glm::vec3& position) {
    GetTransform().SetPosition(position);
}
void Rigidbody::MoveRotation(const glm::quat& rotation) {
    GetTransform().SetRotation(rotation);
}

}  // namespace platform
