#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "foundation/core/ComponentSingleton.h"
#include "foundation/core/GameContext.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace carline {

// Base of managers that are scene components: the instance lives on a root
// object named after T (e.g. "EffectManager") that survives scene loads.
// Instance() finds that object (or makes it) and adds a T when no live one
// exists (Init() is the caller's, as for every manager); Remove() destroys
// the object, and the next Instance() makes a new one. The held instance is
// a weak Ref, so it never outlives its engine.
template <class T>
class SingleManager : public platform::Component, public ComponentSingleton<T> {
  public:
    static constexpr const char* ROOT_NAME_DEFAULT = "ROOT_MANAGER";

    static T& Instance() {
        if (T* live = ComponentSingleton<T>::TryInstance(); live && !live->IsDestroyed()) return *live;
        platform::GameObject& holder = root();
        T* component = holder.GetComponent<T>();
        if (!component) component = &holder.AddComponent<T>();
        ComponentSingleton<T>::ResetInstance();
        ComponentSingleton<T>::Claim(*component);
        return *component;
    }
    static T* TryInstance() {
        T* live = ComponentSingleton<T>::TryInstance();
        return live && !live->IsDestroyed() ? live : nullptr;
    }

    // T's class name without its namespace.
    static std::string RootName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
        return name.empty() ? ROOT_NAME_DEFAULT : name;
    }

    // The root object named after T, in the survivor scene or the active
    // one; made in the survivor scene when there is none.
    static platform::GameObject& root() {
        platform::Engine& engine = GameContext::Engine();
        const std::string name = RootName();
        platform::SceneManager& scenes = engine.Scenes();
        for (platform::Scene* scene : {&scenes.Survivors(), &scenes.Active()}) {
            for (const auto& object : scene->Roots())
                if (object->Name() == name && !object->IsDestroyed()) return *object;
        }
        platform::GameObject& made = scenes.Active().CreateObject(name);
        scenes.DontDestroyOnLoad(made);
        return made;
    }

    virtual void Init() {}
    virtual void OnRemove() {}

    void Remove() {
        ComponentSingleton<T>::Release(static_cast<T&>(*this));
        OnRemove();
        GetScene().Destroy(GetGameObject());
    }
};

}  // namespace carline
