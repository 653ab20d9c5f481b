#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// World convention: y is up, +z is forward and +x is right (a left-handed
// frame, which the renderer accounts for in its view matrix). Euler angles
// are in degrees and applied z first, then x, then y.
namespace math {

inline constexpr glm::vec3 kForward{0.f, 0.f, 1.f};
inline constexpr glm::vec3 kRight{1.f, 0.f, 0.f};
inline constexpr glm::vec3 kUp{0.f, 1.f, 0.f};

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);  // each angle in [0, 360)
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);
float Clamp01(float v);
float Lerp(float a, float b, float t);
// Degrees-aware helpers used by steering code.
float DeltaAngle(float fromDeg, float toDeg);
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float Angle(const glm::quat& a, const glm::quat& b);  // degrees

}  // namespace math
}  // namespace platform
