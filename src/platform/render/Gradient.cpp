/*
 * Evaluates colour and alpha as two independent tracks through one template, which works for both
 * key types because each keeps its time in x.
 */
#include "platform/render/Gradient.h"

namespace platform {

namespace {

template <class Key, class Value, class Get>
Value Interpolate(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().x) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const float span = keys[i].x - keys[i - 1].x;
            // Alpha keys (0, 1) and (0.5, 0) at t = 0.25 give f = 0.5 and so alpha 0.5.
            const float f = span > 0.f ? (t - keys[i - 1].x) / span : 1.f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    // Reached when t lies past the last key, whose value then holds.
    return get(keys.back());
}

}  // namespace

glm::vec4 Gradient::Evaluate(float t) const {
    const glm::vec3 rgb =
        Interpolate(colors, t, glm::vec3(1.f), [](const glm::vec4& k) { return glm::vec3(k.y, k.z, k.w); });
    const float a = Interpolate(alphas, t, 1.f, [](const glm::vec2& k) { return k.y; });
    return {rgb, a};
}

}  // namespace platform
