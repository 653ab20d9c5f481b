#include "flow/AppLifecycle.h"

#include "flow/BackKey.h"
#include "flow/GameFlowManager.h"
#include "flow/GameRoot.h"
#include "flow/LoadingPage.h"
#include "foundation/save/StorageManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenshotManager.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace carline {

namespace {

constexpr const char* kPauseDialog = "PauseDialog";

bool InLevel(platform::Engine& engine) {
    return engine.Scenes().ActiveName() == GameRoot::Scene_Game && LevelManager::Instance().Map() != nullptr;
}

// The pause dialog is a later layout; until it ships the level pauses without it.
bool HasPauseDialog(platform::Engine& engine) {
    std::string path(GameRoot::kUiPrefix);
    path += kPauseDialog;
    return engine.GetResources().Exists(path);
}

}  // namespace

AppLifecycle::AppLifecycle(platform::Engine& engine) : mEngine(engine) {
    mBackgroundId = engine.onWillEnterBackground.Connect([this] { OnWillEnterBackground(); });
    mFocusId = engine.onFocusChanged.Connect([this](bool focused) { OnFocusChanged(focused); });
    mForegroundId = engine.onDidEnterForeground.Connect([this] { OnDidEnterForeground(); });
    mTerminatingId = engine.onTerminating.Connect([this] { OnTerminating(); });
    mLowMemoryId = engine.onLowMemory.Connect([this] { OnLowMemory(); });
    // The window's close button ends the loop; the records go out first.
    mQuitId = engine.onQuitRequested.Connect([this] {
        SaveAllRecords();
        ++mSaves;
    });
    if (auto* input = engine.GetSystem<platform::Input>())
        mBackId = input->onBack.Connect([this] { OnBack(); });
}

AppLifecycle::~AppLifecycle() {
    mEngine.onWillEnterBackground.Disconnect(mBackgroundId);
    mEngine.onFocusChanged.Disconnect(mFocusId);
    mEngine.onDidEnterForeground.Disconnect(mForegroundId);
    mEngine.onTerminating.Disconnect(mTerminatingId);
    mEngine.onLowMemory.Disconnect(mLowMemoryId);
    mEngine.onQuitRequested.Disconnect(mQuitId);
    if (auto* input = mEngine.GetSystem<platform::Input>()) input->onBack.Disconnect(mBackId);
}

void AppLifecycle::SaveAllRecords() {
    // Records are written whole on every change; this is the last chance
    // before the system may end the process without a word.
    StorageManager::Instance().SaveAll();
}

void AppLifecycle::OnWillEnterBackground() {
    PauseLevel();
    if (auto* audio = mEngine.GetService<platform::AudioSystem>()) audio->SetSuspended(true);
    SaveAllRecords();
    ++mSaves;
    mEngine.GetLog().Info("lifecycle: entering the background, records saved");
}

void AppLifecycle::OnFocusChanged(bool focused) {
    if (focused)
        OnDidEnterForeground();
    else
        PauseLevel();
}

void AppLifecycle::OnDidEnterForeground() {
    if (auto* audio = mEngine.GetService<platform::AudioSystem>()) audio->SetSuspended(false);
    if (!mPausedWithoutDialog) return;
    mPausedWithoutDialog = false;
    GameGlobal::GamePause = false;
    mEngine.GetLog().Info("lifecycle: level resumed");
}

void AppLifecycle::PauseLevel() {
    // A won level has nothing left to pause, and the pause dialog's retry
    // over the victory dialog would undo the win on screen.
    if (!InLevel(mEngine) || LevelManager::Instance().IsVictory()) return;
    if (platform::GameObject* top = GameRoot::TopDialog(); top && top->Name() == kPauseDialog) return;
    if (HasPauseDialog(mEngine)) {
        if (GameFlowManager::ShowPause()) {
            GameGlobal::GamePause = true;
            return;
        }
    }
    if (GameGlobal::GamePause) return;
    // Without a pause dialog nothing could lift the pause, so it ends when
    // the player returns.
    GameGlobal::GamePause = true;
    mPausedWithoutDialog = true;
    mEngine.GetLog().Info("lifecycle: level paused (no pause dialog)");
}

void AppLifecycle::OnTerminating() {
    SaveAllRecords();
    ++mSaves;
    mEngine.GetLog().Info("lifecycle: the system ends the game, records saved");
}

void AppLifecycle::OnLowMemory() {
    // Only what is made again on demand: map pictures are redrawn by the
    // level browser, resources reread, text blocks re-rendered.
    auto& pictures = ScreenshotManager::Instance();
    const size_t dropped = pictures.CacheSize();
    pictures.mCacheLevelSprites.clear();
    mEngine.GetResources().ClearCache();
    if (auto* ui = mEngine.GetSystem<platform::UiSystem>()) ui->Fonts().DropCache();
    mEngine.GetLog().Infof("lifecycle: low memory, {} map pictures and the resource caches dropped", dropped);
}

void AppLifecycle::OnBack() {
    const BackKey::Outcome outcome = BackKey::Press(mEngine);
    mEngine.GetLog().Infof("lifecycle: back key {}", BackKey::Name(outcome));
}

}  // namespace carline
