#pragma once

#include <glm/glm.hpp>

#include "platform/json/JsonBind.h"

namespace carline {

// One point of a guide path, in world coordinates of the map.
struct GPath {
    GPath() = default;
    GPath(float x, float y, float z) : X(x), Y(y), Z(z) {}

    GPath Clone() const { return *this; }
    glm::vec3 ToVector() const { return {X, Y, Z}; }

    float X = 0.f;
    float Y = 0.f;
    float Z = 0.f;
};
CL_JSON_FIELDS(GPath, X, Y, Z)

}  // namespace carline
