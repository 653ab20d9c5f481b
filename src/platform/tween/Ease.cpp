/*
 * Computes easing curves and converts them to and from names and JSON. Evaluate clamps progress
 * and picks a formula by enum value. The name table is indexed by the same value, so ParseEase,
 * EaseName and the JSON reader all depend on its order matching the enum.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness, each reaching 1 where it meets the next. Since n is d
// squared, the first hits 1 at t = 1/2.75. The later ones are centred on 1.5/d, 2.25/d and 2.625/d
// and lifted by 0.75, 0.9375 and 0.984375. For t = 0.5 the second applies and gives about 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

constexpr std::array<std::string_view, 28> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",
};
// This catches a missing or extra name but not a swapped pair, and relies on InOutBounce staying
// the last enum value.
static_assert(kNames.size() == size_t(Ease::InOutBounce) + 1);

}  // namespace

float Evaluate(Ease ease, float t) {
    // The clamp also keeps the square roots of the Circ curves from getting a negative argument.
    t = std::clamp(t, 0.f, 1.f);
    constexpr float c1 = kBackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    // Being c1 + 1, this makes InBack end at exactly c3 - c1 = 1.
    constexpr float c3 = c1 + 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The higher
            // powers below follow the same pattern.
            return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.f - std::pow(1.f - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.f - std::pow(1.f - t, 5.f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 5.f) / 2.f;
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0, so the start is returned
            // exactly.
            return t == 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo:
            return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t == 0.f || t == 1.f) return t;
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                            : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
        case Ease::InBack:
            // Dips below zero first: t = 0.5 gives about -0.088.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1.f + c3 * std::pow(t - 1.f, 3.f) + c1 * std::pow(t - 1.f, 2.f);
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.f * t, 2.f) * ((c2 + 1.f) * 2.f * t - c2)) / 2.f
                       : (std::pow(2.f * t - 2.f, 2.f) * ((c2 + 1.f) * (t * 2.f - 2.f) + c2) + 2.f) / 2.f;
        case Ease::InBounce:
            // An In bounce is the Out bounce with both time and value reversed.
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only for a value outside the enum, which then acts as Linear; EaseName falls back
    // the same way.
    return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return Ease(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    auto i = size_t(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

void JsonAdapter<Ease>::Read(const Json& j, Ease& out, JsonReadContext& ctx) {
    if (j.is_string()) {
        if (auto e = ParseEase(j.get_ref<const std::string&>()))
            out = *e;
        else
            ctx.Fail("unknown easing \"" + j.get<std::string>() + "\"");
        return;
    }
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        // The range is checked before the cast; a number such as 28 falls through to the failure
        // below, and out keeps its old value.
        if (v >= 0 && v < (long long)kNames.size()) {
            out = Ease(v);
            return;
        }
    }
    ctx.Fail(detail::Expected("an easing name", j));
}

}  // namespace platform
