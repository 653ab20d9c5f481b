/*
 * Resets a pushable body to its stored pose and keeps its centre on the board, checking the
 * position on each update and ending the slide at the edge.
 */
#include "gameplay/map/ContainerObstacle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace carline {

void ContainerObstacle::Awake() {
    if (!mRigidbody) mRigidbody = GetGameObject().GetComponent<platform::Rigidbody>();
}

void ContainerObstacle::Init() {
    auto* body = mRigidbody.Get();
    // Whatever the body was before, it leaves the reset non-kinematic and can be pushed again.
    if (body) {
        body->SetVelocity(glm::vec3(0.f));
        body->SetKinematic(true);
        body->SetKinematic(false);
    }
    GetTransform().SetLocalPosition(mInitPosition);
    GetTransform().SetLocalEulerAngles(mInitEuler);
}

void ContainerObstacle::EndPush() {
    platform::Rigidbody* body = mRigidbody.Get();
    if (!body || body->IsKinematic()) return;
    // The vertical speed is kept so that a container in the air goes on falling.
    body->SetVelocity({0.f, body->Velocity().y, 0.f});
    body->SetAngularVelocity(glm::vec3(0.f));
}

void ContainerObstacle::Update(float) {
    if (!mHasBoard) return;
    platform::Transform& t = GetTransform();
    const glm::vec3 p = t.LocalPosition();
    // Only x and z are limited: with a board from -18 to 18, x = 18.4 becomes 18 and the height
    // stays.
    const glm::vec2 kept = glm::clamp(glm::vec2(p.x, p.z), mBoardMin, mBoardMax);
    if (kept == glm::vec2(p.x, p.z)) return;
    t.SetLocalPosition({kept.x, p.y, kept.y});
    EndPush();
}

platform::Rigidbody* ContainerObstacle::GetRigidbody() const {
    return mRigidbody.Get();
}
void ContainerObstacle::SetRigidbody(platform::Rigidbody* body) {
    mRigidbody = body;
}

}  // namespace carline
