/*
 * Records where each panel rests, moves it away by a share of the screen, and later tweens the
 * panels back on one sequence. TakePositions has to run before PlayEnterAni, because the tweens
 * end at the saved positions; Awake does it when startActive is on, otherwise Start does. Both
 * position maps are keyed by panel name, and a panel that was not found is in neither, so later
 * steps skip it. With startActive off, the panels stay hidden after Start until a caller brings
 * them in.
 */
#include "economy/HomePageAni.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace carline {

namespace {

// Each name here also needs a path in PathOf and an entry in the offsets of TakePositions: the
// error log dereferences the path, and offsets.at throws for a name it lacks.
constexpr const char* kPanels[] = {HomePageAni::kTop, HomePageAni::kLeft, HomePageAni::kRight,
                                   HomePageAni::kBottom, HomePageAni::kRightSide};

}  // namespace

const std::string* HomePageAni::PathOf(const std::string& name) const {
    if (name == kTop) return &TopNode;
    if (name == kLeft) return &LeftNode;
    if (name == kRight) return &RightNode;
    if (name == kBottom) return &BottomNode;
    if (name == kRightSide) return &RightSideNode;
    return nullptr;
}

platform::RectTransform* HomePageAni::Panel(const std::string& name) const {
    const std::string* path = PathOf(name);
    // Looked up afresh on each call and not cached. An unknown name gives a null path and so a
    // null panel.
    platform::GameObject* node = path ? const_cast<HomePageAni*>(this)->GetGameObject().Find(*path) : nullptr;
    return node ? node->GetComponent<platform::RectTransform>() : nullptr;
}

void HomePageAni::Awake() {
    if (platform::GameObject* mask = GetGameObject().Find(ClickMaskNode)) mask->SetActive(false);
    // The screen may be drawn before Start runs: it must already show the
    // animation's first pose, never the panels in place for one frame.
    if (startActive) TakePositions();
}

void HomePageAni::Start() {
    // Taking the positions a second time would save the off-screen pose as the resting one.
    if (!mPositionsTaken) TakePositions();
    if (startActive) PlayEnterAni();
}

void HomePageAni::TakePositions() {
    mPositionsTaken = true;
    // The screen in canvas units: at the reference width these are pixels.
    glm::vec2 screen(float(GetEngine().GetScreen().width), float(GetEngine().GetScreen().height));
    // For example, 1080 pixels at a canvas scale of 1.5 are 720 units, and a screenMoveScale of
    // 0.5 then shifts a side panel by 360. Without a canvas, or with a scale of 0 or less, the
    // pixel size is used as it is.
    if (const platform::Canvas* canvas = GetGameObject().GetComponentInParent<platform::Canvas>())
        if (const float scale = canvas->ScaleFactor(); scale > 0.f) screen /= scale;
    const float k = screenMoveScale;
    const std::map<std::string, glm::vec2> offsets{
        {kTop, {0.f, k * screen.y}},     {kLeft, {-k * screen.x, 0.f}},     {kRight, {k * screen.x, 0.f}},
        {kBottom, {0.f, -k * screen.y}}, {kRightSide, {k * screen.x, 0.f}},
    };
    for (const char* name : kPanels) {
        platform::RectTransform* panel = Panel(name);
        if (!panel) {
            GetEngine().GetLog().Errorf("home: no panel {} at \"{}\"", name, *PathOf(name));
            continue;
        }
        dicSavePosition[name] = panel->anchoredPosition;
        dicHidePosition[name] = panel->anchoredPosition + offsets.at(name);
    }
    HideUI();
}

void HomePageAni::SetPosition(const Positions& positions) {
    for (const auto& [name, at] : positions)
        if (platform::RectTransform* panel = Panel(name)) panel->anchoredPosition = at;
}

// `panel` says what moves and `key` says whose entry in `positions` it moves to, so the two may
// differ.
void HomePageAni::DoLocalMove(const std::string& panel, const Positions& positions, const std::string& key,
                              float duration) {
    platform::RectTransform* rect = Panel(panel);
    auto it = positions.find(key);
    if (!rect || it == positions.end()) return;
    platform::DoAnchorPos(platform::TweenSystem::Ensure(GetEngine()), *rect, it->second, duration)
        .SetEase(aniEase);
}

void HomePageAni::PlayEnterAni() {
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    struct Step {
        const char* panel;
        float start, end;
    };
    // Start and end in seconds on the shared timeline. The bottom sets off at 0.2, before the top
    // lands at 0.3, and moves for 0.6 - 0.2 = 0.4. The last end equals kDuration, where the finish
    // callback sits, so the two must change together.
    static constexpr Step kSteps[] = {
        {kTop, 0.f, 0.3f},   {kBottom, 0.2f, 0.6f},   {kLeft, 0.6f, 1.f},
        {kRight, 0.6f, 1.f}, {kRightSide, 1.f, 1.4f},
    };
    platform::Sequence timeline = tweens.CreateSequence();
    for (const Step& step : kSteps) {
        platform::RectTransform* rect = Panel(step.panel);
        auto it = dicSavePosition.find(step.panel);
        // Start times are absolute, so a skipped panel does not shift the others.
        if (!rect || it == dicSavePosition.end()) continue;
        timeline.Insert(
            step.start,
            platform::DoAnchorPos(tweens, *rect, it->second, step.end - step.start).SetEase(aniEase));
    }
    mPlaying = true;
    platform::Ref<HomePageAni> me(this);
    timeline.InsertCallback(kDuration, [me] {
        HomePageAni* ani = me.Get();
        if (!ani) return;
        // Cleared first, so the callback sees Playing() as false.
        ani->mPlaying = false;
        if (ani->OnAniFinishCallback) ani->OnAniFinishCallback();
    });
    // Ties the sequence to this component, which is what lets OnDestroy find and kill it.
    timeline.SetTarget(*this);
}

void HomePageAni::OnDestroy() {
    if (platform::TweenSystem* tweens = GetEngine().GetSystem<platform::TweenSystem>())
        tweens->KillTweensOf(*this);
}

}  // namespace carline
