#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Rigidbody;
}

namespace carline {

// A movable obstacle (a shipping container) that cars and the excavator push
// around. It has no contact handler: the cars treat its layer themselves.
// Every reset puts it back at its authored pose with no motion left. It
// stops when the push that moved it ends and never leaves the terrain: a
// light body thrown ahead of the excavator would otherwise slide off the map.
class ContainerObstacle : public platform::Component {
  public:
    void Init();

    platform::Rigidbody* GetRigidbody() const;
    const glm::vec3& InitPosition() const { return mInitPosition; }
    const glm::vec3& InitEuler() const { return mInitEuler; }

    // Authoring (the map builder).
    void SetRigidbody(platform::Rigidbody* body);
    void SetInitPose(const glm::vec3& position, const glm::vec3& euler) {
        mInitPosition = position;
        mInitEuler = euler;
    }
    // The area (local x, z) its centre must stay in.
    void SetBoard(const glm::vec2& min, const glm::vec2& max) {
        mBoardMin = min;
        mBoardMax = max;
        mHasBoard = true;
    }

    // The pusher stopped: whatever slide is left ends here.
    void EndPush();

    // Takes the rigid body of its own object when none was set.
    void Awake() override;
    void Update(float dt) override;

    CL_JSON_FIELDS_FRIEND(ContainerObstacle, mInitPosition, mInitEuler)

  private:
    platform::Ref<platform::Rigidbody> mRigidbody;
    glm::vec3 mInitPosition{0.f};
    glm::vec3 mInitEuler{0.f};
    glm::vec2 mBoardMin{0.f}, mBoardMax{0.f};
    bool mHasBoard = false;
};

}  // namespace carline
