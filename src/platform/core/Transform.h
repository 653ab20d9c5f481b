#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class GameObject;

// Position, rotation and scale of one game object, relative to its parent.
// World values are derived from the parent chain on demand; the hierarchy
// itself lives in GameObject. Rotations are quaternions; the Euler helpers
// take and return degrees (z, then x, then y).
class Transform {
  public:
    explicit Transform(GameObject& owner) : mOwner(owner) {}

    GameObject& Owner() const { return mOwner; }
    Transform* Parent() const;

    const glm::vec3& LocalPosition() const { return mLocalPosition; }
    const glm::quat& LocalRotation() const { return mLocalRotation; }
    const glm::vec3& LocalScale() const { return mLocalScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0.f, 1.f, 0.f});
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    // Bumped on every change of this transform; systems that mirror the
    // transform (physics bodies) compare it to see whether code moved it.
    unsigned Version() const { return mVersion; }

  private:
    void Touch() { ++mVersion; }

    GameObject& mOwner;
    glm::vec3 mLocalPosition{0.f};
    glm::quat mLocalRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 mLocalScale{1.f};
    unsigned mVersion = 0;
};

}  // namespace platform
