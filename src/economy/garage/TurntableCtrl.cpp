/*
 * Draws a weighted prize and then turns the wheel to the slot that shows it, so the animation
 * never decides the result. Awake loads the rows, and Start hands them to the slots in child order
 * and begins the idle turn. StartRotate draws and grants the prize, stops the idle turn and chains
 * the phases through Turn: speeding up, full speed, slow turn, slowing to the stop angle. Each
 * phase reads mAngle as the last one left it, and every tween has this component as its target, so
 * one kill call ends them all.
 */
#include "economy/garage/TurntableCtrl.h"

#include <cmath>
#include <memory>

#include "economy/items/ItemManager.h"
#include "economy/wheel/TurntableRewardUI.h"
#include "foundation/core/GameServices.h"
#include "foundation/data/ConfigManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Random.h"
#include "platform/tween/TweenSystem.h"
#include "services/AudioPlayManager.h"

namespace carline {

namespace {

// Brings an angle into 0 to 360: 750 becomes 30. fmod keeps the sign, so -30 stays -30 and needs
// the added turn to become 330.
float Wrap(float degrees) {
    float a = std::fmod(degrees, 360.f);
    return a < 0.f ? a + 360.f : a;
}

}  // namespace

void TurntableCtrl::Awake() {
    // Rows in ID order, which is the table's order.
    for (const auto& [id, row] : ConfigManager::Instance().LoadConfig<TTurntable>()) {
        Reward reward;
        reward.Config = row;
        reward.Count = int(ItemManager::Instance().ParseRewards(row.Rewards).size());
        allRewardData.push_back(std::move(reward));
    }
    platform::GameObject* node = GetGameObject().FindDeep("RotateNode");
    // Without a "RotateNode" the object itself turns, and its own children are searched for slots.
    rotateNode = platform::Ref<platform::GameObject>(node ? node : &GetGameObject());
}

void TurntableCtrl::Start() {
    if (platform::GameObject* node = rotateNode.Get()) {
        int i = 0;
        for (const auto& child : node->Children()) {
            TurntableRewardUI* slot = child->GetComponent<TurntableRewardUI>();
            if (!slot) continue;
            // Slot i shows row i, counting only children that have the slot component. Slots
            // beyond the last row are still listed but get no reward.
            if (size_t(i) < allRewardData.size()) slot->RefreshUI(allRewardData[size_t(i)].Config, i);
            allRewardUI.emplace_back(slot);
            ++i;
        }
        mAngle = Wrap(node->GetTransform().LocalEulerAngles().z);
    }
    StartIdle();
}

void TurntableCtrl::OnDestroy() {
    platform::TweenSystem::Ensure(GetEngine()).KillTweensOf(*this);
}

void TurntableCtrl::SetAngle(float degrees) {
    mAngle = degrees;
    if (platform::GameObject* node = rotateNode.Get())
        node->GetTransform().SetLocalEulerAngles({0.f, 0.f, degrees});
}

// One full turn every 8 s from the starting angle, for ever, while nobody spins.
void TurntableCtrl::StartIdle() {
    // The end angle looks the same as the start, so the loop's jump back by 360 cannot be seen.
    const float from = mAngle;
    platform::Ref<TurntableCtrl> me(this);
    platform::TweenSystem::Ensure(GetEngine())
        .DoFloat(from, from + 360.f, kIdleTurnSeconds,
                 [me](float a) {
                     if (TurntableCtrl* c = me.Get()) c->SetAngle(a);
                 })
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1)
        .SetTarget(*this);
}

void TurntableCtrl::Turn(float to, float seconds, int ease, std::function<void()> then) {
    platform::Ref<TurntableCtrl> me(this);
    platform::TweenSystem::Ensure(GetEngine())
        .DoFloat(mAngle, to, seconds,
                 [me](float a) {
                     if (TurntableCtrl* c = me.Get()) c->SetAngle(a);
                 })
        .SetEase(static_cast<platform::Ease>(ease))
        .SetTarget(*this)
        .OnComplete([me, then = std::move(then)] {
            if (TurntableCtrl* c = me.Get()) {
                // The next phase starts from the angle the wheel shows.
                c->SetAngle(Wrap(c->mAngle));
                if (then) then();
            }
        });
}

// Expects running totals in CurrentWeight. Weights 10, 0, 30 give 10, 10, 40: r = 10 picks row 0
// and r = 11 picks row 2, while row 1 adds nothing to the total and is passed over.
size_t TurntableCtrl::PickIndex(const std::vector<Reward>& rewards, int r) {
    for (size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i].CurrentWeight >= r) return i;
    return 0;
}

const TurntableCtrl::Reward* TurntableCtrl::CalculateRandomReward() {
    if (allRewardData.empty()) return nullptr;
    int total = 0;
    for (Reward& reward : allRewardData) {
        // A negative weight counts as 0, which keeps the totals from falling. If they all come to
        // 0, r is 0 and the first row is taken.
        total += std::max(reward.Config.Weight, 0);
        reward.CurrentWeight = total;
    }
    const int r = total > 0 ? GameServices::Rand().Range(0, total) : 0;
    return &allRewardData[PickIndex(allRewardData, r)];
}

float TurntableCtrl::StopAngleFor(int rowId) const {
    // Searched by row ID, with the angle taken from the slot's own index: slot 2 stops at 90 +
    // 67.5 = 157.5. The fallback is slot 0's angle.
    for (const auto& ref : allRewardUI)
        if (const TurntableRewardUI* slot = ref.Get(); slot && slot->rewardData.ID == rowId)
            return 45.f * float(slot->orderIndex) + 45.f + 22.5f;
    return 67.5f;
}

int TurntableCtrl::SlotUnderPointer() const {
    // Slot i is under the pointer at 45 i + 67.5.
    const float steps = Wrap(mAngle - 67.5f) / 45.f;
    // Rounding can reach 8: at 57.5 degrees the wrapped offset is 350, or 7.8 steps, which is slot
    // 0 again.
    return int(std::lround(steps)) % 8;
}

void TurntableCtrl::StartRotate() {
    if (mSpinning) return;
    AudioPlayManager::Instance().PlaySound("Effect_happy_wheel", true);
    // Points into allRewardData and is read again when the spin ends, so that vector must not be
    // resized meanwhile.
    rewardData = CalculateRandomReward();
    if (!rewardData) return;
    mSpinning = true;
    const float stop = StopAngleFor(rewardData->Config.ID);
    // Granted before any animation: leaving mid-spin keeps the prize.
    const auto rewards = ItemManager::Instance().ParseRewards(rewardData->Config.Rewards);
    if (!rewards.empty())
        ItemManager::Instance().Obtain(rewards.front().ID, rewards.front().Count,
                                       PlacementName(Placement::HappyWheel));

    // The idle turn would otherwise keep writing the angle against the spin. This has to precede
    // the first Turn, whose tween has the same target.
    platform::TweenSystem::Ensure(GetEngine()).KillTweensOf(*this);
    SetAngle(Wrap(mAngle));
    platform::Ref<TurntableCtrl> me(this);
    auto finish = [me] {
        TurntableCtrl* c = me.Get();
        if (!c) return;
        // Cleared before the callback, so that the callback may start another spin.
        c->mSpinning = false;
        const Reward* prize = c->rewardData;
        if (c->OnRotateFinishCallBack && prize)
            c->OnRotateFinishCallBack(prize->Config.Type, prize->Config.Effect);
    };
    auto slowDown = [me, stop, finish] {
        TurntableCtrl* c = me.Get();
        if (!c) return;
        if (c->OnRotateStartStopCallBack) c->OnRotateStartStopCallBack();
        // The extra turn keeps the motion forward whatever the current angle: from 30 to slot 2
        // the wheel runs to 517.5, which wraps to 157.5.
        c->Turn(stop + 360.f, kStopSeconds, int(platform::Ease::OutSine), finish);
    };
    auto slowTurn = [me, slowDown] {
        if (TurntableCtrl* c = me.Get())
            c->Turn(c->mAngle + 360.f, kSlowTurnSeconds, int(platform::Ease::Linear), slowDown);
    };
    // Quick phase: one turn speeding up, then three at full speed.
    auto quick = std::make_shared<std::function<void(int)>>();
    *quick = [me, slowTurn, weak = std::weak_ptr<std::function<void(int)>>(quick)](int turnsLeft) {
        TurntableCtrl* c = me.Get();
        // The function holds itself only weakly, or it would never be freed; the pending tween's
        // callback carries the strong reference that keeps it alive between turns.
        auto self = weak.lock();
        if (!c || !self) return;
        if (turnsLeft == 0) {
            slowTurn();
            return;
        }
        c->Turn(c->mAngle + 360.f, kQuickTurnSeconds, int(platform::Ease::Linear),
                [self, turnsLeft] { (*self)(turnsLeft - 1); });
    };
    Turn(mAngle + 360.f, kQuickTurnSeconds, int(platform::Ease::InQuad),
         [quick] { (*quick)(kQuickTurns - 1); });
}

}  // namespace carline
