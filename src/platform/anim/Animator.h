#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/anim/AnimBinding.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/json/JsonBind.h"

namespace platform {

// Plays the states of an animator controller asset on the named children
// of its object (a lift barrier, a bouncing car body). One state plays at a
// time; a state that does not loop moves on to its "next" state when it
// ends, or holds its last pose. Triggers fire the controller's transitions
// from the current state at the next update. Advances in its Update.
//
// Prefab fields: "controller" (resource path, e.g. "Anim/LiftBarrier"),
// "speed", "state" (played when it wakes; empty: the default state).
class Animator : public Component {
  public:
    std::string controller;
    float speed = 1.f;
    std::string state;
    CL_JSON_FIELDS_FRIEND(Animator, controller, speed, state)

    // Switches to a state, `normalizedTime` (0..1) into it. An unknown state
    // is logged and ignored.
    bool Play(std::string_view stateName, float normalizedTime = 0.f);
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);

    const std::string& CurrentState() const { return mState; }
    bool IsInState(std::string_view name) const { return mState == name; }
    // Time in the state over its length; looping states count on past 1.
    float NormalizedTime() const;
    // False once a state without loop or next has reached its end.
    bool IsPlaying() const { return mPlaying; }
    float StateDuration(std::string_view name);
    void SetSpeed(float s) { speed = s; }
    bool SetController(std::string_view path);

    void Advance(float seconds);

    // A state reached its end (each loop of a looping one): its name.
    Signal<const std::string&> onStateEnd;

    void Awake() override;
    void Update(float dt) override { Advance(dt * speed); }

  private:
    bool EnsureLoaded();
    void Enter(const AnimClip& clip, float time);

    std::shared_ptr<const AnimatorController> mController;
    bool mLoadTried = false;
    AnimBinding mBinding;
    const AnimClip* mClip = nullptr;
    std::string mState;
    float mTime = 0.f;
    int mLoops = 0;
    bool mPlaying = false;
    std::set<std::string, std::less<>> mTriggers;
};

}  // namespace platform
