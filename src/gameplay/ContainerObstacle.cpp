/*
 * Returns a container to its initial local pose with its rigidbody at rest, using the body found
 * in Awake unless one was already set.
 */
#include "gameplay/ContainerObstacle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace carline {

void ContainerObstacle::Awake() {
    if (!mRigidbody) mRigidbody = GetGameObject().GetComponent<platform::Rigidbody>();
}

void ContainerObstacle::Init() {
    auto* body = mRigidbody.Get();
    if (body) {
        // Motion is cleared before the pose is restored, and the body is left non-kinematic
        // whatever it was.
        body->SetVelocity(glm::vec3(0.f));
        body->SetKinematic(true);
        body->SetKinematic(false);
    }
    GetTransform().SetLocalPosition(mInitPosition);
    GetTransform().SetLocalEulerAngles(mInitEuler);
}

platform::Rigidbody* ContainerObstacle::GetRigidbody() const {
    return mRigidbody.Get();
}
void ContainerObstacle::SetRigidbody(platform::Rigidbody* body) {
    mRigidbody = body;
}

}  // namespace carline
