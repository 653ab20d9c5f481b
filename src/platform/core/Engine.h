#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/FrameTime.h"
#include "platform/core/LayerRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Signal.h"

namespace platform {

struct EngineConfig {
    bool headless = true;
    // Where packaged files come from: an archive when one is named (and then
    // nothing else), else the assets folder; an empty folder means the one
    // found next to the binary or in the source tree.
    std::filesystem::path assetsArchive;
    std::filesystem::path assetsRoot;
    std::filesystem::path dataDir;  // empty: no persistent data (tests)
    uint64_t seed = 0;
    bool seedGiven = false;
    float fixedStep = 1.f / 60.f;
    int targetFrameRate = 60;
};

// One running instance of the engine: the frame loop and everything that
// belongs to it (log, frame clock, scenes, resources, component registry,
// physics layers, systems and services). Nothing in the engine layer is
// global, so tests create as many engines as they like, one after another.
class Engine {
  public:
    // How often the windowed loop runs while the app is in the background.
    static constexpr int kBackgroundFrameRate = 10;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& Config() const { return mConfig; }
    bool Headless() const { return mConfig.headless; }
    Log& GetLog() { return mLog; }
    FrameTime& Time() { return mTime; }
    const FrameTime& Time() const { return mTime; }
    SceneManager& Scenes() { return *mScenes; }
    Scene& ActiveScene() { return mScenes->Active(); }
    Resources& GetResources() { return *mResources; }
    const AssetReader& Assets() const { return *mAssets; }
    const std::shared_ptr<const AssetReader>& SharedAssets() const { return mAssets; }
    // Why the assets could not be opened (an archive that is missing or
    // broken, a named folder that is missing or empty); empty when they
    // could. The engine then runs with no files.
    const std::string& AssetsProblem() const { return mAssetsProblem; }
    ComponentRegistry& Components() { return mComponents; }
    LayerRegistry& Layers() { return mLayers; }
    // The screen (window or headless surface); the window system keeps it current.
    Screen& GetScreen() { return mScreen; }

    // Systems take part in the frame loop; services are plain owned objects
    // (preference store, random numbers, clock) found by type.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto sys = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sys;
        mSystemByType[std::type_index(typeid(T))] = sys.get();
        mSystems.push_back(std::move(sys));
        SortSystems();
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = mSystemByType.find(std::type_index(typeid(T)));
        return it == mSystemByType.end() ? nullptr : static_cast<T*>(it->second);
    }
    const std::vector<EngineSystem*>& Systems() const { return mOrdered; }

    template <class T>
    T& SetService(std::unique_ptr<T> service) {
        T& ref = *service;
        mServices[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(service));
        return ref;
    }
    template <class T>
    T* GetService() const {
        auto it = mServices.find(std::type_index(typeid(T)));
        return it == mServices.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Runs one frame; `realDelta` is the measured frame time (ignored when
    // headless, where every frame lasts the fixed step).
    void Tick(std::optional<float> realDelta = std::nullopt);
    void RunFrames(int frames);
    void RunSeconds(double seconds);
    // The windowed main loop: ticks with frame pacing until a quit request.
    void Run();
    void RequestQuit() { mQuit = true; }
    bool QuitRequested() const { return mQuit; }
    // Between will-enter-background and did-enter-foreground: the window's
    // surface may be gone, so nothing is drawn and the loop idles.
    bool InBackground() const { return mBackground; }
    void SetInBackground(bool background) { mBackground = background; }

    // Convenience: deferred destruction in the object's own scene.
    static void Destroy(GameObject& object) { object.GetScene().Destroy(object); }
    static void Destroy(Component& component) { component.GetScene().Destroy(component); }

    // Application events, raised by the window/input system.
    Signal<int, int> onResize;
    Signal<bool> onFocusChanged;  // true when focus came back
    Signal<> onWillEnterBackground;
    Signal<> onDidEnterForeground;
    Signal<> onQuitRequested;
    // The system will end the process: the last moment to save.
    Signal<> onTerminating;
    // The system runs short of memory: drop what can be made again.
    Signal<> onLowMemory;
    // The window's picture was lost (uncovered, restored) and must be drawn again.
    Signal<> onExposed;
    // The system replaced the GL context (every GL object is gone).
    Signal<> onGraphicsReset;

  private:
    void SortSystems();

    EngineConfig mConfig;
    Log mLog;
    FrameTime mTime;
    ComponentRegistry mComponents;
    LayerRegistry mLayers;
    Screen mScreen;
    std::shared_ptr<const AssetReader> mAssets;
    std::string mAssetsProblem;
    std::unique_ptr<Resources> mResources;
    std::unique_ptr<SceneManager> mScenes;
    std::vector<std::unique_ptr<EngineSystem>> mSystems;
    std::vector<EngineSystem*> mOrdered;
    std::unordered_map<std::type_index, EngineSystem*> mSystemByType;
    std::unordered_map<std::type_index, std::shared_ptr<void>> mServices;
    bool mQuit = false;
    bool mBackground = false;
    double mFixedAccumulator = 0.0;
};

}  // namespace platform
