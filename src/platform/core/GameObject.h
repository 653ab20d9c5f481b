#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

// A node of the scene tree: a name, an own active flag, a parent and ordered
// children, a transform, a physics layer and the components attached to it.
// Children are owned by their parent and root objects by their scene, so
// destroying an object frees its whole subtree. Destruction is deferred to
// the end of the frame; Ref<GameObject> tells whether it is still there.
class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    Scene& GetScene() const { return *mScene; }
    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }

    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }
    void SetLayerRecursive(int layer);

    GameObject* Parent() const { return mParent; }
    // Re-parents keeping the local transform (worldPositionStays=false) or
    // the world transform (true). A null parent makes it a root of its scene.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    size_t ChildCount() const { return mChildren.size(); }
    GameObject* Child(size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return mChildren; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Direct child by name.
    GameObject* FindChild(std::string_view name) const;
    // Descendant by a slash-separated path of names, as "Top/Panel/Button".
    GameObject* Find(std::string_view path) const;
    // First descendant (depth first, self excluded) with this name.
    GameObject* FindDeep(std::string_view name) const;
    std::string Path() const;  // names from the root, slash separated
    bool IsDescendantOf(const GameObject& other) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Adds an already constructed component (the prefab loader's path).
    Component& AddComponentInstance(std::unique_ptr<Component> component, std::string typeName = {});

    template <class T>
    T* GetComponent() const {
        for (auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : mChildren)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        for (auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        for (auto& child : mChildren)
            child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->mParent)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

    bool IsDestroyed() const { return mDestroyRequested; }

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    std::unique_ptr<GameObject> DetachFromParent();

    Scene* mScene;
    std::string mName;
    Transform mTransform;
    GameObject* mParent = nullptr;
    std::vector<std::unique_ptr<GameObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mDestroyRequested = false;
};

}  // namespace platform
