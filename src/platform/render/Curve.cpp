/*
 * Samples a piecewise linear curve and reads it from JSON, sorting the keys there because Evaluate
 * takes the first key at or after t as the end of its segment.
 */
#include "platform/render/Curve.h"

#include <algorithm>

namespace platform {

float Curve::Evaluate(float t, float fallback) const {
    if (keys.empty()) return fallback;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const glm::vec2 a = keys[i - 1], b = keys[i];
            const float span = b.x - a.x;
            // With keys (0, 1) and (0.5, 3), t = 0.25 gives 1 + 2 * 0.25 / 0.5 = 2.
            return span > 0.f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
        }
    }
    return keys.back().y;
}

void ClJsonRead(JsonTag<Curve>, const Json& j, Curve& out, JsonReadContext& ctx) {
    if (j.is_number()) {
        out = Curve(j.get<float>());
        return;
    }
    std::vector<glm::vec2> keys;
    const int before = ctx.Failures();
    ReadJsonValue(j, keys, ctx);
    if (ctx.Failures() != before) return;
    // A stable sort keeps keys of equal time in authored order, which decides the values on either
    // side of a step.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
    out.keys = std::move(keys);
}

Json ClJsonWrite(JsonTag<Curve>, const Curve& v) {
    return WriteJsonValue(v.keys);
}

}  // namespace platform
