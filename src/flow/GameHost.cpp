/*
 * Builds a running game out of the command line, drives it and takes it down. Start creates the
 * engine, registers the platform's components, adds the services that later steps draw on, then
 * the frame systems and, unless headless, the window and renderer; the engine becomes the game's
 * shared one only at the very end. A step that cannot go on fills in error and returns false,
 * leaving what was built to the destructor. RunLoop needs a Start that returned true, and the
 * screenshot it may take comes after the last frame.
 */
#include "flow/GameHost.h"
#include "level_ui/AnalyticsConsentDialog.h"

#include "foundation/clock/DateTimeEx.h"
#include "foundation/core/GameContext.h"
#include "foundation/save/PrefKeys.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTicker.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Haptics.h"
#include "platform/device/Random.h"
#include "platform/device/WallClock.h"
#include "platform/device/WebBrowser.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/SafeAreaInsets.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiOverlay.h"
#include "platform/ui/UiSystem.h"
#include "services/AnalyticsConsent.h"
#include "services/DeviceSdk.h"

namespace carline {

using namespace platform;

GameHost::GameHost(CommandLine options) : mOptions(std::move(options)) {}

GameHost::~GameHost() {
    // Scene objects may reach the game's services while they are destroyed,
    // so the scenes go while the engine is still the game's.
    if (mEngine) mEngine->Scenes().UnloadAll();
    // Clears the shared pointer only if it still points at this engine, so a host started in the
    // meantime keeps its own.
    if (GameContext::TryEngine() == mEngine.get()) GameContext::Set(nullptr);
    mEngine.reset();
}

bool GameHost::Start(std::string& error) {
    mPaths = DataPaths::Resolve(mOptions.dataDir ? std::optional<std::filesystem::path>(*mOptions.dataDir)
                                                 : std::nullopt);
    EngineConfig cfg;
    cfg.headless = mOptions.headless;
    if (mOptions.assetsDir) cfg.assetsRoot = *mOptions.assetsDir;
    if (mOptions.assetsArchive) cfg.assetsArchive = *mOptions.assetsArchive;
    cfg.dataDir = mPaths.Folder();
    // A missing seed also leaves 0 here, so seedGiven is what tells it from a seed of 0 asked for
    // on purpose.
    cfg.seed = mOptions.seed.value_or(0);
    cfg.seedGiven = mOptions.seed.has_value();
    mEngine = std::make_unique<Engine>(cfg);
    Engine& engine = *mEngine;
    Log& log = engine.GetLog();
    if (mPaths.IsUsable()) {
        if (!log.AttachFile(mPaths.LogFile()))
            log.Warningf("start-up: cannot write the log file {}", mPaths.LogFile().string());
    } else {
        log.Warningf("start-up: data folder unusable: {}", mPaths.Problem());
    }
    log.Infof("start-up: carline {} starting ({}), assets from {}", CARLINE_VERSION,
              cfg.headless ? "headless" : "window", engine.Assets().Describe());
    // Checked after the log is attached and the start line written, so a failed start still leaves
    // a trace of where the assets were looked for.
    if (!engine.AssetsProblem().empty()) {
        error = engine.AssetsProblem();
        return false;
    }

    ComponentRegistry& registry = engine.Components();
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterAnimComponents(registry);

    // Services.
    PreferenceStore* prefs = nullptr;
    // A content check plays nothing and must leave the player's store alone.
    // Otherwise the store is opened even when the folder looked unusable, so
    // that it reports why nothing can be saved and the player is told.
    if (mOptions.validateContent)
        prefs = &engine.SetService(PreferenceStore::OpenInMemory(log));
    else
        prefs = &engine.SetService(
            PreferenceStore::Open(mPaths.PreferencesFile(), log,
                                  {.readOnly = mOptions.saveReadOnly, .freeBytes = mOptions.saveSpace}));
    // With a seed the random sequence can be repeated from run to run; without one Random picks
    // its own start.
    engine.SetService(cfg.seedGiven ? std::make_unique<Random>(cfg.seed) : std::make_unique<Random>());
    WallClock& clock = engine.SetService(std::make_unique<WallClock>());
    if (mOptions.clock) {
        const std::optional<LocalTime> start = DateTimeEx::Parse(*mOptions.clock);
        // Text that does not parse and a time the clock refuses are treated alike: the start fails
        // rather than going on with the real time.
        if (!start || !DateTimeEx::MoveClockTo(clock, *start)) {
            error = "--clock: cannot set the clock to \"" + *mOptions.clock + "\"";
            return false;
        }
        // Read back from the clock, turned into a stamp and again into a date, so the log shows
        // the time the game will work with, not the text that was typed.
        const int64_t stamp = DateTimeEx::ToTimeStamp(clock.Now());
        log.Infof("clock: wall clock set to {} (stamp {})",
                  DateTimeEx::Format(DateTimeEx::FromTimeStamp(stamp)), stamp);
    }
    engine.SetService(std::make_unique<DeviceInfo>(*prefs, log));
    engine.SetService(
        std::make_unique<Haptics>(log, cfg.headless ? Haptics::Mode::LogOnly : Haptics::Mode::Device));
    // Headless runs (tests, automation) have no desktop to show a page on.
    if (!cfg.headless) engine.SetService(std::make_unique<WebBrowser>(log));
    AudioSystem& audio = engine.SetService(std::make_unique<AudioSystem>(engine.SharedAssets(), log));
    audio.Init(cfg.headless);

    // --quality is the player's choice from now on; "auto" hands it back to the device.
    if (mOptions.quality == "auto")
        prefs->DeleteKey(PrefKeys::kGraphicsQuality);
    else if (mOptions.quality)
        prefs->SetString(PrefKeys::kGraphicsQuality, *mOptions.quality);
    // --analytics answers the first-start question as the player would, so a
    // picture of a fresh install shows the game, not the question.
    if (mOptions.analytics)
        prefs->SetInt(PrefKeys::kAnalyticsConsent,
                      *mOptions.analytics ? AnalyticsConsent::kAllowed : AnalyticsConsent::kDenied);

    // Frame systems.
    engine.AddSystem<Input>(engine);
    UiSystem& ui = engine.AddSystem<UiSystem>(engine);
    engine.AddSystem<PhysicsSystem>();
    TweenSystem::Ensure(engine);
    engine.AddSystem<AudioTicker>(audio);

    Screen& screen = engine.GetScreen();
    if (cfg.headless) {
        screen.width = mOptions.screenWidth;
        screen.height = mOptions.screenHeight;
    } else {
        // The picture quality: the player's choice, else what suits the
        // device (known once a context shows it).
        std::optional<RenderQuality> quality =
            ParseQuality(mOptions.quality ? *mOptions.quality : prefs->GetString(PrefKeys::kGraphicsQuality));
        const char* from = mOptions.quality ? "command line" : "setting";
        WindowConfig wc;
        wc.width = mOptions.windowWidth;
        wc.height = mOptions.windowHeight;
        // The window wants a sample count before its graphics capabilities are known. Without a
        // chosen quality the High profile's count is the starting value, and chooseSamples below
        // picks one from the real capabilities.
        wc.msaaSamples = ProfileOf(quality.value_or(RenderQuality::High)).msaaSamples;
        if (!quality)
            wc.chooseSamples = [](const GraphicsCaps& caps) {
                return ProfileOf(DefaultQuality(caps)).msaaSamples;
            };
        Window& window = engine.AddSystem<Window>(engine, wc);
        if (!window.IsOpen()) {
            error = "cannot open a window: " + window.Error() +
                    "\nwithout a display, run under xvfb-run -a, or use --headless";
            return false;
        }
        // Only now can the device be asked, since the capabilities come from the open window. The
        // same DefaultQuality is used as in chooseSamples, so the sample count and the render
        // settings follow one rule.
        if (!quality) {
            from = "device";
            quality = DefaultQuality(window.Caps());
        }
        RenderSystem& render = engine.AddSystem<RenderSystem>(engine);
        ApplyQuality(*quality, render.Settings());
        log.Infof("render: picture quality {} ({})", QualityName(*quality), from);
        AttachUiOverlay(engine, ui);
        mHasWindow = true;
    }
    if (mOptions.safeArea) {
        // Runs after the headless size has been set or the window opened, since it works on the
        // same screen.
        std::string problem = ParseSafeArea(*mOptions.safeArea, screen);
        if (!problem.empty()) {
            error = "--safe-area: " + problem;
            return false;
        }
    }
    // The device SDK; start-up initialises it (DeviceSdk::InitializeAll).
    DeviceSdk::Install(engine, DeviceSdk::MakePlatformBridge(engine, mOptions.sdkVideo));
    // Scripts answer the analytics question through their own command.
    AnalyticsConsentDialog::SetAskOnStart(!mOptions.automation);
    // Set last, so a start that failed earlier does not leave the game pointing at a half-built
    // engine.
    GameContext::Set(&engine);
    return true;
}

int GameHost::RunLoop() {
    Engine& engine = *mEngine;
    if (mOptions.frames) {
        // Each tick advances the game by a fixed 1/60 second however long it really takes: 120
        // frames are two seconds of game time. A quit request ends the loop early.
        for (int i = 0; i < *mOptions.frames && !engine.QuitRequested(); ++i)
            engine.Tick(1.f / 60.f);
    } else {
        engine.Run();
    }
    if (mOptions.screenshot) {
        auto* render = engine.GetSystem<RenderSystem>();
        // Stays as it is when there is no renderer, because the condition below then skips the
        // Screenshot call that could replace it.
        std::string why = "no renderer (headless)";
        if (!render || !render->Screenshot(*mOptions.screenshot, &why)) {
            engine.GetLog().Errorf("render: cannot write the screenshot {}: {}", *mOptions.screenshot, why);
            // A run that cannot deliver the screenshot it was asked for returns 1 even though the
            // frames themselves ran.
            return 1;
        }
        engine.GetLog().Infof("render: screenshot written to {}", *mOptions.screenshot);
    }
    return 0;
}

}  // namespace carline
