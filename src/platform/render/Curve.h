#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/json/JsonGlm.h"

namespace platform {

// A piecewise linear function of normalised time: keys of (time, value)
// sorted by time; constant before the first and after the last key. Written
// in JSON as a number (constant) or a list of [time, value] pairs.
struct Curve {
    std::vector<glm::vec2> keys;

    Curve() = default;
    Curve(float constant) : keys{{0.f, constant}} {}
    Curve(std::vector<glm::vec2> k) : keys(std::move(k)) {}

    float Evaluate(float t, float fallback = 1.f) const;
};

void ClJsonRead(JsonTag<Curve>, const Json& j, Curve& out, JsonReadContext& ctx);
Json ClJsonWrite(JsonTag<Curve>, const Curve& v);

}  // namespace platform
