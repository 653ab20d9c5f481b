/*
 * Runs the start-up steps behind a progress bar and then hands over to the game. LoadProgress is
 * entered twice: the first pass runs the steps in one go and starts the bar's fill, and the fill's
 * completion calls it again to finish. A step that throws ends this on the error screen, without a
 * second pass.
 */
#include "flow/LoadingPage.h"

#include <algorithm>
#include <exception>

#include "flow/GameInitializers.h"
#include "flow/GameRoot.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/ScreenLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ZoLogEvent.h"
#include "ui_toolkit/UITransition.h"

namespace carline {

void LoadingPage::Awake() {
    if (platform::GameObject* node = GetGameObject().Find(loadProgress))
        mBar = platform::Ref<platform::UiImage>(node->GetComponent<platform::UiImage>());
    if (!mBar) GetEngine().GetLog().Errorf("start-up: no progress bar at \"{}\"", loadProgress);
    ShowBar(currentProgress);
}

void LoadingPage::OnDestroy() {
    mFill.Kill();
}

void LoadingPage::ShowBar(float value) {
    if (platform::UiImage* bar = mBar.Get()) bar->SetFillAmount(std::clamp(value, 0.f, 1.f));
}

void LoadingPage::StartLoad() {
    LoadProgress();
}

void LoadingPage::LoadProgress() {
    if (mFinished || !mFailure.empty()) return;
    const int count = int(NeedLoadActions.size());
    if (currentLoadIndex >= count) {
        // Set before the callback, so a call back into LoadProgress cannot finish twice.
        mFinished = true;
        ZoLogEvent::TrackEnterGamePlay();
        std::function<void()> finish = std::move(finishLoadAction);
        // Runs before the mask is checked, so a transition raised by the callback already counts.
        if (finish) finish();
        // Behind a transition the page stays up until the scene change takes
        // it, so the player never sees the empty scene between the two.
        const UITransition* mask = GameRoot::TransitionMask();
        if (!(mask && mask->IsShowing())) platform::Engine::Destroy(GetGameObject());
        return;
    }
    while (currentLoadIndex < count) {
        const auto& action = NeedLoadActions[size_t(currentLoadIndex)];
        if (action) {
            try {
                action();
            } catch (const std::exception& error) {
                mFailure = error.what();
                GetEngine().GetLog().Errorf("start-up: stopped at step {}: {}", currentLoadIndex + 1,
                                            mFailure);
                ShowStartupError(mFailure);
                return;
            }
        }
        ++currentLoadIndex;
    }
    // With 12 steps the index is 12 here and the target 13/12, about 1.08. ShowBar clamps it, so
    // the bar is full slightly before the tween completes.
    SetProgress(float(currentLoadIndex + 1) / float(std::max(count, 1)));
}

void LoadingPage::SetProgress(float progress) {
    auto& tweens = platform::TweenSystem::Ensure(GetEngine());
    // The tween may call back after the page is destroyed; the reference then gives null and the
    // call does nothing.
    platform::Ref<LoadingPage> me(this);
    mFill.Kill();
    mFill = tweens
                .DoFloat(currentProgress, progress, kFillSeconds,
                         [me](float value) {
                             if (LoadingPage* page = me.Get()) {
                                 page->currentProgress = value;
                                 page->ShowBar(value);
                             }
                         })
                .SetEase(platform::Ease::InQuad)
                .SetTarget(*this)
                .OnComplete([me] {
                    // The index now equals the count, so this call takes the finishing branch.
                    if (LoadingPage* page = me.Get()) page->LoadProgress();
                });
}

// Needs no page, so RunInitFunctions can use it too. If the layout cannot be opened, the message
// is only in the log.
void LoadingPage::ShowStartupError(const std::string& message) {
    platform::GameObject* screen = ScreenLayers::AddTopNode(kErrorLayout);
    if (!screen) return;
    if (platform::GameObject* node = screen->Find("Panel/TextMessage"))
        if (auto* text = node->GetComponent<platform::Text>()) text->SetText(message);
}

}  // namespace carline
