/*
 * Places, animates and hides the HUD's pointing fingers and drives the line drawn along with the
 * tutorial finger. Place and animation are kept apart: PlaceAt sets an object's anchored position
 * while the scale tweens run on its "Hand" child, so a finger can travel and press at once. World
 * points go through the main camera to the screen and from there into the local space of the
 * finger's root. SetGuideFingerMove starts the line demonstration, and repeated calls to
 * UpdateGuideFingerMoveLine advance it through the shared mML fields. Missing layout objects are
 * skipped.
 */
#include "level_ui/UIHud.h"

#include <memory>

#include "gameplay/car/UCar.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

// The HUD's pointing fingers: the tutorial finger with its demonstration
// line, the fingers on buttons and the ones marking helicopter targets.
namespace carline {

namespace {

constexpr const char* kFingerTap = "Vfx_common_finger1";
constexpr const char* kFingerPress = "Vfx_common_finger2";
constexpr const char* kFingerDrag = "Vfx_common_finger3";
constexpr const char* kFingerRelease = "Vfx_common_finger4";
// Press ends, drag starts and release starts at this scale, so the three join without a jump.
// PlayTap writes the same 0.82 out as a literal; change both together.
constexpr float kPressedScale = 0.82f;

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (platform::GameObject* o = object.Get()) o->SetActive(active);
}

// Asks for the state in the hierarchy, so a finger that is active itself still counts as hidden
// under an inactive parent.
bool IsShown(const platform::Ref<platform::GameObject>& object) {
    const platform::GameObject* o = object.Get();
    return o && o->ActiveInHierarchy();
}

// The finger's drawing sits on the "Hand" child, so a tap animation can
// scale it without disturbing the finger's place.
platform::Transform* HandOf(platform::GameObject* finger) {
    platform::GameObject* hand = finger ? finger->FindChild("Hand") : nullptr;
    return hand ? &hand->GetTransform() : nullptr;
}

// A tap: the hand presses in and comes back; `onFirst` runs once, when the
// first tap is over.
void PlayTap(platform::TweenSystem& tweens, platform::GameObject* finger, bool loop,
             std::function<void()> onFirst) {
    platform::Transform* hand = HandOf(finger);
    if (!hand) return;
    // The old tween has to go and the scale return to 1 first; otherwise a tap cut off halfway
    // would make its half-pressed size the new resting size.
    tweens.KillTweensOf(*hand);
    hand->SetLocalScale(glm::vec3(1.f));
    // Shared so that the callback can count up through its captured pointer, even though its own
    // captures are const.
    auto steps = std::make_shared<int>(0);
    tweens.DoScale(*hand, 0.82f, 0.3f)
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(loop ? -1 : 2, platform::LoopType::Yoyo)
        .OnStepComplete([steps, onFirst = std::move(onFirst)] {
            // Step 1 ends pressed at 0.82 and step 2 ends back at 1, so the first tap is over
            // after 2 x 0.3 = 0.6 seconds. Testing for exactly 2 keeps later rounds of a looping
            // tap from calling onFirst again.
            if (++*steps == 2 && onFirst) onFirst();
        });
}

}  // namespace

void UIHud::ShowBuyGasDialogFinger() {
    mBuyGasFingerShown = true;
    SetActive(mObjBuyGasFinger, true);
    PlayTap(platform::TweenSystem::Ensure(GetEngine()), mObjBuyGasFinger.Get(), true, {});
}

// Only hides the object and leaves its tap tween alone; the next show goes through PlayTap, which
// replaces that tween.
void UIHud::HideBuyGasDialogFinger() {
    mBuyGasFingerShown = false;
    SetActive(mObjBuyGasFinger, false);
}

void UIHud::ShowGuideObj() {
    SetActive(mObjGuide, true);
}

void UIHud::HideGuideObj() {
    SetActive(mObjGuide, false);
}

// The name is recorded even when there is no hand to animate. In that case PlayTap returns early
// and completeAcion is not called.
void UIHud::PlayGuideAnim(const std::string& animName, bool loop, std::function<void()> completeAcion) {
    mGuideAnim = animName;
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    platform::Transform* hand = HandOf(mGuideFinger.Get());
    // The drawing demonstration presses, drags while pressed and lets go;
    // every other animation is a tap.
    if (!hand || animName == kFingerTap ||
        (animName != kFingerPress && animName != kFingerDrag && animName != kFingerRelease)) {
        PlayTap(tweens, mGuideFinger.Get(), loop, std::move(completeAcion));
        return;
    }
    tweens.KillTweensOf(*hand);
    if (animName == kFingerDrag) {
        // Pulses gently between 0.82 and 0.82 x 0.95 = 0.779, so the finger still looks pressed
        // while it moves.
        hand->SetLocalScale(glm::vec3(kPressedScale));
        tweens.DoScale(*hand, kPressedScale * 0.95f, 0.25f)
            .SetEase(platform::Ease::InOutSine)
            .SetLoops(loop ? -1 : 2, platform::LoopType::Yoyo)
            .OnComplete([done = std::move(completeAcion)] {
                if (done) done();
            });
        return;
    }
    // Press and release are single moves that ignore loop: press goes from 1 to 0.82, release from
    // 0.82 to 1.
    const bool press = animName == kFingerPress;
    hand->SetLocalScale(glm::vec3(press ? 1.f : kPressedScale));
    tweens.DoScale(*hand, press ? kPressedScale : 1.f, 0.3f)
        .SetEase(platform::Ease::OutSine)
        .OnComplete([done = std::move(completeAcion)] {
            if (done) done();
        });
}

void UIHud::StopGuideAnim() {
    mGuideAnim.clear();
    if (platform::Transform* hand = HandOf(mGuideFinger.Get())) {
        platform::TweenSystem::Ensure(GetEngine()).KillTweensOf(*hand);
        hand->SetLocalScale(glm::vec3(1.f));
    }
}

glm::vec2 UIHud::GuideFingerScreenPosition() const {
    const platform::GameObject* finger = mGuideFinger.Get();
    if (!finger) return glm::vec2(0.f);
    return platform::RectTransform::ScreenRectOf(*finger).Center();
}

bool UIHud::IsGuideFingerShown() const {
    return IsShown(mGuideFinger);
}

bool UIHud::IsGuideFingerOnTipsBtn() const {
    return IsShown(mTipsBtnGasFinger);
}

bool UIHud::IsGuideFingerOnHelicopterBtn() const {
    return IsShown(mHelicopterBtnGasFinger);
}

std::vector<std::string> UIHud::ShownHelicopterFingers() const {
    std::vector<std::string> shown;
    for (const auto* finger :
         {&mHelicopterFinger_R, &mHelicopterFinger_Y, &mHelicopterFinger_B, &mHelicopterFinger_G})
        if (IsShown(*finger)) shown.push_back(finger->Get()->Name());
    return shown;
}

void UIHud::PlaceAt(platform::GameObject& object, glm::vec2 local) {
    auto* rect = object.GetComponent<platform::RectTransform>();
    if (!rect) return;
    // A move still running from SetGuideFingerMove would overwrite the position set below.
    platform::TweenSystem::Ensure(GetEngine()).KillTweensOf(*rect);
    // With both anchors at the parent's centre, anchoredPosition is an offset from that centre,
    // whatever anchors the prefab had.
    rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
    rect->anchoredPosition = local;
}

glm::vec2 UIHud::WorldToGuidePoint(const glm::vec3& world) {
    platform::RectTransform* root = mGuideRoot.Get();
    return root ? WorldToLocal(world, *root) : glm::vec2(0.f);
}

void UIHud::SetGuideFingerOnResetButton() {
    platform::GameObject* finger = mGuideFinger.Get();
    platform::RectTransform* root = mGuideRoot.Get();
    platform::Button* button = mBtnReset.Get();
    if (!finger || !root || !button) return;
    // The button is laid out elsewhere, so its centre goes through screen space to become a point
    // of the guide root.
    const glm::vec2 centre = platform::RectTransform::ScreenRectOf(button->GetGameObject()).Center();
    PlaceAt(*finger, root->ScreenToLocal(centre));
}

glm::vec2 UIHud::WorldToLocal(const glm::vec3& world, const platform::RectTransform& root) {
    platform::Camera* camera = platform::Camera::Main(GetEngine());
    if (!camera) return glm::vec2(0.f);
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return root.ScreenToLocal({screen.x, screen.y});
}

void UIHud::SetGuideFingerPosition(glm::vec2 point) {
    if (platform::GameObject* finger = mGuideFinger.Get()) PlaceAt(*finger, point);
}

void UIHud::SetGuideFingerPositionWorld(const glm::vec3& point) {
    platform::GameObject* finger = mGuideFinger.Get();
    platform::RectTransform* root = mGuideRoot.Get();
    if (finger && root) PlaceAt(*finger, WorldToLocal(point, *root));
}

// The points are already in guide space: x and y are used as they are and z is ignored. Without a
// finger to move, completeAction runs at once, so whatever waits for it still goes on.
void UIHud::SetGuideFingerMove(const glm::vec3& startPoint, const glm::vec3& endPoint, float time,
                               std::function<void()> completeAction) {
    platform::GameObject* finger = mGuideFinger.Get();
    auto* rect = finger ? finger->GetComponent<platform::RectTransform>() : nullptr;
    if (rect) {
        // Placing must come before the tween starts, because PlaceAt kills tweens on this same
        // rect.
        PlaceAt(*finger, {startPoint.x, startPoint.y});
        platform::DoAnchorPos(platform::TweenSystem::Ensure(GetEngine()), *rect, {endPoint.x, endPoint.y},
                              time)
            .SetEase(platform::Ease::Linear)
            .OnComplete([completeAction = std::move(completeAction)] {
                if (completeAction) completeAction();
            });
    } else if (completeAction) {
        completeAction();
    }
    GuideFingerMoveLine(time);
}

// Sets up the line along the first car's way from start to end; UpdateGuideFingerMoveLine then
// draws it.
void UIHud::GuideFingerMoveLine(float time) {
    LevelManager& level = LevelManager::Instance();
    if (!level.IsHaveGPLineR()) return;
    const auto cars = level.Cars();
    if (cars.empty()) return;
    // The line takes a tenth longer than the finger. For time 2 and a distance of 11 that is 2.2
    // seconds at speed 5.
    mMLTime = time * 1.1f;
    mMLSpoint = cars.front()->StartPosition();
    mMLEpoint = cars.front()->EndPosition();
    const glm::vec3 delta = mMLEpoint - mMLSpoint;
    const float distance = glm::length(delta);
    // The guard avoids dividing by zero when start and end coincide or the time is zero.
    mMLV = distance > 0.f && mMLTime > 0.f ? delta / distance * (distance / mMLTime) : glm::vec3(0.f);
    level.ClearGPLineRPositions();
}

// Expects the time since the last call. mMLSpoint serves as the running position here, so it no
// longer holds the start once the line is moving.
void UIHud::UpdateGuideFingerMoveLine(float fTick) {
    if (mMLTime <= 0.f) return;
    mMLTime -= fTick;
    glm::vec3 point;
    if (mMLTime <= 0.f) {
        // The last tick lands exactly on the end point instead of stepping past it: with 0.05
        // seconds left, a tick of 0.06 gives mMLEpoint.
        point = mMLEpoint;
    } else {
        mMLSpoint += mMLV * fTick;
        point = mMLSpoint;
    }
    // Replaces the cars' own height, so the points lie at one level just above LineHeight.
    point.y = GameGlobal::LineHeight + 0.2f;
    LevelManager::Instance().SetGPLineRPosition(point);
}

void UIHud::StopGuideFingerMoveLine() {
    LevelManager& level = LevelManager::Instance();
    if (!level.IsHaveGPLineR()) return;
    // Zero time makes UpdateGuideFingerMoveLine return at once, so no new points follow the
    // clearing.
    mMLTime = 0.f;
    level.ClearGPLineRPositions();
}

void UIHud::ShowGuideFingerToTipsBtn() {
    SetActive(mTipsBtnGasFinger, true);
    PlayTap(platform::TweenSystem::Ensure(GetEngine()), mTipsBtnGasFinger.Get(), true, {});
}

void UIHud::HideGuideFingerToTipsBtn() {
    SetActive(mTipsBtnGasFinger, false);
}

void UIHud::ShowGuideFingerToHelicopterBtn() {
    SetActive(mHelicopterBtnGasFinger, true);
    PlayTap(platform::TweenSystem::Ensure(GetEngine()), mHelicopterBtnGasFinger.Get(), true, {});
}

void UIHud::HideGuideFingerToHelicopterBtn() {
    SetActive(mHelicopterBtnGasFinger, false);
}

void UIHud::HideAllHelicopterFinger() {
    for (const auto* finger :
         {&mHelicopterFinger_R, &mHelicopterFinger_Y, &mHelicopterFinger_B, &mHelicopterFinger_G})
        SetActive(*finger, false);
}

// Missing fingers and fingers under an inactive parent count as hidden too.
bool UIHud::IsHideAllHelicopterFinger() const {
    for (const auto* finger :
         {&mHelicopterFinger_R, &mHelicopterFinger_Y, &mHelicopterFinger_B, &mHelicopterFinger_G})
        if (IsShown(*finger)) return false;
    return true;
}

// Each of the four colours has one finger, so a second car of the same colour moves it rather than
// adding another; fingers of other colours stay as they are. The place is worked out once, from
// the car's start position, and does not follow the camera afterwards.
void UIHud::ShowHelicopterFinger(UCar* car) {
    if (!car) return;
    const platform::Ref<platform::GameObject>* finger = nullptr;
    switch (car->ColorType()) {
        case EColorType::ect_red:
            finger = &mHelicopterFinger_R;
            break;
        case EColorType::ect_yellow:
            finger = &mHelicopterFinger_Y;
            break;
        case EColorType::ect_blue:
            finger = &mHelicopterFinger_B;
            break;
        case EColorType::ect_green:
            finger = &mHelicopterFinger_G;
            break;
        default:
            return;
    }
    platform::GameObject* object = finger->Get();
    platform::RectTransform* root = mFingersRoot.Get();
    if (!object || !root) return;
    // Placed before it is activated, so it does not appear at its previous spot. The point is
    // local to mFingersRoot, not to the guide root.
    PlaceAt(*object, WorldToLocal(car->StartPosition(), *root));
    object->SetActive(true);
    PlayTap(platform::TweenSystem::Ensure(GetEngine()), object, true, {});
}

}  // namespace carline
