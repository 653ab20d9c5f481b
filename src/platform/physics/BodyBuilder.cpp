/*
 * Turns collider shapes and component settings into Bullet objects whose user indices carry slot,
 * generation and body id. MakeRigid picks the shape, derives mass and inertia and builds the body,
 * while ApplySettings writes a component's values onto an existing one. Bullet keeps raw pointers
 * to the shape and motion state, so the returned Rigid and the part shapes must outlive the body's
 * use of them.
 */
#include "platform/physics/BodyBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// Bullet's default sleep thresholds (0.8 m/s) would freeze a slowly pushed container.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

}  // namespace

BodyBuilder::Rigid BodyBuilder::MakeRigid(const Rigidbody& rb, const btTransform& pose,
                                          const std::vector<Part>& parts, int bodyId) const {
    Rigid out;
    btCollisionShape* shape = &mEmpty;
    // A compound stands for several colliders, so its body names no single slot and keeps -1.
    int userIndex = -1, userIndex2 = -1;
    if (parts.size() == 1 && parts[0].identity) {
        // One centred collider on the body's own object needs no compound.
        shape = parts[0].shape;
        userIndex = parts[0].slot;
        userIndex2 = parts[0].generation;
    } else if (!parts.empty()) {
        // Children are added in the order of `parts`, so a child index is also an index into that
        // list.
        out.compound = std::make_unique<btCompoundShape>(true, int(parts.size()));
        for (const Part& p : parts)
            out.compound->addChildShape(p.local, p.shape);
        shape = out.compound.get();
    }
    out.empty = shape == &mEmpty;

    const bool kinematic = rb.IsKinematic();
    // The floor keeps a dynamic body's mass above zero, which Bullet would take as static.
    const float mass = kinematic ? 0.f : std::max(rb.Mass(), 1e-6f);
    btVector3 inertia(0.f, 0.f, 0.f);
    if (!kinematic) {
        // Without a shape the body gets the inertia of a solid unit cube, mass / 12 * (1 + 1): a
        // mass of 6 gives 1 per axis. Zero inertia would keep it from turning.
        if (!out.empty)
            shape->calculateLocalInertia(mass, inertia);
        else
            inertia.setValue(mass / 6.f, mass / 6.f, mass / 6.f);
    }
    out.motion = std::make_unique<btDefaultMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(mass, out.motion.get(), shape, inertia);
    const Collider* first = parts.empty() ? nullptr : parts[0].collider;
    // The body has one material, so the first part decides it for all of them.
    info.m_friction = first ? first->Friction() : 0.6f;
    info.m_restitution = first ? first->Bounciness() : 0.f;
    out.body = std::make_unique<btRigidBody>(info);
    if (kinematic) {
        // Mass 0 marks a body static, and pairs of two static objects are
        // filtered out: a kinematic car would then cross triggers unseen.
        int flags = out.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        out.body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    out.body->setUserIndex(userIndex);
    out.body->setUserIndex2(userIndex2);
    out.body->setUserIndex3(bodyId);
    return out;
}

std::unique_ptr<btCollisionObject> BodyBuilder::MakeSingle(const Collider& c, btCollisionShape& shape,
                                                           const btTransform& pose, int slot, int generation,
                                                           int followBodyId) const {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&shape);
    object->setWorldTransform(pose);
    int flags =
        followBodyId > 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setFriction(c.Friction());
    object->setRestitution(c.Bounciness());
    object->setUserIndex(slot);
    object->setUserIndex2(generation);
    object->setUserIndex3(std::max(followBodyId, 0));
    return object;
}

void BodyBuilder::ApplySettings(const Rigidbody& rb, btRigidBody& body, const btVector3& gravity) const {
    // Bullet scales velocity by (1 - damping)^dt, so this damping makes it decay by exp(-drag *
    // dt). Drag 0 gives damping 0, drag 1 about 0.63.
    body.setDamping(1.f - std::exp(-rb.Drag()), 1.f - std::exp(-rb.AngularDrag()));
    int flags = body.getFlags();
    // Without the flag, adding the body to the world would overwrite its gravity with the world's.
    body.setFlags(rb.UseGravity() ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.UseGravity() ? gravity : btVector3(0.f, 0.f, 0.f));
    // Bits 0 to 2 freeze movement on x, y and z, bits 3 to 5 rotation. The value 40 sets bits 3
    // and 5, so the angular factor is (0, 1, 0).
    const unsigned frozen = rb.Constraints();
    auto factor = [frozen](unsigned shift) {
        auto axis = [&](unsigned bit) { return (frozen >> (shift + bit)) & 1u ? 0.f : 1.f; };
        return btVector3(axis(0), axis(1), axis(2));
    };
    body.setLinearFactor(factor(0));
    body.setAngularFactor(factor(3));
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    if (!rb.IsKinematic()) {
        float mass = std::max(rb.Mass(), 1e-6f);
        btVector3 inertia(mass / 6.f, mass / 6.f, mass / 6.f);
        if (body.getCollisionShape() != &mEmpty)
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        // The world-space tensor is derived from the local inertia that was just replaced.
        body.updateInertiaTensor();
    }
}

}  // namespace platform
