/*
 * Shows the player what to do with one animated finger on the HUD, and raises the one-time prompts
 * for props. The drawing demonstration loops through press, drag and release, each step starting
 * the next from its callback. mDemoRun numbers the demonstrations: starting or stopping one raises
 * it, so callbacks of an earlier run find a different number and do nothing. A tap prompt takes
 * the finger away from the demonstration, and hiding the prompt asks for the demonstration again.
 * Init clears this state and must come before a level's guides.
 */
#include "gameplay/guide/GuideManager.h"

#include <algorithm>

#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "gameplay/car/UCar.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelEvents.h"
#include "gameplay/level/LevelHud.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace carline {

namespace {

constexpr const char* kAnimTap = "Vfx_common_finger1";
constexpr const char* kAnimPress = "Vfx_common_finger2";
constexpr const char* kAnimDrag = "Vfx_common_finger3";
constexpr const char* kAnimRelease = "Vfx_common_finger4";

bool IsDrawLineMap(int level) {
    return level <= GameGlobal::GuideDrawLineLevel || level == GameGlobal::GuideDrawLineWhiteCar;
}

LevelHud* PreparedHud() {
    LevelHud* hud = LevelHud::Current();
    if (hud) hud->PrepareLayout();
    return hud;
}

// A car that has just been placed still drops onto the road; the finger
// points where it will stand.
glm::vec3 OnRoad(const glm::vec3& p) {
    return {p.x, GameGlobal::GroundHeight, p.z};
}

glm::vec3 ToGuide(LevelHud& hud, const glm::vec3& world) {
    // The finger moves in the HUD's flat space, so the depth is always 0.
    const glm::vec2 p = hud.WorldToGuidePoint(world);
    return {p.x, p.y, 0.f};
}

}  // namespace

void GuideManager::Init() {
    mIsShowGDClick = false;
    mIsShowGDL = false;
    mClickTarget = EGuideClick::e_none;
    mLevel = 0;
    mStartPoint = mEndPoint = mStartWorld = mEndWorld = glm::vec3(0.f);
    mSwipe = mHasDemo = false;
    mDemoCar.Reset();
    // Callbacks still pending from an earlier level carry the old number and are ignored.
    ++mDemoRun;
    if (LevelHud* hud = LevelHud::Current()) hud->InitGuide();
}

void GuideManager::Update(float /*fTick*/) {}

void GuideManager::ShowGuideDrawLine(int level) {
    // Stored even when no demonstration starts, because the tap prompts and DemoWantsAgain test
    // it.
    mLevel = level;
    if (mIsShowGDL) return;
    LevelHud* hud = PreparedHud();
    if (!hud) return;
    const auto cars = LevelManager::Instance().Cars();
    if (IsDrawLineMap(level)) {
        if (cars.empty()) return;
        mDemoCar = cars[0];
        mStartWorld = OnRoad(cars[0]->GetTransform().Position());
        // The demonstration runs from the first car's place to its own end position.
        mEndWorld = cars[0]->EndPosition();
        mSwipe = false;
    } else if (level == GameGlobal::GuideDrawLineExcavator) {
        // Here the second car is shown, so a level with fewer than two gets no demonstration.
        if (cars.size() < 2) return;
        mDemoCar = cars[1];
        // There is no target on the map; PlaceDemo replaces the end with a swipe of fixed length.
        mStartWorld = mEndWorld = OnRoad(cars[1]->GetTransform().Position());
        mSwipe = true;
    } else {
        return;
    }
    // Stays set when the demonstration is stopped, so a later reset can bring it back from the
    // same stored places.
    mHasDemo = true;
    PlaceDemo(*hud);
    StartDrawLine();
}

void GuideManager::PlaceDemo(LevelHud& hud) {
    mStartPoint = ToGuide(hud, mStartWorld);
    // The swipe's length is added after the conversion, so it is the same on the HUD wherever the
    // car stands.
    mEndPoint = mSwipe ? mStartPoint + glm::vec3(kSwipeLength, 0.f, 0.f) : ToGuide(hud, mEndWorld);
}

void GuideManager::StartDrawLine() {
    mIsShowGDL = true;
    // Also makes a restart clean while a demonstration is running: the old chain of callbacks
    // ends, and only the new one goes on.
    ++mDemoRun;
    if (LevelHud* hud = LevelHud::Current()) hud->ShowGuideObj();
    PlayDrawLine();
}

void GuideManager::StopDrawLine() {
    // Leaves the finger object visible, since a tap prompt may take it over at once;
    // HideGuideDrawLine hides it as well.
    mIsShowGDL = false;
    ++mDemoRun;
    if (LevelHud* hud = LevelHud::Current()) hud->StopGuideFingerMoveLine();
}

void GuideManager::HideGuideDrawLine() {
    if (!mIsShowGDL) return;
    StopDrawLine();
    if (LevelHud* hud = LevelHud::Current()) {
        hud->HideGuideObj();
        hud->StopGuideAnim();
    }
}

bool GuideManager::DemoWantsAgain() const {
    // On these two levels a reset restarts the demonstration even while it is showing; on the
    // early levels it returns only after it was stopped.
    if (mLevel == GameGlobal::GuideDrawLineWhiteCar || mLevel == GameGlobal::GuideDrawLineExcavator)
        return true;
    return !mIsShowGDL && mLevel >= 1 && mLevel <= GameGlobal::GuideDrawLineLevel;
}

void GuideManager::PromptAgainShowGuideDrawLine() {
    if (!mHasDemo || !DemoWantsAgain()) return;
    // A reset that comes from the player starting to draw must not bring the
    // demonstration back under the finger that is drawing.
    if (InputManager::Instance().SelectCar()) return;
    LevelManager& level = LevelManager::Instance();
    if (level.IsVictory()) return;
    // Once the helicopter has carried the demonstrated car away, there is
    // nothing left to show on its road.
    const auto cars = level.Cars();
    if (std::find(cars.begin(), cars.end(), mDemoCar.Get()) == cars.end()) return;
    StartDrawLine();
}

void GuideManager::PlayDrawLine() {
    LevelHud* hud = LevelHud::Current();
    if (!mIsShowGDL || !hud) return;
    // Captured by value, so the callback can compare the run it belongs to with the current one.
    const unsigned run = mDemoRun;
    // The places were taken at level entry; the HUD's space is measured at
    // every step, since the level's first frames still settle it.
    PlaceDemo(*hud);
    hud->SetGuideFingerPosition({mStartPoint.x, mStartPoint.y});
    hud->PlayGuideAnim(kAnimPress, false, [run] {
        GuideManager& guide = Instance();
        if (guide.IsCurrentRun(run)) guide._PlayDrawLineStart();
    });
}

void GuideManager::_PlayDrawLineStart() {
    LevelHud* hud = LevelHud::Current();
    if (!mIsShowGDL || !hud) return;
    const unsigned run = mDemoRun;
    PlaceDemo(*hud);
    // The drag animation repeats until the finger arrives; the end of the movement, not of the
    // animation, leads to the next step.
    hud->PlayGuideAnim(kAnimDrag, true, {});
    hud->SetGuideFingerMove(mStartPoint, mEndPoint, kDrawLineSeconds, [run] {
        GuideManager& guide = Instance();
        if (guide.IsCurrentRun(run)) guide._PlayDrawLineEnd();
    });
}

void GuideManager::_PlayDrawLineEnd() {
    LevelHud* hud = LevelHud::Current();
    if (!mIsShowGDL || !hud) return;
    const unsigned run = mDemoRun;
    hud->PlayGuideAnim(kAnimRelease, false, [run] {
        GuideManager& guide = Instance();
        // Closes the loop: the demonstration begins again with the press until it is stopped.
        if (guide.IsCurrentRun(run)) guide.PlayDrawLine();
    });
    hud->StopGuideFingerMoveLine();
}

void GuideManager::ShowClickReset(UCar* car) {
    // A car the player cannot tap (a black car on its fixed route) gets no tap prompt.
    if (!car || car->ColorType() == EColorType::ect_excavator || !car->IsCanOperation()) return;
    // One prompt at a time: a second call while a prompt is up leaves the finger where it is.
    // Levels past GuideClickLevel get none.
    if (mIsShowGDClick || mLevel > GameGlobal::GuideClickLevel) return;
    LevelHud* hud = LevelHud::Current();
    if (!hud) return;
    // The one finger leaves the demonstration until the next reset.
    if (mIsShowGDL) StopDrawLine();
    mIsShowGDClick = true;
    mClickTarget = EGuideClick::e_car;
    hud->ShowGuideObj();
    // Points at the car's start position, not at where it stands now.
    const glm::vec3 at = ToGuide(*hud, car->StartPosition());
    hud->SetGuideFingerPosition({at.x, at.y});
    hud->PlayGuideAnim(kAnimTap, true, {});
}

void GuideManager::ShowClickResetBtn() {
    if (mIsShowGDClick || mLevel > GameGlobal::GuideClickLevel) return;
    LevelHud* hud = LevelHud::Current();
    if (!hud) return;
    if (mIsShowGDL) StopDrawLine();
    mIsShowGDClick = true;
    mClickTarget = EGuideClick::e_reset_button;
    hud->ShowGuideObj();
    hud->SetGuideFingerOnResetButton();
    hud->PlayGuideAnim(kAnimTap, true, {});
}

void GuideManager::HideClickReset() {
    if (!mIsShowGDClick) return;
    // Cleared before the demonstration is asked for again, so the finger is free when it starts.
    mIsShowGDClick = false;
    mClickTarget = EGuideClick::e_none;
    if (LevelHud* hud = LevelHud::Current()) {
        hud->HideGuideObj();
        hud->StopGuideAnim();
    }
    PromptAgainShowGuideDrawLine();
}

void GuideManager::PromptPropGuide(int level) {
    if (level != GameGlobal::GuideTipsLevel) return;
    // The key is written by EndPromptPropGuide and not here, so a prompt the player never finished
    // appears again the next time.
    if (GameServices::Prefs().GetInt(kPromptPropGuideKey, 0) != 0) return;
    mOpenPromptPropGuide = true;
    LevelEvents::Instance().NotifyEvent(ELevelEvent::TipsPromptShown, true);
}

void GuideManager::EndPromptPropGuide() {
    LevelEvents::Instance().NotifyEvent(ELevelEvent::TipsPromptShown, false);
    GameServices::Prefs().SetInt(kPromptPropGuideKey, 1);
    mOpenPromptPropGuide = false;
}

void GuideManager::HelicopterPropGuidance(int level) {
    if (level != GameGlobal::GuideHelicopterLevel) return;
    if (GameServices::Prefs().GetInt(kHelicopterPropGuidanceKey, 0) != 0) return;
    mOpenHelicopterPropGuidance = true;
    LevelEvents::Instance().NotifyEvent(ELevelEvent::HelicopterPromptShown, true);
}

void GuideManager::EndHelicopterPropGuidance() {
    LevelEvents::Instance().NotifyEvent(ELevelEvent::HelicopterPromptShown, false);
    // Marks the guidance as seen for good; HelicopterPropGuidance returns early from then on.
    GameServices::Prefs().SetInt(kHelicopterPropGuidanceKey, 1);
    mOpenHelicopterPropGuidance = false;
}

}  // namespace carline
