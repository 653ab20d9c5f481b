#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Engine;
class GameObject;
class Text;
class UiImage;
}  // namespace platform

namespace carline {

// The development SDK's rewarded video: a full-screen overlay above every
// other canvas with a dark backdrop, a "video" panel with a moving
// placeholder, a countdown and a close button. It runs on unscaled time so
// a paused game does not stop it. Closing reports whether the countdown had
// ended; the object then removes itself.
class DevRewardVideoOverlay : public platform::Component {
  public:
    static constexpr const char* kObjectName = "DevRewardVideo";
    static constexpr const char* kCloseButtonPath = "DevRewardVideo/BtnClose";
    static constexpr int kSortOrder = 30000;

    using ClosedCallback = std::function<void(bool watchedToEnd)>;

    // Builds the overlay as a root of the survivor scene, so a scene change
    // while it plays does not take it away.
    static DevRewardVideoOverlay& Open(platform::Engine& engine, const std::string& placement, float seconds,
                                       ClosedCallback onClosed);

    void Update(float dt) override;

    // The player's close; reports once.
    void Close();
    // Runs the countdown out (automation).
    void Finish();
    // Forgets the callback (the SDK that opened it is going away).
    void Detach() { mOnClosed = nullptr; }

    bool Finished() const { return mElapsed >= mSeconds; }
    float Remaining() const { return mSeconds > mElapsed ? mSeconds - mElapsed : 0.f; }
    const std::string& Placement() const { return mPlacement; }
    std::string CountdownText() const;

  private:
    void Build();
    void Refresh();

    std::string mPlacement;
    float mSeconds = 5.f;
    float mElapsed = 0.f;
    bool mClosed = false;
    ClosedCallback mOnClosed;
    platform::Ref<platform::Text> mCountdown;
    platform::Ref<platform::Text> mHint;
    platform::Ref<platform::UiImage> mProgress;
    platform::Ref<platform::UiImage> mCloseBackground;
    std::vector<platform::Ref<platform::GameObject>> mDots;
};

}  // namespace carline
