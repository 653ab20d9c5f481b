/*
 * Opens the assets, owns the systems, scenes and services, and drives them frame by frame. Tick()
 * is the one path through a frame: clocks, fixed steps, scene passes, clean-up and scene load,
 * then rendering. Run() calls it with measured time until mQuit is set, while RunFrames() and
 * RunSeconds() call it a counted number of times. Tick() walks mOrdered, so a system takes part
 * only once SortSystems() has put it there.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

namespace {

// Answers nothing; stands in when the assets could not be opened.
class NoAssets : public AssetSource {
  public:
    explicit NoAssets(std::string why) : mWhy(std::move(why)) {}
    std::string Describe() const override { return "no assets (" + mWhy + ")"; }
    bool Has(const std::string&) const override { return false; }
    bool Read(const std::string&, std::vector<uint8_t>&, std::string& error, uint64_t) const override {
        error = mWhy;
        return false;
    }

  private:
    std::string mWhy;
};

}  // namespace

Engine::Engine(EngineConfig config) : mConfig(std::move(config)) {
    // An archive wins over a folder when both are set.
    if (!mConfig.assetsArchive.empty()) {
        mConfig.assetsRoot.clear();
        mAssets = AssetReader::OpenArchive(mConfig.assetsArchive, mAssetsProblem);
        // Keeps mAssets non-null after a failure; reads then fail with the stored reason.
        if (!mAssets) mAssets = std::make_shared<AssetReader>(std::make_unique<NoAssets>(mAssetsProblem));
    } else if (!mConfig.assetsRoot.empty()) {
        mAssetsProblem = AssetReader::FolderProblem(mConfig.assetsRoot);
        mAssets = AssetReader::OpenFolder(mConfig.assetsRoot);
    } else {
#ifdef __ANDROID__
        // The files are inside the application package.
        mAssets = AssetReader::OpenPackage("");
#else
        mConfig.assetsRoot = AssetReader::FindFolder();
        mAssets = AssetReader::OpenFolder(mConfig.assetsRoot);
#endif
    }
    mTime.fixedDeltaTime = mConfig.fixedStep;
    mTime.headlessStep = mConfig.fixedStep;
    mTime.targetFrameRate = mConfig.targetFrameRate;
    mResources = std::make_unique<Resources>(*this, mAssets);
    mScenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Scenes first: their components may still call into systems and services.
    mScenes->UnloadAll();
    mScenes.reset();
    // mOrdered holds bare pointers, so it is emptied before the systems go. They are destroyed
    // last to first, while mServices is still filled.
    mOrdered.clear();
    mSystemByType.clear();
    while (!mSystems.empty())
        mSystems.pop_back();
    mServices.clear();
}

void Engine::SortSystems() {
    mOrdered.clear();
    for (auto& s : mSystems)
        mOrdered.push_back(s.get());
    // Lower priority numbers run first, and the stable sort keeps equal ones in the order of
    // mSystems.
    std::stable_sort(mOrdered.begin(), mOrdered.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Priority() < b->Priority(); });
}

void Engine::Tick(std::optional<float> realDelta) {
    // The order of one frame is written down in docs/frame-order.md.
    float real =
        mConfig.headless || !realDelta ? mTime.headlessStep : std::min(*realDelta, mTime.maxDeltaTime);
    mTime.unscaledDeltaTime = real;
    mTime.deltaTime = real * mTime.timeScale;
    mTime.unscaledTime += real;
    mTime.time += mTime.deltaTime;
    ++mTime.frameCount;

    for (auto* s : mOrdered)
        s->BeginFrame(*this);

    // Fixed physics ticks for the scaled time that passed. Headless frames
    // last exactly one tick, so tests see one step per frame.
    mFixedAccumulator += mTime.deltaTime;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small margin
    // keeps rounding from costing a frame its step. At most five steps run, and the time left is
    // then dropped, so one slow frame does not load the next with catching up.
    while (mFixedAccumulator + 1e-6 >= mTime.fixedDeltaTime && steps < 5) {
        mFixedAccumulator -= mTime.fixedDeltaTime;
        for (auto* s : mOrdered)
            s->FixedStep(*this, mTime.fixedDeltaTime);
        ++steps;
    }
    if (steps == 5) mFixedAccumulator = 0.0;

    // Each pass covers every scene before the next begins, so RunStarts has gone through them all
    // before the first RunUpdates.
    mScenes->ForEachScene([&](Scene& s) { s.RunStarts(); });
    mScenes->ForEachScene([&](Scene& s) { s.RunUpdates(mTime.deltaTime); });
    mScenes->ForEachScene([&](Scene& s) { s.RunLateUpdates(mTime.deltaTime); });

    for (auto* s : mOrdered)
        s->AfterUpdate(*this, mTime.deltaTime, mTime.unscaledDeltaTime);

    mScenes->ForEachScene([&](Scene& s) { s.FlushDestroyed(); });
    mScenes->ApplyPendingLoad();

    for (auto* s : mOrdered)
        s->Render(*this);
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !mQuit; ++i)
        Tick();
}

void Engine::RunSeconds(double seconds) {
    // Rounds to the nearest frame, since a quotient of 49.9999 would otherwise lose one.
    int frames = int(seconds / mTime.headlessStep + 0.5);
    RunFrames(std::max(frames, 1));
}

void Engine::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!mQuit) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        Tick(dt);
        if (mConfig.headless) continue;
        // A target of 0 or less counts as 1, because the rate is a divisor below.
        int fps = std::max(mTime.targetFrameRate, 1);
        if (mTime.restingFrameRate > 0) fps = std::min(fps, mTime.restingFrameRate);
        // Off screen only events and timers need the loop.
        if (mBackground) fps = std::min(fps, kBackgroundFrameRate);
        // Counted from the start of the frame, so its work is included: at 50 fps a frame that
        // took 5 ms sleeps for 15, and one that took over 20 ms does not sleep.
        auto frameEnd =
            now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(frameEnd);
    }
}

}  // namespace platform
