#pragma once

#include <optional>
#include <string_view>

#include "platform/json/JsonBind.h"

namespace platform {

// Easing curves by their usual names. Each maps progress t in [0, 1] to an
// eased progress; Back curves overshoot, so values outside [0, 1] occur.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Overshoot of the Back curves.
inline constexpr float kBackOvershoot = 1.70158f;

// Eased progress for t; t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

// "OutBack" -> Ease::OutBack; names match exactly as listed above.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

// Layout and asset files name curves ("OutBack"); plain integers (the enum
// value) are accepted too.
template <>
struct JsonAdapter<Ease> {
    static void Read(const Json& j, Ease& out, JsonReadContext& ctx);
    static Json Write(const Ease& e) { return std::string(EaseName(e)); }
};

}  // namespace platform
