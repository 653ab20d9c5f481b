#pragma once

#include <vector>

#include "gameplay/support/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace carline {

class Lift;

// A barrier that lies sunk in the road. A driving car that enters it arms
// it; once no car is inside any of its parts it rises (after a short delay)
// and from then on throws back every car that runs into it, until the next
// reset sinks it again.
class LiftObstacle : public platform::Component {
  public:
    // Sinks the barrier at once (stopping a rise in progress), makes its
    // parts triggers and hands them this obstacle's handlers.
    void Init();
    void RiseUp();
    void OnTriggerAction(platform::Collider& collider);
    void OnCollisionAction(const platform::Collision& contact);

    std::vector<Lift*> Lifts() const;
    ELiftState State() const { return mState; }
    bool WillRise() const { return mWillRise; }
    float DelayTime() const { return mDelayTime; }

    // Authoring (the map builder).
    void AddLift(Lift* lift);

    void Update(float dt) override;

  private:
    void SetPartsTrigger(bool trigger);

    std::vector<platform::Ref<Lift>> mLifts;
    ELiftState mState = ELiftState::e_drop;
    bool mWillRise = false;
    float mDelayTime = 0.f;
    platform::Tween mRiseTween;
};

}  // namespace carline
