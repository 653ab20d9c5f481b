#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

class Engine;

// Per-scene state that an engine system keeps alongside the objects (the
// physics world, for one). It dies with the scene, after its objects.
class SceneExtension {
  public:
    virtual ~SceneExtension() = default;
};

// One loaded scene: its root objects, the update list of its components and
// the objects waiting to be freed at the end of the frame. The engine keeps
// the active scene plus one scene for objects that survive scene loads.
class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return mName; }
    Engine& GetEngine() const { return mEngine; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return mRoots; }
    // A root by name, or a path whose first part names a root.
    GameObject* Find(std::string_view path) const;
    size_t ObjectCount() const;
    size_t ComponentCount() const { return mLiveComponents; }

    // Deferred: the object (with its subtree) or component is freed at the
    // end of the current frame. Destroying twice is harmless.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // While a build scope is open, components added get Awake/OnEnable only
    // when the outermost scope closes, so a prefab's components can find
    // each other in Awake.
    class BuildScope {
      public:
        explicit BuildScope(Scene& s) : mScene(s) { ++mScene.mBuildDepth; }
        ~BuildScope() { mScene.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& mScene;
    };
    bool IsBuilding() const { return mBuildDepth > 0; }

    // Frame phases, called by the engine.
    void RunStarts();
    void RunUpdates(float dt);
    void RunLateUpdates(float dt);
    void FlushDestroyed();
    // Frees everything now (scene unload), calling OnDisable/OnDestroy.
    void DestroyAllNow();

    template <class T>
    T* Extension() const {
        auto it = mExtensions.find(std::type_index(typeid(T)));
        return it == mExtensions.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& SetExtension(std::unique_ptr<T> ext) {
        T& ref = *ext;
        mExtensions[std::type_index(typeid(T))] = std::move(ext);
        return ref;
    }

    // Used by GameObject.
    void RegisterComponent(Component& c);
    void UnregisterComponent(Component& c);
    void OnComponentAdded(Component& c);
    void ActivateComponent(Component& c);
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    void AddRoot(std::unique_ptr<GameObject> root);
    std::vector<std::unique_ptr<GameObject>>& MutableRoots() { return mRoots; }
    void MoveToScene(GameObject& object, Scene& target);

  private:
    void EndBuild();
    void CallDestroyHooks(GameObject& object);
    void CompactComponents();

    Engine& mEngine;
    std::string mName;
    std::vector<std::unique_ptr<GameObject>> mRoots;
    std::vector<Component*> mComponents;  // update order; null where freed
    size_t mLiveComponents = 0;
    bool mNeedsCompaction = false;
    std::vector<Ref<Component>> mPendingActivation;
    int mBuildDepth = 0;
    std::vector<Ref<GameObject>> mDestroyQueue;
    std::vector<Ref<Component>> mComponentDestroyQueue;
    std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> mExtensions;
};

}  // namespace platform
