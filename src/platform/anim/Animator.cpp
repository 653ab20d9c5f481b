/*
 * Runs a state machine over the clips of a controller asset and writes the current clip's pose to
 * the bound objects. The controller is loaded and bound on first need; Play or a transition then
 * switches state through Enter. Advance does one step in a fixed order: transition, time, end of
 * state, pose. mClip comes from mController, so the two are reset together.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

void Animator::Awake() {
    // A state played before waking is kept, because mClip is then already set.
    if (controller.empty() || !EnsureLoaded() || mClip) return;
    Play(state.empty() ? mController->DefaultState() : state);
}

bool Animator::EnsureLoaded() {
    if (mController) return true;
    if (mLoadTried) return false;
    mLoadTried = true;
    Log& log = GetEngine().GetLog();
    if (controller.empty()) {
        log.Errorf("animation: animator on {}: no controller asset set", GetGameObject().Path());
        return false;
    }
    mController = AnimLibrary::Of(GetEngine()).LoadController(controller);
    if (!mController) return false;
    JsonErrors errors;
    mBinding.Bind(GetGameObject(), mController->Clips(), controller, errors);
    for (const auto& e : errors.All())
        log.Errorf("animation: animator {}", e.Text());
    return true;
}

bool Animator::SetController(std::string_view path) {
    controller = std::string(path);
    mController.reset();
    mLoadTried = false;
    mClip = nullptr;
    mState.clear();
    mPlaying = false;
    mTriggers.clear();
    return EnsureLoaded();
}

void Animator::Enter(const AnimClip& clip, float time) {
    mClip = &clip;
    mState = clip.name;
    mTime = time;
    mLoops = 0;
    mPlaying = true;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    const AnimClip* clip = EnsureLoaded() ? mController->FindState(stateName) : nullptr;
    if (!clip) {
        GetEngine().GetLog().Errorf("animation: animator {}: no state \"{}\" (on {})", controller, stateName,
                                    GetGameObject().Path());
        return false;
    }
    Enter(*clip, std::clamp(normalizedTime, 0.f, 1.f) * clip->duration);
    mBinding.Apply(*clip, mTime);
    return true;
}

void Animator::SetTrigger(std::string_view trigger) {
    mTriggers.emplace(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    if (auto it = mTriggers.find(trigger); it != mTriggers.end()) mTriggers.erase(it);
}

float Animator::NormalizedTime() const {
    if (!mClip) return 0.f;
    if (mClip->duration <= 0.f) return 1.f;
    // Two full loops of 0.5 s plus 0.25 s give 2.5.
    return (float(mLoops) * mClip->duration + mTime) / mClip->duration;
}

float Animator::StateDuration(std::string_view name) {
    const AnimClip* clip = EnsureLoaded() ? mController->FindState(name) : nullptr;
    return clip ? clip->duration : 0.f;
}

void Animator::Advance(float seconds) {
    if (!mController || !mClip) return;
    // Triggers are used by the first transition out of the current state
    // that names them; others stay set until used or reset.
    for (const auto& t : mController->Transitions()) {
        // A transition back into the current state is passed over and its trigger stays set.
        if ((t.from != "*" && t.from != mState) || t.to == mState) continue;
        auto it = mTriggers.find(t.trigger);
        if (it == mTriggers.end()) continue;
        mTriggers.erase(it);
        Enter(*mController->FindState(t.to), 0.f);
        // One transition per update, so a second set trigger waits for the next one.
        break;
    }
    if (mPlaying) mTime += seconds;
    // Leaving ended states; the hop limit stops a ring of empty states from spinning.
    for (int hops = 0; mPlaying && hops < 16 && mTime >= mClip->duration; ++hops) {
        // Copied because Enter and the signal's handlers can change mState before or while the
        // name is emitted.
        const std::string ended = mState;
        const float over = mTime - mClip->duration;
        if (mClip->loop && mClip->duration > 0.f) {
            // With a 0.5 s loop and mTime 1.25, mLoops grows by 2 and 0.25 s remain.
            const int whole = int(mTime / mClip->duration);
            mLoops += whole;
            mTime = std::fmod(mTime, mClip->duration);
            onStateEnd.Emit(ended);
            break;
        }
        if (!mClip->next.empty()) {
            // The overshoot carries into the next state: 0.25 s into a 0.2 s state starts the next
            // at 0.05 s.
            Enter(*mController->FindState(mClip->next), over);
        } else {
            mTime = mClip->duration;
            mPlaying = false;
        }
        onStateEnd.Emit(ended);
        // A handler that calls SetController leaves mClip null until a state is played.
        if (!mClip) return;
    }
    if (mClip) mBinding.Apply(*mClip, std::min(mTime, mClip->duration));
}

}  // namespace platform
