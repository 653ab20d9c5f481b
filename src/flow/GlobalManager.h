#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "flow/CoverPause.h"
#include "foundation/core/ComponentSingleton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/RewardVideoRoad.h"

namespace platform {
class GameObject;
}

namespace carline {

class EnergyHelper;
class FunctionHelper;
class LevelChestHelper;
class PlayerHelper;
class StarChestHelper;

// The long-lived facade of the meta game, on the object "Global" that
// survives scene loads. It owns the helpers of the player's progress, the
// feature unlocks, energy and the two progress chests, and turns
// their change notices into bus events, is the one road to a rewarded video
// (analytics, the "Ads Loading." toast, the success/failure split and the
// daily count of watched videos), and ticks the process-wide managers that
// are not components (the clock) once per frame.
class GlobalManager : public platform::Component,
                      public ComponentSingleton<GlobalManager>,
                      public RewardVideoRoad {
  public:
    static constexpr const char* kRootName = "Global";
    static constexpr const char* kAdsLoadingTip = "Ads Loading.";

    using UpdateCallback = std::function<void()>;

    GlobalManager();
    ~GlobalManager() override;

    // The live manager; made on Root() when none is alive. Needs a running engine.
    static GlobalManager& Instance();
    // TryInstance() and HasInstance() never create one.
    // The object named "Global" (in either scene), else a new one.
    static platform::GameObject& Root();
    // Drops the manager and its object, so the next use starts fresh.
    static void ResetInstance();

    // Creates the sub-managers, in order. Runs once; a second call is ignored.
    void Init();

    // Per-frame callbacks, in the order added. The handle removes one; a
    // callback may add or remove callbacks, which takes effect next frame.
    int RegisterUpdate(UpdateCallback updateCallback);
    void RemoveUpdateEvent(int id);

    // The name of the active scene ("Home" or "Game"): where the player is, for analytics.
    std::string UIPlacement() const;
    bool IsHaveRewardVideo() const override;
    // Plays a rewarded video for `placement`. success runs only when the
    // video reports it was watched to the end; fail runs otherwise, and at
    // once when no video is ready. Neither grants anything here.
    void ShowRewardVideo(const std::string& placement, std::function<void()> successCallback,
                         std::function<void()> failCallback) override;

    std::unique_ptr<PlayerHelper> Player;
    std::unique_ptr<FunctionHelper> FunctionUnlock;
    std::unique_ptr<EnergyHelper> Energy;
    std::unique_ptr<LevelChestHelper> LevelChest;
    std::unique_ptr<StarChestHelper> StarChest;

    // What the game asked for, for automation and tests.
    int mRewardVideoRequests = 0;
    std::string mLastPlacement;

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    static std::string CurrentPlacement();

    bool mInitialised = false;
    CoverPause mCoverPause;
    std::vector<std::pair<int, UpdateCallback>> onUpdate;
    int mNextUpdateId = 1;
};

}  // namespace carline
