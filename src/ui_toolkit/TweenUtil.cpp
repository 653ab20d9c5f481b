/*
 * Builds tweens for one target and keeps a handle to the latest tween or to a running sequence.
 * Animating calls make a tween through the engine's TweenSystem and pass it to Link, while
 * settings and callbacks go through Setting; both pick the sequence or the single tween by
 * mInSequence. Each call returns the chain, so the order of a statement decides what a setting
 * applies to. Clear drops the handles without stopping anything, whereas Kill stops the tweens
 * first.
 */
#include "ui_toolkit/TweenUtil.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace carline {

namespace {

constexpr float kLookSeconds = 1.f;
// One direction of a blink; with the Yoyo loop a full cycle takes twice this.
constexpr float kBlinkSeconds = 1.f;

}  // namespace

// An object has one chain that is reused, so a second call takes over the component of the first.
// It uses Clear and not Kill: tweens started by an earlier statement go on running beside the new
// ones.
TweenUtil& TweenUtil::SetTween(platform::Transform& transform) {
    platform::GameObject& object = transform.Owner();
    TweenUtil* chain = object.GetComponent<TweenUtil>();
    if (!chain) chain = &object.AddComponent<TweenUtil>();
    chain->Clear();
    return chain->SetTransform(transform);
}

TweenUtil& TweenUtil::SetTransform(platform::Transform& transform) {
    tempTrans = platform::Ref<platform::GameObject>(&transform.Owner());
    return *this;
}

// From here until Clear, settings address the whole sequence and not the step added last: SetEase
// after MoveTo sets the ease of the sequence.
TweenUtil& TweenUtil::StartSequence() {
    tempSeq = Tweens().CreateSequence();
    mInSequence = true;
    return *this;
}

TweenUtil& TweenUtil::SetTween(const platform::Tween& tween) {
    return Link(tween);
}

// Either way the chain is in sequence mode afterwards, so later animating calls append behind the
// given sequence.
TweenUtil& TweenUtil::SetSequence(const platform::Sequence& sequence) {
    if (mInSequence) {
        tempSeq.Append(sequence);
        return *this;
    }
    tempSeq = sequence;
    mInSequence = true;
    return *this;
}

// The target in tempTrans is kept, so a cleared chain still animates the same object.
TweenUtil& TweenUtil::Clear() {
    tempTweener = {};
    tempSeq = {};
    mInSequence = false;
    return *this;
}

// The handles cover just the current chain. Tweens started before a Clear are no longer held here,
// so KillTweensOf is needed to reach them through the target; it also stops tweens that other code
// started on that object.
TweenUtil& TweenUtil::Kill() {
    tempTweener.Kill();
    tempSeq.Kill();
    if (platform::GameObject* target = tempTrans.Get()) Tweens().KillTweensOf(*target);
    return Clear();
}

platform::TweenSystem& TweenUtil::Tweens() const {
    return platform::TweenSystem::Ensure(GetEngine());
}

// Falls back to this object both when no target was set and when the one set has since been
// destroyed.
platform::Transform& TweenUtil::Target() const {
    platform::GameObject* target = tempTrans.Get();
    return target ? target->GetTransform() : GetTransform();
}

// Without a sequence the previous tween loses its handle but is not stopped: MoveX followed by
// ScaleTo leaves both running, and later settings reach just the scale.
TweenUtil& TweenUtil::Link(platform::Tween tween) {
    if (mInSequence)
        tempSeq.Append(tween);
    else
        tempTweener = tween;
    return *this;
}

// Tween and Sequence are separate types, so callers pass a generic lambda. It is compiled for
// both, which means a setting used here must exist on both.
template <class F>
TweenUtil& TweenUtil::Setting(F&& f) {
    if (mInSequence)
        f(tempSeq);
    else
        f(tempTweener);
    return *this;
}

TweenUtil& TweenUtil::SetLoops(int count, platform::LoopType type) {
    return Setting([&](auto& h) { h.SetLoops(count, type); });
}

TweenUtil& TweenUtil::SetEase(platform::Ease ease) {
    return Setting([&](auto& h) { h.SetEase(ease); });
}

TweenUtil& TweenUtil::SetRelative() {
    return Setting([](auto& h) { h.SetRelative(); });
}

TweenUtil& TweenUtil::SetAutoKill(bool autoKill) {
    return Setting([&](auto& h) { h.SetAutoKill(autoKill); });
}

TweenUtil& TweenUtil::SetDelay(float seconds) {
    return Setting([&](auto& h) { h.SetDelay(seconds); });
}

TweenUtil& TweenUtil::SetUpdate(bool ignoreTimeScale) {
    return Setting([&](auto& h) { h.SetUpdate(ignoreTimeScale); });
}

// Moving the action inside the lambda is fine because Setting runs it exactly once, on one of the
// two branches.
TweenUtil& TweenUtil::OnStepComplete(Action action) {
    return Setting([&](auto& h) { h.OnStepComplete(std::move(action)); });
}

// Belongs at the end of a statement: the action is attached before Clear drops the handles, and an
// animating call after it would start a separate tween outside the finished sequence.
TweenUtil& TweenUtil::OnComplete(Action action) {
    Setting([&](auto& h) { h.OnComplete(std::move(action)); });
    return Clear();
}

// Takes effect at once and is not a link of the chain; within a sequence the object jumps now, not
// when earlier steps are done.
TweenUtil& TweenUtil::SetPosition(float x, float y, float z) {
    Target().SetPosition({x, y, z});
    return *this;
}

TweenUtil& TweenUtil::MoveTo(const glm::vec3& world, float time, bool snapping) {
    return Link(Tweens().DoMove(Target(), world, time).SetSnapping(snapping));
}

// The missing z becomes 0 and is not kept: an object at z = 5 also travels to z = 0. Use MoveX and
// MoveY where depth must stay.
TweenUtil& TweenUtil::MoveTo(const glm::vec2& world, float time, bool snapping) {
    return MoveTo(glm::vec3(world, 0.f), time, snapping);
}

TweenUtil& TweenUtil::MoveX(float x, float time, bool snapping) {
    return Link(Tweens().DoMoveX(Target(), x, time).SetSnapping(snapping));
}

TweenUtil& TweenUtil::MoveY(float y, float time, bool snapping) {
    return Link(Tweens().DoMoveY(Target(), y, time).SetSnapping(snapping));
}

TweenUtil& TweenUtil::MoveZ(float z, float time, bool snapping) {
    return Link(Tweens().DoMoveZ(Target(), z, time).SetSnapping(snapping));
}

TweenUtil& TweenUtil::LocalMoveTo(const glm::vec3& local, float time, bool snapping) {
    return Link(Tweens().DoLocalMove(Target(), local, time).SetSnapping(snapping));
}

// As with MoveTo, local z is driven to 0.
TweenUtil& TweenUtil::LocalMoveTo(const glm::vec2& local, float time, bool snapping) {
    return LocalMoveTo(glm::vec3(local, 0.f), time, snapping);
}

TweenUtil& TweenUtil::LocalMoveX(float x, float time, bool snapping) {
    return Link(Tweens().DoLocalMoveX(Target(), x, time).SetSnapping(snapping));
}

TweenUtil& TweenUtil::LocalMoveY(float y, float time, bool snapping) {
    return Link(Tweens().DoLocalMoveY(Target(), y, time).SetSnapping(snapping));
}

TweenUtil& TweenUtil::LocalMoveZ(float z, float time, bool snapping) {
    return Link(Tweens().DoLocalMoveZ(Target(), z, time).SetSnapping(snapping));
}

// DoJump takes power and jumps ahead of the time, unlike the parameter order here.
TweenUtil& TweenUtil::JumpTo(const glm::vec3& world, float time, bool snapping, float power, int jumps) {
    return Link(Tweens().DoJump(Target(), world, power, jumps, time).SetSnapping(snapping));
}

TweenUtil& TweenUtil::ScaleTo(const glm::vec3& scale, float time) {
    return Link(Tweens().DoScale(Target(), scale, time));
}

TweenUtil& TweenUtil::ScaleX(float x, float time) {
    return Link(Tweens().DoScaleX(Target(), x, time));
}

TweenUtil& TweenUtil::ScaleY(float y, float time) {
    return Link(Tweens().DoScaleY(Target(), y, time));
}

TweenUtil& TweenUtil::ScaleZ(float z, float time) {
    return Link(Tweens().DoScaleZ(Target(), z, time));
}

TweenUtil& TweenUtil::RotateTo(const glm::vec3& euler, float time) {
    return Link(Tweens().DoRotate(Target(), euler, time));
}

TweenUtil& TweenUtil::LocalRotateTo(const glm::vec3& euler, float time) {
    return Link(Tweens().DoLocalRotate(Target(), euler, time));
}

// Without an image nothing is linked and the chain stays as it was, so a setting that follows goes
// to the previous tween or the sequence. The other fades, FillAmount and the blinks do the same
// for their component.
TweenUtil& TweenUtil::FadeImage(float alpha, float time) {
    platform::UiImage* image = Target().Owner().GetComponent<platform::UiImage>();
    if (!image) return *this;
    return Link(platform::DoFade(Tweens(), *image, alpha, time));
}

TweenUtil& TweenUtil::FadeText(float alpha, float time) {
    platform::Text* text = Target().Owner().GetComponent<platform::Text>();
    if (!text) return *this;
    return Link(platform::DoFade(Tweens(), *text, alpha, time));
}

TweenUtil& TweenUtil::FadeCanvasGroup(float alpha, float time) {
    platform::CanvasGroup* group = Target().Owner().GetComponent<platform::CanvasGroup>();
    if (!group) return *this;
    return Link(platform::DoFade(Tweens(), *group, alpha, time));
}

TweenUtil& TweenUtil::FillAmount(float to, float time) {
    platform::UiImage* image = Target().Owner().GetComponent<platform::UiImage>();
    if (!image) return *this;
    return Link(platform::DoFillAmount(Tweens(), *image, to, time));
}

TweenUtil& TweenUtil::BlinkImage(bool ignoreTimeScale) {
    platform::UiImage* image = Target().Owner().GetComponent<platform::UiImage>();
    if (!image) return *this;
    // Set at once, so that the fade to 0 has its full range even if the image was partly
    // transparent.
    image->SetAlpha(1.f);
    // Ease, loops and time scale are set on the tween before Link, so they stay with the blink and
    // do not spread to a sequence.
    return Link(platform::DoFade(Tweens(), *image, 0.f, kBlinkSeconds)
                    .SetEase(platform::Ease::Linear)
                    .SetLoops(-1, platform::LoopType::Yoyo)
                    .SetUpdate(ignoreTimeScale));
}

TweenUtil& TweenUtil::BlinkCanvasGroup(bool ignoreTimeScale) {
    platform::CanvasGroup* group = Target().Owner().GetComponent<platform::CanvasGroup>();
    if (!group) return *this;
    group->alpha = 1.f;
    return Link(platform::DoFade(Tweens(), *group, 0.f, kBlinkSeconds)
                    .SetEase(platform::Ease::Linear)
                    .SetLoops(-1, platform::LoopType::Yoyo)
                    .SetUpdate(ignoreTimeScale));
}

TweenUtil& TweenUtil::LookAt(const glm::vec3& point, float /*time*/, AxisConstraint axis,
                             const glm::vec3& up) {
    platform::Transform& t = Target();
    // A constrained turn looks at the point brought level with the object on that axis.
    glm::vec3 aim = point;
    const glm::vec3 at = t.Position();
    // With Y, an object at (0, 2, 0) and a point at (3, 5, 4) give the aim (3, 2, 4), so the
    // object turns without tilting up.
    if (axis == AxisConstraint::X) aim.x = at.x;
    if (axis == AxisConstraint::Y) aim.y = at.y;
    if (axis == AxisConstraint::Z) aim.z = at.z;
    return Link(Tweens().DoLookAt(t, aim, kLookSeconds, up));
}

// A number tween animates no object, so this component is named as its target.
TweenUtil& TweenUtil::Count(int from, int to, float time, std::function<void(int)> fn) {
    return Link(
        Tweens().DoInt(from, to, time, std::move(fn)).SetEase(platform::Ease::Linear).SetTarget(*this));
}

TweenUtil& TweenUtil::ShakeScale(float time, const glm::vec3& strength, int vibrato, float randomness,
                                 bool fadeOut) {
    return Link(Tweens().DoShakeScale(Target(), time, strength, vibrato, randomness, fadeOut));
}

TweenUtil& TweenUtil::ShakeRotation(float time, const glm::vec3& strength, int vibrato, float randomness,
                                    bool fadeOut) {
    return Link(Tweens().DoShakeRotation(Target(), time, strength, vibrato, randomness, fadeOut));
}

TweenUtil& TweenUtil::ShakePosition(float time, const glm::vec3& strength, int vibrato, float randomness,
                                    bool snapping, bool fadeOut) {
    return Link(Tweens()
                    .DoShakePosition(Target(), time, strength, vibrato, randomness, fadeOut)
                    .SetSnapping(snapping));
}

// Uses Kill, not Clear, so nothing goes on animating a destroyed object. If SetTransform aimed the
// chain at another object, the tweens of that one stop too.
void TweenUtil::OnDestroy() {
    Kill();
}

}  // namespace carline
