#pragma once

#include <string>

namespace platform {
class GameObject;
}

namespace carline {

// Opens UI layouts. For now dialogs are plain roots of the active scene;
// the layered UI root comes with the application frame.
class GameRoot {
  public:
    // Instantiates "Prefabs/UI/" + name; null (and logged) when no such
    // layout exists yet.
    static platform::GameObject* AddTopNode(const std::string& name);
};

}  // namespace carline
