#pragma once

#include <random>

#include "platform/json/JsonBind.h"

namespace platform {

// A number that is either constant or drawn uniformly from [min, max] each
// time it is used (a particle's lifetime, speed, size). Written in JSON as
// a number or as [min, max].
struct MinMax {
    float min = 0.f;
    float max = 0.f;

    MinMax() = default;
    MinMax(float value) : min(value), max(value) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}

    template <class Rng>
    float Sample(Rng& rng) const {
        if (min == max) return min;
        return min + (max - min) * std::uniform_real_distribution<float>(0.f, 1.f)(rng);
    }
    float Max() const { return std::max(min, max); }
};

inline void ClJsonRead(JsonTag<MinMax>, const Json& j, MinMax& out, JsonReadContext& ctx) {
    if (j.is_number()) {
        out = MinMax(j.get<float>());
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = MinMax(j[0].get<float>(), j[1].get<float>());
    } else {
        ctx.Fail("expected a number or [min, max], got " + j.dump());
    }
}

inline Json ClJsonWrite(JsonTag<MinMax>, const MinMax& v) {
    if (v.min == v.max) return Json(v.min);
    return Json::array({v.min, v.max});
}

}  // namespace platform
