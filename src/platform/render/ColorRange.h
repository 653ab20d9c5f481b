#pragma once

#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/json/JsonGlm.h"

namespace platform {

// A particle's start colour: one colour, a random blend between two, or a
// random pick from a palette (confetti wants distinct colours, not blends).
// JSON: [r,g,b,a], or {"min": [..], "max": [..]}, or {"palette": [[..], ..]}.
struct ColorRange {
    glm::vec4 min{1.f};
    glm::vec4 max{1.f};
    std::vector<glm::vec4> palette;

    ColorRange() = default;
    ColorRange(const glm::vec4& c) : min(c), max(c) {}

    template <class Rng>
    glm::vec4 Sample(Rng& rng) const {
        if (!palette.empty()) {
            return palette[std::uniform_int_distribution<size_t>(0, palette.size() - 1)(rng)];
        }
        if (min == max) return min;
        return min + (max - min) * std::uniform_real_distribution<float>(0.f, 1.f)(rng);
    }
};

CL_JSON_FIELDS(ColorRange, min, max, palette)

inline void ClJsonRead(JsonTag<ColorRange>, const Json& j, ColorRange& out, JsonReadContext& ctx) {
    if (j.is_array()) {
        glm::vec4 c = out.min;
        const int before = ctx.Failures();
        ReadJsonValue(j, c, ctx);
        if (ctx.Failures() == before) out = ColorRange(c);
        return;
    }
    ReadJsonFields(j, out, ctx);
}

inline Json ClJsonWrite(JsonTag<ColorRange>, const ColorRange& v) {
    return WriteJsonFields(v);
}

}  // namespace platform
