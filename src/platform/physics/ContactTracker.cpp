/*
 * Turns Bullet's contact manifolds into enter and exit events per collider pair and delivers them
 * to the components on both sides. Update gathers contact points into candidates, sorts and merges
 * them by key, and compares them with mPresent, the pairs carried over from the previous step.
 * Dispatch sends the recorded events and must run before the next Update, which discards
 * undelivered ones. Colliders and components are held as Ref and looked up again between
 * callbacks, since a callback may destroy them.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

using bullet::ToGlm;

namespace {

// A pair begins only once its colliders are this close (or overlap).
constexpr float kTouchDistance = 1e-3f;

bool GoingAway(const GameObject& object) {
    for (const GameObject* g = &object; g; g = g->Parent())
        if (g->IsDestroyed()) return true;
    return false;
}

// Gathers the components of the collider's object, then those of its rigid body's object if that
// is another one; without that test they would be told twice. Collecting first keeps the delivery
// loop independent of component lists that callbacks may change.
void CollectReceivers(Collider& collider, std::vector<Ref<Component>>& out) {
    GameObject& own = collider.GetGameObject();
    for (auto& c : own.Components())
        out.emplace_back(c.get());
    Rigidbody* rb = collider.AttachedRigidbody();
    if (rb && &rb->GetGameObject() != &own)
        for (auto& c : rb->GetGameObject().Components())
            out.emplace_back(c.get());
}

// Asked right before a call, because an earlier receiver may have disabled or destroyed this one.
bool Listening(const Component* c) {
    return c && !c->IsDestroyed() && c->IsActiveAndEnabled() && !GoingAway(c->GetGameObject());
}

}  // namespace

void ContactTracker::Update(const PhysicsWorld& world, btDispatcher& dispatcher) {
    using Slot = PhysicsWorld::ColliderSlot;
    mCandidates.clear();
    mEvents.clear();
    mPoints.clear();

    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // Bullet can keep a manifold without points while only the bounding boxes overlap.
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = ((o0->getCollisionFlags() | o1->getCollisionFlags()) &
                              btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            const Slot* s0 = world.Resolve(o0, p.m_index0);
            const Slot* s1 = world.Resolve(o1, p.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            // The lower serial becomes side a, so a pair has the same key whichever body Bullet
            // lists first.
            const bool swap = s1->serial < s0->serial;
            const Slot* a = swap ? s1 : s0;
            const Slot* b = swap ? s0 : s1;
            Key key{a->serial, b->serial, trigger};
            // Only the latest candidate is compared; a pair that returns later gets a second
            // entry, which the merge below folds in.
            if (mCandidates.empty() || mCandidates.back().key != key) {
                Candidate c;
                c.key = key;
                c.a = a->collider;
                c.b = b->collider;
                c.minSeparation = p.getDistance();
                mCandidates.push_back(c);
            }
            Candidate& c = mCandidates.back();
            // Bullet's normal points from body 1 to body 0.
            glm::vec3 normal = ToGlm(p.m_normalWorldOnB) * (swap ? -1.f : 1.f);
            ContactPoint cp{ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal,
                            p.getDistance()};
            if (c.count == 0)
                c.relativeVelocity = world.VelocityAt(*a, cp.point) - world.VelocityAt(*b, cp.point);
            // Points beyond the array's capacity are dropped, but still count towards separation
            // and impulse.
            if (c.count < int(c.points.size())) c.points[size_t(c.count++)] = cp;
            c.minSeparation = std::min(c.minSeparation, cp.separation);
            c.impulse += normal * p.getAppliedImpulse();
        }
    }

    // One entry per pair, even when a pair spans several manifolds.
    std::sort(mCandidates.begin(), mCandidates.end(), [](auto& x, auto& y) { return x.key < y.key; });
    // Compacts in place: `out` counts the entries kept, and duplicates are adjacent after the
    // sort. The relative velocity stays that of the first entry.
    size_t out = 0;
    for (size_t i = 0; i < mCandidates.size(); ++i) {
        if (out > 0 && mCandidates[out - 1].key == mCandidates[i].key) {
            Candidate& into = mCandidates[out - 1];
            const Candidate& from = mCandidates[i];
            for (int k = 0; k < from.count && into.count < int(into.points.size()); ++k)
                into.points[size_t(into.count++)] = from.points[size_t(k)];
            into.minSeparation = std::min(into.minSeparation, from.minSeparation);
            into.impulse += from.impulse;
            continue;
        }
        if (out != i) mCandidates[out] = mCandidates[i];
        ++out;
    }
    mCandidates.resize(out);

    // Compare with the last step's pairs, both sorted by key.
    mNext.clear();
    size_t i = 0, j = 0;
    // A key only among the candidates may enter, one only in mPresent exits, and one in both stays
    // without an event. Candidates 2, 5 against present 2, 3 keep 2, end 3 and try to begin 5.
    while (i < mCandidates.size() || j < mPresent.size()) {
        if (j == mPresent.size() || (i < mCandidates.size() && mCandidates[i].key < mPresent[j].key)) {
            const Candidate& c = mCandidates[i++];
            // A skipped pair is not stored, so it is tested again next step. A pair already
            // present is not held to this distance: at 0.005 it would not begin, yet it does not
            // end.
            if (c.minSeparation > kTouchDistance) continue;  // near but not touching yet
            Event e{true,      c.key.trigger,     c.a, c.b, int(mPoints.size()), c.count,
                    c.impulse, c.relativeVelocity};
            // The event refers to its points by first index and count, which stay valid when
            // mPoints grows.
            mPoints.insert(mPoints.end(), c.points.begin(), c.points.begin() + c.count);
            mEvents.push_back(e);
            mNext.push_back(Pair{c.key, c.a, c.b});
        } else if (i == mCandidates.size() || mPresent[j].key < mCandidates[i].key) {
            const Pair& p = mPresent[j++];
            mEvents.push_back(Event{false, p.key.trigger, p.a, p.b, 0, 0, {}, {}});
        } else {
            mNext.push_back(mPresent[j]);
            ++i;
            ++j;
        }
    }
    // mNext was filled in key order, so mPresent is sorted for the next comparison.
    std::swap(mPresent, mNext);
}

void ContactTracker::Dispatch() {
    // Callbacks may add colliders or even step the world again; work on our own copy.
    std::vector<Event> events = std::move(mEvents);
    std::vector<ContactPoint> points = std::move(mPoints);
    // A moved-from vector has no guaranteed content, so both are emptied explicitly.
    mEvents.clear();
    mPoints.clear();
    for (const Event& e : events) {
        Deliver(e, true, points);
        Deliver(e, false, points);
    }
}

void ContactTracker::Deliver(const Event& e, bool sideA, const std::vector<ContactPoint>& points) {
    const Ref<Collider>& selfRef = sideA ? e.a : e.b;
    const Ref<Collider>& otherRef = sideA ? e.b : e.a;
    Collider* self = selfRef.Get();
    Collider* other = otherRef.Get();
    // When either collider is gone, neither side hears of the event, exits included.
    if (!self || !other) return;
    std::vector<Ref<Component>> receivers;
    CollectReceivers(*self, receivers);

    if (e.trigger) {
        for (const Ref<Component>& r : receivers) {
            Component* c = r.Get();
            // Looked up again for each receiver, as the previous callback may have destroyed the
            // other collider.
            other = otherRef.Get();
            if (!other) return;
            if (!Listening(c)) continue;
            if (e.enter)
                c->OnTriggerEnter(*other);
            else
                c->OnTriggerExit(*other);
        }
        return;
    }

    Collision collision;
    collision.collider = other;
    collision.gameObject = &other->GetGameObject();
    collision.rigidbody = other->AttachedRigidbody();
    // Normals, velocity and impulse were recorded for side a, so side b gets them negated: (0, 1,
    // 0) becomes (0, -1, 0).
    const float sign = sideA ? 1.f : -1.f;
    for (int k = 0; k < e.count; ++k) {
        ContactPoint p = points[size_t(e.first + k)];
        p.normal *= sign;
        collision.contacts.push_back(p);
    }
    collision.relativeVelocity = e.relativeVelocity * sign;
    collision.impulse = e.impulse * sign;
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        // `collision` holds raw pointers to the other side, so delivery stops once that collider
        // is gone.
        if (!otherRef.Get()) return;
        if (!Listening(c)) continue;
        if (e.enter)
            c->OnCollisionEnter(collision);
        else if (auto* listener = dynamic_cast<CollisionListener*>(c))
            listener->OnCollisionExit(collision);
    }
}

}  // namespace platform
