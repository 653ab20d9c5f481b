/*
 * Keeps a survivor scene and an active scene, and replaces the active one when a load is pending.
 * LoadScene only notes a name; ApplyPendingLoad later tells the systems, destroys the old scene,
 * creates and builds the new one, and calls the listeners last.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"

namespace platform {

SceneManager::SceneManager(Engine& engine)
    : mEngine(engine),
      mSurvivors(std::make_unique<Scene>(engine, "DontDestroyOnLoad")),
      mActive(std::make_unique<Scene>(engine, "")) {}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    mBuilders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) const {
    return mBuilders.count(name) || mEngine.GetResources().Exists("Scenes/" + name);
}

// The name is not checked here, and a second call before the load is applied replaces the first.
void SceneManager::LoadScene(const std::string& name) {
    mPending = name;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // Climbs to the root, so passing a child moves its whole tree.
    GameObject* root = &object;
    while (root->Parent())
        root = root->Parent();
    if (&root->GetScene() == mSurvivors.get()) return;
    std::unique_ptr<GameObject> owned = root->GetScene().TakeRoot(*root);
    if (owned) mSurvivors->AddRoot(std::move(owned));
}

int SceneManager::AddLoadedListener(LoadedListener fn) {
    int id = mNextListener++;
    mListeners.emplace_back(id, std::move(fn));
    return id;
}

void SceneManager::RemoveLoadedListener(int id) {
    std::erase_if(mListeners, [&](auto& p) { return p.first == id; });
}

void SceneManager::Build(Scene& scene) {
    // Holds back Awake and OnEnable until all roots exist, for builder functions and scene files
    // alike.
    Scene::BuildScope scope(scene);
    auto it = mBuilders.find(scene.Name());
    if (it != mBuilders.end()) {
        it->second(scene);
        return;
    }
    auto prefab = mEngine.GetResources().LoadPrefab("Scenes/" + scene.Name());
    if (!prefab) {
        mEngine.GetLog().Errorf("scene: \"{}\" has no builder and no scene file", scene.Name());
        return;
    }
    // A scene file is a prefab whose top-level children become the roots.
    for (auto& node : prefab->root.children)
        mEngine.GetResources().InstantiateNode(*prefab, node, scene, nullptr);
}

bool SceneManager::ApplyPendingLoad() {
    if (!mPending) return false;
    // Taken and cleared first, so a LoadScene call made during this load stays queued for the next
    // one.
    std::string name = std::move(*mPending);
    mPending.reset();
    // Systems are told while the old objects still exist.
    for (auto* sys : mEngine.Systems())
        sys->SceneUnloading(mEngine, *mActive);
    mActive->DestroyAllNow();
    mActive.reset();
    mActive = std::make_unique<Scene>(mEngine, name);
    for (auto* sys : mEngine.Systems())
        sys->SceneCreated(mEngine, *mActive);
    Build(*mActive);
    mEngine.GetLog().Infof("scene: loaded {}", name);
    // Listeners may add or remove listeners; iterate over a copy.
    auto listeners = mListeners;
    for (auto& [id, fn] : listeners)
        fn(*mActive);
    return true;
}

// Empties both scenes but keeps them allocated, so Active() and Survivors() still return valid
// scenes.
void SceneManager::UnloadAll() {
    if (mActive) {
        for (auto* sys : mEngine.Systems())
            sys->SceneUnloading(mEngine, *mActive);
        mActive->DestroyAllNow();
    }
    if (mSurvivors) {
        for (auto* sys : mEngine.Systems())
            sys->SceneUnloading(mEngine, *mSurvivors);
        mSurvivors->DestroyAllNow();
    }
}

}  // namespace platform
