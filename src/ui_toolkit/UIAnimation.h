#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"

namespace platform {
class RectTransform;
}

namespace carline {

// A small animation a layout places on one of its objects: a move, turn,
// scale, fade, resize or slide from `from` to `to`, started each time the
// object is enabled, once when it first runs, or only when asked.
class UIAnimation : public platform::Component {
  public:
    enum class TriggerType { Enable = 0, Start = 1, Manual = 2 };
    enum class AnimationType {
        Move = 0,
        LocalMove = 1,
        LocalRotate = 2,
        Scale = 3,
        Fade = 4,
        UIWidthHeight = 5,
        AnchorMove = 6
    };

    TriggerType triggerType = TriggerType::Enable;
    AnimationType animationType = AnimationType::Scale;
    platform::Ease ease = platform::Ease::Linear;
    glm::vec3 from{0.f};
    glm::vec3 to{1.f};
    float duration = 0.3f;
    float delay = 0.f;
    int loop = 0;  // 0 plays once; -1 repeats endlessly
    platform::LoopType loopType = platform::LoopType::Restart;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the animation now, whatever the trigger.
    void ShowAnimation() { AddAnimation(); }
    void AddAnimation();
    const platform::Tween& Running() const { return mAnim; }

    CL_JSON_FIELDS_FRIEND(UIAnimation, triggerType, animationType, ease, from, to, duration, delay, loop,
                          loopType)

  private:
    platform::Tween mAnim;
    platform::Ref<platform::RectTransform> mRect;
};

}  // namespace carline
