/*
 * Moves an arrow back and forth over a row of cells with a looping tween and passes the multiplier
 * beneath it to cback. Start reports once, puts the arrow at the left end and builds the loop,
 * whose update callback reports again; SetStop kills the loop and blocks further reports from it.
 * Cells are found by the arrow's local x, so their boundaries must be in that same space.
 */
#include "level_ui/LeftRightMoveAdsCtl.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"

namespace carline {

platform::Transform* LeftRightMoveAdsCtl::Arrow() const {
    platform::GameObject* arrow = GetGameObject().Find(arrowTra);
    return arrow ? &arrow->GetTransform() : nullptr;
}

float LeftRightMoveAdsCtl::ArrowX() const {
    const platform::Transform* arrow = Arrow();
    return arrow ? arrow->LocalPosition().x : 0.f;
}

int LeftRightMoveAdsCtl::CurrentCell() const {
    const float x = ArrowX();
    // Boundaries count for both cells; the left one comes first.
    for (size_t i = 0; i < lattices.size(); ++i)
        if (x >= lattices[i].leftBoundary && x <= lattices[i].rightBoundary) return int(i);
    return -1;
}

int LeftRightMoveAdsCtl::CurrentMultiple() const {
    const int cell = CurrentCell();
    return cell < 0 ? 0 : lattices[size_t(cell)].multiple;
}

void LeftRightMoveAdsCtl::Report() {
    const int cell = CurrentCell();
    // Over a gap between cells nothing is reported, so the listener keeps the last multiplier it
    // got.
    if (cell >= 0 && cback) cback(lattices[size_t(cell)].multiple);
}

void LeftRightMoveAdsCtl::Start() {
    // Stopped before it ever ran: the multiplier set meanwhile stands.
    if (mStopped) return;
    Report();
    platform::Transform* arrow = Arrow();
    if (!arrow || lattices.empty()) {
        if (!arrow) GetEngine().GetLog().Errorf("victory: no arrow at \"{}\"", arrowTra);
        return;
    }
    // The travel runs from the first cell's left edge to the last one's right edge, which is why
    // the cells must be listed in order: -300..0 and 0..300 give -300 to 300.
    const float left = lattices.front().leftBoundary;
    const float right = lattices.back().rightBoundary;
    const glm::vec3 at = arrow->LocalPosition();
    arrow->SetLocalPosition({left, at.y, 0.f});
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    platform::Ref<LeftRightMoveAdsCtl> me(this);
    sequence = tweens.CreateSequence();
    // Each leg takes kHalfPeriod, so a round trip lasts 3 seconds. The easing slows the arrow near
    // both ends, so it lingers over the outer cells.
    sequence.Append(tweens.DoLocalMoveX(*arrow, right, kHalfPeriod).SetEase(platform::Ease::InOutQuad))
        .Append(tweens.DoLocalMoveX(*arrow, left, kHalfPeriod).SetEase(platform::Ease::InOutQuad));
    sequence.SetLoops(-1).SetTarget(GetGameObject()).OnUpdate([me] {
        if (LeftRightMoveAdsCtl* bar = me.Get(); bar && !bar->mStopped) bar->Report();
    });
}

void LeftRightMoveAdsCtl::SetStop() {
    mStopped = true;
    sequence.Kill();
    sequence = {};
}

bool LeftRightMoveAdsCtl::IsMoving() const {
    return !mStopped && sequence.IsPlaying();
}

void LeftRightMoveAdsCtl::OnDestroy() {
    SetStop();
}

}  // namespace carline
