#include "flow/GlobalManager.h"

#include <algorithm>

#include "economy/chests/LevelChestHelper.h"
#include "economy/chests/StarChestHelper.h"
#include "economy/energy/EnergyHelper.h"
#include "economy/items/FunctionHelper.h"
#include "economy/items/PlayerHelper.h"
#include "flow/GameRoot.h"
#include "foundation/core/FrameUpdates.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameEvent.h"
#include "foundation/core/GameServices.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/save/StoragePlayer.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelHud.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/AdManager.h"
#include "services/AdvertisingProxy.h"
#include "services/ZoLogEvent.h"

namespace carline {

namespace {

platform::GameObject& TopOf(platform::GameObject& object) {
    platform::GameObject* top = &object;
    while (top->Parent())
        top = top->Parent();
    return *top;
}

platform::GameObject* FindRoot(platform::Scene& scene, const char* name) {
    for (const auto& root : scene.Roots())
        if (!root->IsDestroyed() && root->Name() == name) return root.get();
    return nullptr;
}

// The fuel offer belongs to the level's HUD, not to the dialog layer. While
// the finger that ran dry is still down the level goes on, so its release is
// heard and held back for the offer to start or drop.
bool FuelOfferCovers() {
    const LevelHud* hud = LevelHud::Current();
    if (!hud || !hud->IsShowBuyGasDialog()) return false;
    return !InputManager::Instance().SelectCar();
}

}  // namespace

GlobalManager::GlobalManager() = default;
GlobalManager::~GlobalManager() = default;

GlobalManager& GlobalManager::Instance() {
    if (GlobalManager* live = TryInstance()) return *live;
    platform::GameObject& root = Root();
    GlobalManager* manager = root.GetComponent<GlobalManager>();
    if (!manager) manager = &root.AddComponent<GlobalManager>();
    // Set here as well as in Awake: inside a scene build Awake comes later.
    Claim(*manager);
    platform::SceneManager& scenes = GameContext::Engine().Scenes();
    if (&root.GetScene() != &scenes.Survivors()) scenes.DontDestroyOnLoad(TopOf(root));
    return *manager;
}

platform::GameObject& GlobalManager::Root() {
    platform::SceneManager& scenes = GameContext::Engine().Scenes();
    if (platform::GameObject* found = FindRoot(scenes.Survivors(), kRootName)) return *found;
    if (platform::GameObject* found = scenes.Active().Find(kRootName); found && !found->IsDestroyed())
        return *found;
    return scenes.Survivors().CreateObject(kRootName);
}

void GlobalManager::ResetInstance() {
    GlobalManager* live = TryInstance();
    ComponentSingleton::ResetInstance();
    if (!live) return;
    // Let go of the sub-managers now; the object itself goes at the end of the frame.
    live->StarChest.reset();
    live->LevelChest.reset();
    live->Energy.reset();
    live->FunctionUnlock.reset();
    live->Player.reset();
    live->onUpdate.clear();
    live->GetScene().Destroy(live->GetGameObject());
}

void GlobalManager::Awake() {
    GlobalManager* live = TryInstance();
    if (live && live != this) {
        // One manager per process: a later one removes itself.
        GetScene().Destroy(GetGameObject());
        return;
    }
    Claim(*this);
    platform::SceneManager& scenes = GetEngine().Scenes();
    if (&GetScene() != &scenes.Survivors()) scenes.DontDestroyOnLoad(TopOf(GetGameObject()));
}

void GlobalManager::OnDestroy() {
    Release(*this);
}

void GlobalManager::Init() {
    if (mInitialised) return;
    mInitialised = true;
    AdManager::Instance().TrackRewardAdCallback = [](const AdManager::AdImpressionData& impression) {
        ZoLogEvent::TrackRewardAdsSuccess(impression, CurrentPlacement());
    };
    Player = std::make_unique<PlayerHelper>();
    // The watched-video tally is a daily one.
    GameEvent::Instance().AddEvent(GameEventName::RefreshNewDay, *this,
                                   [] { PlayerHelper::ClearWatchAdsBuyGoldCount(); });
    FunctionUnlock = std::make_unique<FunctionHelper>();
    Energy = std::make_unique<EnergyHelper>();
    Energy->RegisterEnergyCountChangeCallback(
        [] { GameEvent::Instance().NotifyEvent(GameEventName::RefreshEnergy); });
    LevelChest = std::make_unique<LevelChestHelper>();
    LevelChest->RegisterChestChange(
        [] { GameEvent::Instance().NotifyEvent(GameEventName::RefreshLevelChest); });
    StarChest = std::make_unique<StarChestHelper>();
    StarChest->RegisterChestChange(
        [] { GameEvent::Instance().NotifyEvent(GameEventName::RefreshStarChest); });
    PlayerHelper::ObtainInitialResources();
}

int GlobalManager::RegisterUpdate(UpdateCallback updateCallback) {
    const int id = mNextUpdateId++;
    onUpdate.emplace_back(id, std::move(updateCallback));
    return id;
}

void GlobalManager::RemoveUpdateEvent(int id) {
    std::erase_if(onUpdate, [id](const auto& entry) { return entry.first == id; });
}

void GlobalManager::Update(float /*dt*/) {
    // First in the frame, so no car drives a frame under a video or a dialog.
    platform::Engine& engine = GetEngine();
    mCoverPause.Tick(
        AdvertisingProxy::IsShowingRewardAd(engine) || GameRoot::TopDialog() != nullptr || FuelOfferCovers(),
        engine.Scenes().ActiveName() == GameRoot::Scene_Game && LevelManager::Instance().Map());
    if (onUpdate.empty()) return;
    std::vector<int> ids;
    ids.reserve(onUpdate.size());
    for (const auto& entry : onUpdate)
        ids.push_back(entry.first);
    const platform::Ref<GlobalManager> self(this);
    for (int id : ids) {
        if (!self.Get() || TryInstance() != this) return;
        // Skip one that an earlier callback removed this frame.
        auto it =
            std::find_if(onUpdate.begin(), onUpdate.end(), [id](const auto& e) { return e.first == id; });
        if (it == onUpdate.end()) continue;
        const UpdateCallback callback = it->second;
        if (callback) callback();
    }
}

std::string GlobalManager::UIPlacement() const {
    return CurrentPlacement();
}

std::string GlobalManager::CurrentPlacement() {
    platform::Engine* engine = GameContext::TryEngine();
    return engine ? engine->Scenes().ActiveName() : std::string();
}

bool GlobalManager::IsHaveRewardVideo() const {
    return AdManager::Instance().bRewardedVideoOk();
}

void GlobalManager::ShowRewardVideo(const std::string& placement, std::function<void()> successCallback,
                                    std::function<void()> failCallback) {
    ++mRewardVideoRequests;
    mLastPlacement = placement;
    ZoLogEvent::TrackRewardAdsClick(placement, UIPlacement());
    AdManager& ads = AdManager::Instance();
    if (!ads.bRewardedVideoOk()) {
        if (failCallback) failCallback();
        ScreenLayers::ShowToast(kAdsLoadingTip);
        return;
    }
    // The close may come after this manager (or its scene) is gone; it needs neither.
    ads.ShowRewardedVideo(
        [placement, success = std::move(successCallback),
         fail = std::move(failCallback)](const std::string& result) {
            ZoLogEvent::TrackRewardAdsReturn(placement, CurrentPlacement());
            if (AdManager::IsSuccess(result)) {
                // Every video watched to the end counts, whatever it rewards;
                // the count and the reward land in one commit.
                platform::PreferenceStore::Transaction together(GameServices::Prefs());
                PlayerHelper::AddWatchAdsBuyGoldCount();
                if (success) success();
            } else if (fail) {
                fail();
            }
        },
        placement);
}

}  // namespace carline
