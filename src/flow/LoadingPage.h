#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"
#include "platform/tween/Tween.h"

namespace platform {
class UiImage;
}

namespace carline {

// The loading screen: runs its list of start-up actions in one go, then lets
// the bar fill over half a second and hands over to the finish action. An
// action that throws stops the pass; the page then stays with the error
// screen over it.
class LoadingPage : public platform::Component {
  public:
    static constexpr float kFillSeconds = 0.5f;
    static constexpr const char* kErrorLayout = "StartupError";

    // Path of the bar's fill image below this object.
    std::string loadProgress = "Bar/Fill";

    float currentProgress = 0.f;
    std::vector<std::function<void()>> NeedLoadActions;
    int currentLoadIndex = 0;
    std::function<void()> finishLoadAction;

    void Awake() override;
    void OnDestroy() override;

    void StartLoad();
    void LoadProgress();
    void SetProgress(float progress);
    void RegisterProgress(std::vector<std::function<void()>> actions) {
        NeedLoadActions = std::move(actions);
    }
    void SetFinishCallback(std::function<void()> action) { finishLoadAction = std::move(action); }

    platform::UiImage* Bar() const { return mBar.Get(); }
    // The message of the action that stopped the pass, if one did.
    const std::string& Failure() const { return mFailure; }

    // Opens the error screen over everything with `message`.
    static void ShowStartupError(const std::string& message);

    CL_JSON_FIELDS_FRIEND(LoadingPage, loadProgress)

  private:
    void ShowBar(float value);

    platform::Ref<platform::UiImage> mBar;
    platform::Tween mFill;
    bool mFinished = false;
    std::string mFailure;
};

}  // namespace carline
