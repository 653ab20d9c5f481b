#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

class btDispatcher;

namespace platform {

class Collider;
class PhysicsWorld;

// Turns Bullet's contact manifolds after a step into enter and exit events
// per collider pair. Pairs are de-duplicated, keyed by the registration
// serials of both colliders, and compared with the pairs of the previous
// step. A pair begins when its colliders actually touch and lasts as long
// as Bullet keeps a manifold for it, so resting contacts do not flicker.
class ContactTracker {
  public:
    // Collects this step's pairs and the events against the last step's.
    void Update(const PhysicsWorld& world, btDispatcher& dispatcher);
    // Calls the hooks of the components on both sides of every event. Safe
    // against callbacks that destroy, disable or add objects.
    void Dispatch();
    size_t PairCount() const { return mPresent.size(); }

  private:
    struct Key {
        uint64_t a = 0, b = 0;  // serials, a < b
        bool trigger = false;
        auto operator<=>(const Key&) const = default;
    };
    struct Candidate {
        Key key;
        Ref<Collider> a, b;
        std::array<ContactPoint, 4> points;  // oriented for a
        int count = 0;
        float minSeparation = 0.f;
        glm::vec3 impulse{0.f};
        glm::vec3 relativeVelocity{0.f};
    };
    struct Pair {
        Key key;
        Ref<Collider> a, b;
    };
    struct Event {
        bool enter = true;
        bool trigger = false;
        Ref<Collider> a, b;
        int first = 0, count = 0;  // into mPoints, oriented for a
        glm::vec3 impulse{0.f};
        glm::vec3 relativeVelocity{0.f};
    };

    static void Deliver(const Event& event, bool sideA, const std::vector<ContactPoint>& points);

    std::vector<Candidate> mCandidates;
    std::vector<Pair> mPresent;  // sorted by key
    std::vector<Pair> mNext;
    std::vector<Event> mEvents;
    std::vector<ContactPoint> mPoints;
};

}  // namespace platform
