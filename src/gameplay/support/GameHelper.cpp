/*
 * Turns times and lengths into display text, maps world points into UI rectangles and drives
 * skeletal animations. The functions keep no state of their own. GetLengthText shortens what
 * FormatGeneral produces, and the animation calls do nothing when given a null graphic.
 */
#include "gameplay/support/GameHelper.h"

#include <charconv>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "foundation/core/GameContext.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace carline {

// Hours are taken off first, then minutes: 3725.9 gives h = 1 with 125.9 left, then m = 2 and s =
// 5. Two digits is only a minimum width, so 360000 seconds reads 100:00:00.
std::string GameHelper::GetFormatTimeFromFloat(float spendTime) {
    float t = spendTime;
    const int h = int(t / 3600.f);
    t -= float(h) * 3600.f;
    const int m = int(t / 60.f);
    const int s = int(t - float(m) * 60.f);
    return fmt::format("{:02}:{:02}:{:02}", h, m, s);
}

std::string GameHelper::FormatGeneral(float value) {
    // Handled first because the logarithm and the digit count below need a finite value.
    if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    std::string text(buf, res.ptr);
    if (text.find('e') == std::string::npos) return text;
    // Very large or small values: the same seven digits written out in full.
    const int exp10 = value == 0.f ? 0 : int(std::floor(std::log10(std::fabs(double(value)))));
    // Seven significant digits need 6 - exp10 decimals. For 0.00001234 exp10 is -5, so 11 decimals
    // give 0.00001234000, and the trim below leaves 0.00001234. For 1e7 the count would be -1 and
    // is held at 0.
    const int decimals = std::max(0, 6 - exp10);
    text = fmt::format("{:.{}f}", double(value), decimals);
    // Zeros are trimmed only behind a point; without this test 10000000 would shrink to 1.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::string GameHelper::GetLengthText(float length) {
    std::string text = FormatGeneral(length);
    const auto p = text.find('.');
    // p + 2 characters keep the point and one digit after it. The cut truncates and does not
    // round, so 37.89 becomes 37.8.
    if (p != std::string::npos && p > 0) text = text.substr(0, p + 2);
    if (text.size() > 4) text = text.substr(0, 4);
    // "119." or "56.0" would read as a broken or needlessly precise number
    // next to "26": whole metres show no point.
    if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
    // Needed after the cut to four characters: 119.53 goes to 119.5, then 119. with a bare point,
    // and ends as 119.
    if (text.size() > 1 && text.back() == '.') text.pop_back();
    return text;
}

glm::vec3 GameHelper::WorldPointToUILocalPoint(platform::RectTransform& rect, platform::Camera* /*uiCamera*/,
                                               glm::vec3 worldPoint) {
    // The level's canvas is a screen overlay, so the UI camera adds nothing.
    auto* main = platform::Camera::Main(GameContext::Engine());
    // Without a main camera the result is the zero vector, which a caller cannot tell from a real
    // hit on the local origin.
    if (!main) return glm::vec3(0.f);
    const glm::vec3 screen = main->WorldToScreenPoint(worldPoint);
    const glm::vec2 local = rect.ScreenToLocal(glm::vec2(screen));
    return {local.x, local.y, 0.f};
}

void GameHelper::PlaySkeletonAnim(platform::SkeletonAnimation* graphic, int trackIndex,
                                  const std::string& animName, bool loop, std::function<void()> onComplete) {
    if (!graphic) return;
    graphic->SetAnimation(trackIndex, animName, loop);
    // One-shot: the handler removes itself on the first completion event.
    auto id = std::make_shared<int>(0);
    // The connection id exists only after Connect returns, so the handler reads it through the
    // shared pointer filled in below.
    platform::Ref<platform::SkeletonAnimation> ref(graphic);
    *id = graphic->onComplete.Connect([ref, id, onComplete](int, const std::string&) {
        if (auto* g = ref.Get()) g->onComplete.Disconnect(*id);
        if (onComplete) onComplete();
    });
}

void GameHelper::PlaySkeletonAnim(platform::SkeletonAnimation* graphic, int trackIndex,
                                  const std::string& animName, bool loop) {
    if (graphic) graphic->SetAnimation(trackIndex, animName, loop);
}

void GameHelper::StopSkeletonAnim(platform::SkeletonAnimation* graphic, int trackIndex, float mixDuration) {
    if (graphic) graphic->SetEmptyAnimation(trackIndex, mixDuration);
}

}  // namespace carline
