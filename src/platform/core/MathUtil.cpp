#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace platform::math {

glm::quat EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, kRight);
    glm::quat qy = glm::angleAxis(r.y, kUp);
    glm::quat qz = glm::angleAxis(r.z, kForward);
    return glm::normalize(qy * qx * qz);
}

static float Wrap360(float deg) {
    float d = std::fmod(deg, 360.f);
    if (d < 0.f) d += 360.f;
    if (d >= 360.f - 1e-4f) d = 0.f;
    return d;
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    // Inverse of qy * qx * qz: read the rotation matrix of that order.
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]; for R = Ry Rx Rz the element (row 1, col 2) is -sin(x).
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold all yaw into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forwardIn, const glm::vec3& upIn) {
    if (glm::length(forwardIn) < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = glm::normalize(forwardIn);
    glm::vec3 r = glm::cross(upIn, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, -1), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float DeltaAngle(float fromDeg, float toDeg) {
    float d = std::fmod(toDeg - fromDeg, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // atan2 of the relative rotation stays exact for tiny angles, where
    // acos of a dot product near 1 loses most of its digits.
    glm::quat r = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    float s = glm::length(glm::vec3(r.x, r.y, r.z));
    return glm::degrees(2.f * std::atan2(s, std::abs(r.w)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    float t = std::min(1.f, maxDegrees / angle);
    return glm::slerp(from, to, t);
}

}  // namespace platform::math
