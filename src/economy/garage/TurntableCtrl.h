#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/data/TTurntable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace carline {

class TurntableRewardUI;

// The lucky wheel itself: one reward per table row bound to the slots in
// order, the weighted draw, the grant and the spin that stops with the
// prize's slot under the pointer. Angles are degrees about z; the turning
// node's children are the slots, slot i sitting so that a wheel angle of
// 45 i + 67.5 brings it under the pointer.
class TurntableCtrl : public platform::Component {
  public:
    struct Reward {
        TTurntable Config;
        int Count = 0;  // entries of the row's reward list
        int CurrentWeight = 0;
    };

    static constexpr float kIdleTurnSeconds = 8.f;
    static constexpr float kQuickTurnSeconds = 0.6f;
    static constexpr int kQuickTurns = 4;
    static constexpr float kSlowTurnSeconds = 1.f;
    static constexpr float kStopSeconds = 2.2f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Draws a prize, grants it, and spins to its slot.
    void StartRotate();
    // The weighted draw over the rewards in order (updates their running weights).
    const Reward* CalculateRandomReward();
    // The reward for roll r: the first whose running weight reaches r, else the first.
    static size_t PickIndex(const std::vector<Reward>& rewards, int r);
    // Where the wheel stops for a row: 45 slot + 67.5 for its slot, 67.5 when no slot shows it.
    float StopAngleFor(int rowId) const;

    bool IsSpinning() const { return mSpinning; }
    float Angle() const { return mAngle; }
    // The slot under the pointer now.
    int SlotUnderPointer() const;

    std::vector<Reward> allRewardData;
    platform::Ref<platform::GameObject> rotateNode;
    std::vector<platform::Ref<TurntableRewardUI>> allRewardUI;
    std::function<void()> OnRotateStartStopCallBack;
    std::function<void(int type, const std::string& effect)> OnRotateFinishCallBack;
    const Reward* rewardData = nullptr;

  private:
    void SetAngle(float degrees);
    void StartIdle();
    void Turn(float to, float seconds, int ease, std::function<void()> then);

    float mAngle = 0.f;
    bool mSpinning = false;
};

}  // namespace carline
