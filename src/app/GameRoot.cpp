/*
 * Turns a layout name into an instance in the active scene, looking the prefab up first so that a
 * missing one gives a warning and null.
 */
#include "app/GameRoot.h"

#include "app/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

platform::GameObject* GameRoot::AddTopNode(const std::string& name) {
    auto& engine = GameContext::Engine();
    const std::string path = "Prefabs/UI/" + name;
    if (!engine.GetResources().Resolve(path, {".prefab.json"})) {
        engine.GetLog().Warningf("GameRoot: layout {} does not exist yet (interim)", path);
        return nullptr;
    }
    return engine.GetResources().Instantiate(path, engine.ActiveScene());
}

}  // namespace carline
