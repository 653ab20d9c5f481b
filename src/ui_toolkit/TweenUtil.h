#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"

namespace platform {
class TweenSystem;
class Transform;
}  // namespace platform

namespace carline {

// A chain of tweens on one object, written as one statement:
//   TweenUtil::SetTween(t).StartSequence().MoveTo(a, 0.3f).ScaleTo(b, 0.2f).OnComplete(done);
// Once a sequence is started every animating call appends to it; without
// one the call replaces the chain's single tween. Settings go to the
// sequence when there is one, else to the tween. The component lives on
// the animated object and kills its chain when the object goes.
class TweenUtil : public platform::Component {
  public:
    using Action = std::function<void()>;
    // Which axis a look-at keeps: the others do not turn.
    enum class AxisConstraint { None, X, Y, Z };

    // The chain of `transform`'s object (added when missing), forgetting
    // what it held and aimed at `transform`.
    static TweenUtil& SetTween(platform::Transform& transform);

    // --- set-up
    TweenUtil& SetTransform(platform::Transform& transform);
    // Later animating calls append to a new sequence.
    TweenUtil& StartSequence();
    // Takes a tween made elsewhere as the next link of the chain.
    TweenUtil& SetTween(const platform::Tween& tween);
    // Takes a sequence made elsewhere: appended to the chain's sequence, or
    // the chain's sequence when it has none.
    TweenUtil& SetSequence(const platform::Sequence& sequence);
    // Forgets the chain; what runs keeps running.
    TweenUtil& Clear();
    // Stops the chain and every tween of the target, then forgets it.
    TweenUtil& Kill();

    // --- settings (sequence when started, else tween)
    TweenUtil& SetLoops(int count, platform::LoopType type = platform::LoopType::Restart);
    TweenUtil& SetEase(platform::Ease ease);
    TweenUtil& SetRelative();
    TweenUtil& SetAutoKill(bool autoKill);
    TweenUtil& SetDelay(float seconds);
    // True: unaffected by the game's time scale.
    TweenUtil& SetUpdate(bool ignoreTimeScale);

    // --- callbacks
    TweenUtil& OnStepComplete(Action action);
    // Replaces the completion action and ends the chain (Clear).
    TweenUtil& OnComplete(Action action);

    // --- position
    TweenUtil& SetPosition(float x, float y, float z);
    TweenUtil& MoveTo(const glm::vec3& world, float time, bool snapping = false);
    TweenUtil& MoveTo(const glm::vec2& world, float time, bool snapping = false);
    TweenUtil& MoveX(float x, float time, bool snapping = false);
    TweenUtil& MoveY(float y, float time, bool snapping = false);
    TweenUtil& MoveZ(float z, float time, bool snapping = false);
    TweenUtil& LocalMoveTo(const glm::vec3& local, float time, bool snapping = false);
    TweenUtil& LocalMoveTo(const glm::vec2& local, float time, bool snapping = false);
    TweenUtil& LocalMoveX(float x, float time, bool snapping = false);
    TweenUtil& LocalMoveY(float y, float time, bool snapping = false);
    TweenUtil& LocalMoveZ(float z, float time, bool snapping = false);
    TweenUtil& JumpTo(const glm::vec3& world, float time, bool snapping, float power, int jumps);

    // --- scale and rotation
    TweenUtil& ScaleTo(const glm::vec3& scale, float time);
    TweenUtil& ScaleX(float x, float time);
    TweenUtil& ScaleY(float y, float time);
    TweenUtil& ScaleZ(float z, float time);
    TweenUtil& RotateTo(const glm::vec3& euler, float time);
    TweenUtil& LocalRotateTo(const glm::vec3& euler, float time);

    // --- fades of the target's own image, text or canvas group
    TweenUtil& FadeImage(float alpha, float time);
    TweenUtil& FadeText(float alpha, float time);
    TweenUtil& FadeCanvasGroup(float alpha, float time);
    TweenUtil& FillAmount(float to, float time);
    // Alpha 1 -> 0 in 1 s -> 1 in 1 s, for ever.
    TweenUtil& BlinkImage(bool ignoreTimeScale = false);
    TweenUtil& BlinkCanvasGroup(bool ignoreTimeScale = false);

    // --- look, numbers, shakes
    // Turns to look at `point`; the turn always takes 1 s (`time` is not used).
    TweenUtil& LookAt(const glm::vec3& point, float time, AxisConstraint axis = AxisConstraint::None,
                      const glm::vec3& up = {0.f, 1.f, 0.f});
    // Whole numbers from `from` to `to`, linear, each new one handed to `fn`.
    TweenUtil& Count(int from, int to, float time, std::function<void(int)> fn);
    TweenUtil& ShakeScale(float time, const glm::vec3& strength, int vibrato = 10, float randomness = 90.f,
                          bool fadeOut = true);
    TweenUtil& ShakeRotation(float time, const glm::vec3& strength, int vibrato = 10, float randomness = 90.f,
                             bool fadeOut = true);
    TweenUtil& ShakePosition(float time, const glm::vec3& strength, int vibrato = 10, float randomness = 90.f,
                             bool snapping = false, bool fadeOut = true);

    const platform::Tween& CurrentTween() const { return tempTweener; }
    const platform::Sequence& CurrentSequence() const { return tempSeq; }
    bool InSequence() const { return mInSequence; }

    void OnDestroy() override;

  private:
    platform::TweenSystem& Tweens() const;
    // The chain's target: this object's transform unless another was set.
    platform::Transform& Target() const;
    // Adds `tween` as the next link (see the class comment).
    TweenUtil& Link(platform::Tween tween);
    template <class F>
    TweenUtil& Setting(F&& f);

    platform::Tween tempTweener;
    platform::Sequence tempSeq;
    platform::Ref<platform::GameObject> tempTrans;
    bool mInSequence = false;
};

}  // namespace carline
