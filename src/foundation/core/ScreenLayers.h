#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {
class GameObject;
}

namespace carline {

// The one way the game opens screens and dialogs and shows toasts: a screen
// goes to the bottom layer, a dialog or toast to the top one. Start-up
// installs the game root as the opener and the toast; without an opener
// nothing opens and the caller gets null, as for a missing layout, and
// without a toast the text only goes to the log.
class ScreenLayers {
  public:
    using AddNodeFn = platform::GameObject* (*)(const std::string& name, bool topLayer);

    using ShowToastFn = bool (*)(const std::string& content, const std::vector<std::string>& params);

    static void Install(AddNodeFn addNode);
    static void InstallToast(ShowToastFn showToast);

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

    // A toast on the top layer; `content` may hold {0}, {1}... filled from
    // `params`. False when it was not shown (one came too shortly before).
    static bool ShowToast(const std::string& content, const std::vector<std::string>& params = {});
};

}  // namespace carline
