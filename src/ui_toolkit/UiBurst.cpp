/*
 * Sets up a whole burst in one pass from Start: each child with a RectTransform gets its move,
 * growth, optional turn and, if it has an image, its fade, and the tween system carries them from
 * there. All of them are timed from `lifetime`, as is the delayed call that destroys the object.
 */
#include "ui_toolkit/UiBurst.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace carline {

void UiBurst::Start() {
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    const auto& children = GetGameObject().Children();
    const float count = static_cast<float>(std::max<size_t>(children.size(), 1));
    int index = 0;
    for (const auto& child : children) {
        auto* rect = child->GetComponent<platform::RectTransform>();
        if (!rect) continue;
        // A child placed off the centre flies along its placement; one at
        // the centre takes its share of the circle.
        glm::vec2 dir = rect->anchoredPosition;
        // The threshold also keeps a zero vector out of normalize. With four children at the
        // centre, index 1 gets a quarter turn, so it flies along (0, 1).
        if (glm::length(dir) < 1.f) {
            const float a = 6.2831853f * static_cast<float>(index) / count;
            dir = {std::cos(a), std::sin(a)};
        }
        dir = glm::normalize(dir);
        // Three reaches alternate to break up the ring: a distance of 220 gives 165, 220 and 275,
        // then 165 again.
        const float reach = distance * (0.75f + 0.25f * static_cast<float>(index % 3));
        platform::DoAnchorPos(tweens, *rect, rect->anchoredPosition + dir * reach, lifetime)
            .SetEase(platform::Ease::OutCubic);
        platform::Transform& t = child->GetTransform();
        t.SetLocalScale(glm::vec3(0.3f));
        tweens.DoScale(t, 1.f, lifetime * 0.4f).SetEase(platform::Ease::OutBack);
        if (spin != 0.f)
            tweens.DoLocalRotate(t, {0.f, 0.f, spin}, lifetime, platform::RotateMode::FastBeyond360);
        // With a lifetime of 1.2 s, growth ends at 0.48 s and the fade runs from 0.6 s to 1.2 s.
        if (auto* image = child->GetComponent<platform::UiImage>()) {
            platform::DoFade(tweens, *image, 0.f, lifetime * 0.5f).SetDelay(lifetime * 0.5f);
        }
        ++index;
    }
    if (!destroyOnEnd) return;
    platform::Ref<platform::GameObject> self(&GetGameObject());
    tweens
        .DelayedCall(lifetime,
                     [self] {
                         if (platform::GameObject* o = self.Get()) platform::Engine::Destroy(*o);
                     })
        .SetTarget(*this);
}

}  // namespace carline
