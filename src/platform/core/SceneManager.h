#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace platform {

class Engine;

// Scenes by name. A scene is built by a registered builder function or, when
// none is registered, from the scene file "Scenes/" + name in the assets.
// LoadScene takes effect at the end of the frame: the active scene's objects
// are destroyed, except those moved to the survivor scene with
// DontDestroyOnLoad, and the new scene is built.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const;
    void LoadScene(const std::string& name);
    bool IsLoadPending() const { return mPending.has_value(); }

    Scene& Active() { return *mActive; }
    const std::string& ActiveName() const { return mActive->Name(); }
    Scene& Survivors() { return *mSurvivors; }
    // Moves a root object (and its subtree) into the survivor scene.
    void DontDestroyOnLoad(GameObject& root);

    int AddLoadedListener(LoadedListener fn);
    void RemoveLoadedListener(int id);

    // Frame phases, called by the engine for both scenes.
    template <class F>
    void ForEachScene(F&& f) {
        f(*mSurvivors);
        f(*mActive);
    }
    // Applies a pending load; returns true when a scene was loaded.
    bool ApplyPendingLoad();
    // Tears every scene down, for shutdown.
    void UnloadAll();

  private:
    void Build(Scene& scene);

    Engine& mEngine;
    std::unique_ptr<Scene> mSurvivors;
    std::unique_ptr<Scene> mActive;
    std::map<std::string, Builder> mBuilders;
    std::optional<std::string> mPending;
    std::vector<std::pair<int, LoadedListener>> mListeners;
    int mNextListener = 1;
};

}  // namespace platform
