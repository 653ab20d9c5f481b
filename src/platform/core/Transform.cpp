/*
 * Stores only local position, rotation and scale, and works out world values by recursing up the
 * parent chain on each call. Nothing is cached, so a parent's move shows at once in its children,
 * at a cost that grows with depth. World setters convert into the parent's space and end in the
 * local setters, which bump the version.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"

namespace platform {

Transform* Transform::Parent() const {
    GameObject* p = mOwner.Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    mLocalPosition = p;
    // Bumps this transform's version only; children keep theirs although their world position
    // changes too.
    Touch();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalized because the matrix and inverse math expect a unit quaternion.
    mLocalRotation = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    mLocalScale = s;
    Touch();
}
glm::vec3 Transform::LocalEulerAngles() const {
    return math::QuatToEuler(mLocalRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    SetLocalRotation(math::EulerToQuat(d));
}

// Scale applies first, then rotation, then translation: with scale 2 and position x = 5, local x =
// 1 maps to 2 and then 7.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), mLocalPosition);
    m *= glm::mat4_cast(mLocalRotation);
    return glm::scale(m, mLocalScale);
}

glm::mat4 Transform::LocalToWorld() const {
    const Transform* p = Parent();
    return p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(mLocalPosition) : mLocalPosition;
}

// With a parent at x = 10 and scale 2, world x = 14 is stored as local x = 2. The parent's matrix
// must be invertible, so no zero scale on the chain.
void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? glm::normalize(p->Rotation() * mLocalRotation) : mLocalRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    const Transform* p = Parent();
    // Undoes the parent's rotation, so that parent times local gives q again.
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const {
    return math::QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& d) {
    SetRotation(math::EulerToQuat(d));
}

// Multiplies per axis and ignores rotation, so it is only approximate when a rotated child sits
// under a parent with uneven scale.
glm::vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? p->LossyScale() * mLocalScale : mLocalScale;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * math::kForward;
}
glm::vec3 Transform::Right() const {
    return Rotation() * math::kRight;
}
glm::vec3 Transform::Up() const {
    return Rotation() * math::kUp;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    SetRotation(math::LookRotation(target - Position(), up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // The fourth component of 1 makes the translation count.
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.f));
}

}  // namespace platform
