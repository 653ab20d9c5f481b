#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/json/JsonGlm.h"

namespace platform {

// Colour and alpha over normalised time, interpolated linearly between
// keys: colour keys are (time, r, g, b), alpha keys (time, a). With no keys
// a channel stays white / opaque. JSON: {"colors": [[t,r,g,b], ...],
// "alphas": [[t,a], ...]}.
struct Gradient {
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> alphas;

    glm::vec4 Evaluate(float t) const;
};

CL_JSON_FIELDS(Gradient, colors, alphas)

}  // namespace platform
