/*
 * Builds and drives the placeholder video shown for a rewarded ad. Open creates the object, stores
 * the inputs and calls Build, which assembles the widgets once and keeps references to the parts
 * that change later. From then on Update advances mElapsed, and Refresh derives the texts, the bar
 * and the button colour from mElapsed and mSeconds. Close ends the overlay and hands the result to
 * the callback. The fields must be set before Build, which prints mPlacement and ends with a
 * Refresh that reads mSeconds.
 */
#include "services/DevRewardVideoOverlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace carline {

using platform::GameObject;
using platform::ImageShape;
using platform::RectTransform;
using platform::UiColor;
using platform::UiImage;

namespace {

constexpr UiColor kWhite{1.f, 1.f, 1.f, 1.f};
constexpr UiColor kCloseWaiting{0.32f, 0.33f, 0.38f, 1.f};
constexpr UiColor kCloseReady{0.18f, 0.72f, 0.34f, 1.f};
constexpr float kTwoPi = 6.2831853f;

// The layer is copied from the parent, so the one set on the root in Open reaches every object
// made here. Where both anchors are equal on an axis, size is the plain extent. Where they differ
// it is added to the parent's extent, so ProgressTrack's -120 makes it 120 units narrower than its
// panel.
GameObject& Node(GameObject& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                 glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject& g = parent.GetScene().CreateObject(name, &parent);
    g.SetLayer(parent.Layer());
    auto& rt = g.AddComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return g;
}

// The inset is taken from both sides, hence the factor of two: Screen's 22 gives a size of -44,
// which turns the 980 x 620 panel into a 936 x 576 area centred in it.
GameObject& Stretch(GameObject& parent, const char* name, float inset = 0.f) {
    return Node(parent, name, glm::vec2(0.f), glm::vec2(1.f), glm::vec2(0.5f), glm::vec2(0.f),
                glm::vec2(-2.f * inset));
}

// Shapes ignore the pointer unless asked to catch it. The backdrop and the close button ask for
// it; decoration such as the ring on top of the button must not, or it could take the press meant
// for the button.
UiImage& Shape(GameObject& g, UiColor color, ImageShape shape = ImageShape::Rectangle, float radius = 0.f,
               bool catchesPointer = false) {
    auto& image = g.AddComponent<UiImage>();
    image.color = color;
    image.shape = shape;
    image.cornerRadius = radius;
    image.raycastTarget = catchesPointer;
    return image;
}

platform::Text& Label(GameObject& g, std::string text, float size, UiColor color = kWhite, bool bold = true) {
    auto& label = g.AddComponent<platform::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    return label;
}

}  // namespace

DevRewardVideoOverlay& DevRewardVideoOverlay::Open(platform::Engine& engine, const std::string& placement,
                                                   float seconds, ClosedCallback onClosed) {
    platform::Scene& scene = engine.Scenes().Survivors();
    GameObject& root = scene.CreateObject(kObjectName);
    // Without a layer named "UI" the overlay falls back to layer 0.
    root.SetLayer(engine.Layers().Find("UI").value_or(0));
    auto& overlay = root.AddComponent<DevRewardVideoOverlay>();
    overlay.mPlacement = placement;
    // A negative length becomes 0, which counts as finished from the start.
    overlay.mSeconds = std::max(seconds, 0.f);
    overlay.mOnClosed = std::move(onClosed);
    overlay.Build();
    return overlay;
}

void DevRewardVideoOverlay::Build() {
    GameObject& root = GetGameObject();
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.sortOrder = kSortOrder;
    canvas.matchWidthOrHeight = 0.5f;
    root.AddComponent<RectTransform>();

    // Catches every press so nothing below reacts while the video plays.
    Shape(Stretch(root, "Backdrop"), {0.02f, 0.02f, 0.05f, 1.f}, ImageShape::Rectangle, 0.f, true);

    GameObject& panel = Node(root, "VideoPanel", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                             glm::vec2(0.f, 80.f), glm::vec2(980.f, 620.f));
    Shape(panel, {0.16f, 0.19f, 0.29f, 1.f}, ImageShape::RoundedRectangle, 44.f);
    GameObject& screen = Stretch(panel, "Screen", 22.f);
    Shape(screen, {0.07f, 0.09f, 0.16f, 1.f}, ImageShape::RoundedRectangle, 30.f);
    Label(Node(screen, "TextSponsor", glm::vec2(0.f, 1.f), glm::vec2(0.f, 1.f), glm::vec2(0.f, 1.f),
               glm::vec2(36.f, -26.f), glm::vec2(600.f, 60.f)),
          "SPONSORED VIDEO", 32.f, {0.62f, 0.66f, 0.78f, 1.f})
        .alignment = platform::TextAlign::MiddleLeft;
    const UiColor dotColors[] = {
        {1.f, 0.55f, 0.12f, 1.f}, {1.f, 0.84f, 0.2f, 1.f}, {0.2f, 0.78f, 0.74f, 1.f}};
    // (i - 1) * 150 places the dots at -150, 0 and 150, centred in the screen. Their order in
    // mDots also sets the delay of each hop in Update.
    for (int i = 0; i < 3; ++i) {
        GameObject& dot = Node(screen,
                               i == 0   ? "Dot0"
                               : i == 1 ? "Dot1"
                                        : "Dot2",
                               glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                               glm::vec2(float(i - 1) * 150.f, 40.f), glm::vec2(90.f));
        Shape(dot, dotColors[i], ImageShape::Circle);
        mDots.emplace_back(&dot);
    }
    Label(Node(screen, "TextTitle", glm::vec2(0.5f, 0.f), glm::vec2(0.5f, 0.f), glm::vec2(0.5f, 0.f),
               glm::vec2(0.f, 70.f), glm::vec2(860.f, 80.f)),
          "Your reward is on its way", 46.f);
    GameObject& track = Node(panel, "ProgressTrack", glm::vec2(0.f), glm::vec2(1.f, 0.f),
                             glm::vec2(0.5f, 0.f), glm::vec2(0.f, 40.f), glm::vec2(-120.f, 18.f));
    Shape(track, {0.03f, 0.04f, 0.08f, 1.f}, ImageShape::RoundedRectangle, 9.f);
    // The fill spans the whole track and never changes size; Refresh shows a part of it, from the
    // left, through the fill amount.
    UiImage& fill =
        Shape(Stretch(track, "ProgressFill"), {1.f, 0.55f, 0.12f, 1.f}, ImageShape::RoundedRectangle, 9.f);
    fill.fillMethod = platform::FillMethod::Horizontal;
    fill.fillOrigin = platform::FillOrigin::Left;
    mProgress = &fill;

    GameObject& pill = Node(root, "Countdown", glm::vec2(0.f, 1.f), glm::vec2(0.f, 1.f), glm::vec2(0.f, 1.f),
                            glm::vec2(40.f, -60.f), glm::vec2(440.f, 100.f));
    Shape(pill, {0.f, 0.f, 0.f, 0.6f}, ImageShape::RoundedRectangle, 50.f);
    mCountdown = &Label(Stretch(pill, "TextCountdown"), "", 44.f);

    GameObject& close = Node(root, "BtnClose", glm::vec2(1.f), glm::vec2(1.f), glm::vec2(1.f),
                             glm::vec2(-40.f, -50.f), glm::vec2(120.f));
    mCloseBackground = &Shape(close, kCloseWaiting, ImageShape::Circle, 0.f, true);
    Shape(Stretch(close, "Ring"), kWhite, ImageShape::Circle).outlineWidth = 7.f;
    Label(Stretch(close, "Label"), "X", 58.f);
    auto& button = close.AddComponent<platform::Button>();
    // The handler holds a Ref instead of a bare pointer, so a click that arrives after the overlay
    // is gone finds null and does nothing.
    platform::Ref<DevRewardVideoOverlay> self(this);
    button.onClick.Connect([self] {
        if (auto* overlay = self.Get()) overlay->Close();
    });

    mHint = &Label(Node(root, "TextHint", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                        glm::vec2(0.f, -330.f), glm::vec2(940.f, 120.f)),
                   "", 42.f, {0.86f, 0.88f, 0.94f, 1.f});
    Label(Node(root, "TextPlacement", glm::vec2(0.5f, 0.f), glm::vec2(0.5f, 0.f), glm::vec2(0.5f, 0.f),
               glm::vec2(0.f, 90.f), glm::vec2(940.f, 60.f)),
          "development video - " + mPlacement, 30.f, {0.5f, 0.53f, 0.62f, 1.f}, false);
    // Fills in the texts left empty above and sets the first colours, so the overlay is complete
    // before its first Update.
    Refresh();
}

// Rounds up, so a started second still counts: 4.2 s left reads "5 s" and 0.3 s left reads "1 s".
// Zero is not shown, because the finished case is handled first.
std::string DevRewardVideoOverlay::CountdownText() const {
    if (Finished()) return "Reward earned!";
    return fmt::format("Reward in {} s", int(std::ceil(Remaining())));
}

// Keeps no state of its own, so it can run at any time and as often as needed. Each reference is
// checked because a widget may already be gone. The bar shows the elapsed share, 2 s of 5 s giving
// 0.4, and a length of 0 gives a full bar instead of a division by zero.
void DevRewardVideoOverlay::Refresh() {
    if (auto* text = mCountdown.Get()) text->SetText(CountdownText());
    if (auto* text = mHint.Get())
        text->SetText(Finished() ? "Tap X to collect your reward" : "Closing now forfeits the reward");
    if (auto* fill = mProgress.Get())
        fill->SetFillAmount(mSeconds > 0.f ? std::min(mElapsed / mSeconds, 1.f) : 1.f);
    if (auto* image = mCloseBackground.Get()) image->color = Finished() ? kCloseReady : kCloseWaiting;
}

// The frame time passed in is ignored in favour of the unscaled one. Capping mElapsed at mSeconds
// makes the last step land exactly on the end, where Finished() turns true. A closed overlay no
// longer changes.
void DevRewardVideoOverlay::Update(float) {
    if (mClosed) return;
    const float dt = GetEngine().Time().unscaledDeltaTime;
    mElapsed = std::min(mElapsed + dt, mSeconds);
    // The placeholder "plays": the dots hop one after the other.
    const float t = float(GetEngine().Time().unscaledTime);
    for (size_t i = 0; i < mDots.size(); ++i) {
        if (GameObject* dot = mDots[i].Get()) {
            // The wave runs 1.2 times a second and each dot trails the one before by 0.9 radians.
            // Cutting off the negative half leaves a dot at rest for half of each cycle; at the
            // peak it is scaled to 1.3.
            float hop = std::max(0.f, std::sin(t * kTwoPi * 1.2f - float(i) * 0.9f));
            dot->GetTransform().SetLocalScale(glm::vec3(1.f + 0.3f * hop, 1.f + 0.3f * hop, 1.f));
            dot->GetTransform().SetLocalPosition(glm::vec3(0.f, 40.f * hop, 0.f));
        }
    }
    Refresh();
}

// Ends the countdown but leaves the overlay open: the callback still waits for Close, which will
// then report true.
void DevRewardVideoOverlay::Finish() {
    mElapsed = mSeconds;
    Refresh();
}

void DevRewardVideoOverlay::Close() {
    if (mClosed) return;
    // Set before anything else runs, so a second press or a Close from within the callback returns
    // at once.
    mClosed = true;
    const bool watched = Finished();
    // The result and the callback are moved into locals because the object is given up for
    // destruction before the call. Nothing after Destroy may touch a member. After Detach the
    // callback is empty and the overlay closes without a report.
    ClosedCallback callback = std::move(mOnClosed);
    mOnClosed = nullptr;
    platform::Engine::Destroy(GetGameObject());
    if (callback) callback(watched);
}

}  // namespace carline
