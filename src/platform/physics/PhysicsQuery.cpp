/*
 * Answers ray, sphere-sweep and overlap queries by running Bullet's own tests with callbacks that
 * filter what they are offered. Filter first turns away whole objects by their trigger flag, then
 * maps each reported hit to a collider through PhysicsWorld::Resolve and checks its layer. The
 * callbacks hold a reference to a Filter on the query's stack, so they must not outlive the call.
 * Degenerate input gives an empty result before Bullet is asked.
 */
#include "platform/physics/PhysicsQuery.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

using Slot = PhysicsWorld::ColliderSlot;

// The filter shared by all queries.
struct Filter {
    const PhysicsWorld& world;
    uint32_t mask;
    bool triggers;

    // Replaces Bullet's group and mask test, so the layer matrix has no say in queries. Objects
    // without contact response are passed over here before any exact test is made.
    bool Broad(const btBroadphaseProxy* proxy) const {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return triggers || !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    // Null means the hit is to be ignored. The collider's current layer is used rather than the
    // group stored in the proxy. With mask 0b1010, layers 1 and 3 pass: for layer 3 the shift
    // leaves 1, whose lowest bit is set. The range check comes first because shifting a 32-bit
    // value by 32 or more is undefined.
    Collider* Accept(const btCollisionObject* object, int child) const {
        const Slot* slot = world.Resolve(object, child);
        Collider* c = slot ? slot->collider.Get() : nullptr;
        if (!c || (c->IsTrigger() && !triggers)) return nullptr;
        int layer = c->GetGameObject().Layer();
        return (layer >= 0 && layer < 32 && ((mask >> unsigned(layer)) & 1u)) ? c : nullptr;
    }
};

// A compound reports the child it hit as the triangle index.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
    // Without shape info the result is -1, which Resolve ignores for an object that is not a
    // compound and refuses for one that is.
    return info ? info->m_triangleIndex : -1;
}

// Expects a collider that Accept has let through, since it is dereferenced here. The distance
// comes from the caller, as only the caller knows the length of the query.
void Fill(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    hit.point = ToGlm(point);
    hit.normal = glm::normalize(ToGlm(normal));
    hit.distance = distance;
    hit.collider = c;
    hit.gameObject = &c->GetGameObject();
    hit.rigidbody = c->AttachedRigidbody();
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const Filter& f, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Broad(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.Accept(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        // Returning the unchanged fraction leaves the ray at its present length, so a rejected
        // collider does not hide one behind it.
        if (!c) return m_closestHitFraction;
        collider = c;
        // The base class shortens the ray to this hit. Later hits must be nearer to be reported,
        // so the collider stored last belongs to the closest hit.
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const Filter& filter;
    Collider* collider = nullptr;
};

struct AllRays : btCollisionWorld::RayResultCallback {
    AllRays(const Filter& f, const btVector3& from, const btVector3& to, float length)
        : filter(f), mFrom(from), mTo(to), mLength(length) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Broad(proxy); }
    // Collects hits in the order Bullet finds them, with no removal of duplicates, so a collider
    // reported twice is listed twice.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.Accept(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        // Bullet may hand over the normal in the object's frame; it is then turned by the object's
        // rotation.
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        // The hit fraction runs from 0 to 1 along the ray: 0.25 on a ray of length 40 is a
        // distance of 10.
        Fill(hit, c, mFrom.lerp(mTo, r.m_hitFraction), normal, r.m_hitFraction * mLength);
        hits.push_back(hit);
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
    const Filter& filter;
    btVector3 mFrom, mTo;
    float mLength;
    std::vector<RaycastHit> hits;
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const Filter& f, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Broad(proxy); }
    // Works like ClosestRay: a rejected hit leaves the sweep's length alone, an accepted one
    // shortens it.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.Accept(r.m_hitCollisionObject, ChildOf(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const Filter& filter;
    Collider* collider = nullptr;
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const Filter& f, const btCollisionObject* probe) : filter(f), mProbe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Broad(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points of shapes that are merely close; a positive distance means a
        // gap, while zero still counts as touching.
        if (cp.getDistance() > 0.f) return 0.f;
        // The probe can be on either side of the pair, so the other object and its child index
        // have to be picked from the same side.
        bool probeFirst = w0->getCollisionObject() == mProbe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = filter.Accept(other, probeFirst ? index1 : index0);
        // One collider can yield several contact points but is listed once.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0.f;
    }
    const Filter& filter;
    const btCollisionObject* mProbe;
    std::vector<Collider*> found;
};

// Unit direction and usable length of a query, or false for a degenerate one.
bool Segment(const glm::vec3& direction, float maxDistance, glm::vec3& unit, float& length) {
    // A direction of (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8), so its size does not affect
    // the reach. An infinite maxDistance is cut to kMaxDistance, which keeps the end point finite.
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0.f)) return false;  // also rejects NaN
    unit = direction / len;
    length = std::min(maxDistance, PhysicsQuery::kMaxDistance);
    return true;
}

}  // namespace

bool PhysicsQuery::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit, bool hitTriggers) const {
    glm::vec3 dir;
    float length;
    if (!Segment(direction, maxDistance, dir, length)) return false;
    Filter filter{mWorld, layerMask, hitTriggers};
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestRay cb(filter, from, to);
    mWorld.BulletWorld().rayTest(from, to, cb);
    // On false the caller's hit is left untouched.
    if (!cb.hasHit() || !cb.collider) return false;
    Fill(hit, cb.collider, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
    return true;
}

std::vector<RaycastHit> PhysicsQuery::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 bool hitTriggers) const {
    glm::vec3 dir;
    float length;
    if (!Segment(direction, maxDistance, dir, length)) return {};
    Filter filter{mWorld, layerMask, hitTriggers};
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    AllRays cb(filter, from, to, length);
    mWorld.BulletWorld().rayTest(from, to, cb);
    // Bullet visits objects in no useful order, so the hits are sorted nearest first; the order of
    // equal distances is unspecified.
    std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    // A member of a local object is not moved on return by itself; without std::move the vector
    // would be copied.
    return std::move(cb.hits);
}

bool PhysicsQuery::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, uint32_t layerMask, RaycastHit& hit,
                              bool hitTriggers) const {
    glm::vec3 dir;
    float length;
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones.
    if (!Segment(direction, maxDistance, dir, length) || !(radius > 0.f)) return false;
    Filter filter{mWorld, layerMask, hitTriggers};
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    ClosestSweep cb(filter, from.getOrigin(), to.getOrigin());
    mWorld.BulletWorld().convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    // The distance is how far the sphere's centre travelled, while the point lies on the surface
    // it touched, so the two do not measure the same thing.
    Fill(hit, cb.collider, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
    return true;
}

std::vector<Collider*> PhysicsQuery::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) const {
    if (!(radius > 0.f)) return {};
    Filter filter{mWorld, layerMask, hitTriggers};
    btSphereShape sphere(radius);
    // The probe is not added to the world; contactTest only borrows it, so the sphere and the
    // probe can live on the stack.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlaps cb(filter, &probe);
    mWorld.BulletWorld().contactTest(&probe, cb);
    return std::move(cb.found);
}

}  // namespace platform
