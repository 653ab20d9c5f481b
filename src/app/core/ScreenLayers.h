#pragma once

#include <string>

#include "platform/core/GameObject.h"

namespace platform {
class GameObject;
}

namespace carline {

// Opens screens and dialogs for the areas below the game root: a screen goes
// to the bottom layer, a dialog or toast to the top one. Start-up installs
// the game root as the opener; without one nothing opens and the caller gets
// null, as for a missing layout.
class ScreenLayers {
  public:
    using AddNodeFn = platform::GameObject* (*)(const std::string& name, bool topLayer);

    static void Install(AddNodeFn addNode);

    // Opens "Prefabs/UI/" + name as the last child of a layer; null when it
    // cannot be opened.
    static platform::GameObject* AddBottomNode(const std::string& name);
    static platform::GameObject* AddTopNode(const std::string& name);

    // The T component of the opened node, or null.
    template <class T>
    static T* AddTopNodeWithComponent(const std::string& name) {
        platform::GameObject* node = AddTopNode(name);
        return node ? node->template GetComponent<T>() : nullptr;
    }
};

}  // namespace carline
