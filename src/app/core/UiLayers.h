#pragma once

#include <functional>
#include <string>

namespace platform {
class GameObject;
}

namespace carline {

// How code below the game root opens a layout of "Prefabs/UI/" in the
// dialog layer or the screen layer: the game root plugs its own opener in,
// and everyone else asks through here. Without an opener nothing opens.
class UiLayers {
  public:
    using Opener = std::function<platform::GameObject*(const std::string& name, bool topLayer)>;

    static void SetOpener(Opener opener);
    // The opened node, or null when the layout does not exist or no root runs.
    static platform::GameObject* OpenTop(const std::string& name);
    static platform::GameObject* OpenBottom(const std::string& name);

  private:
    static Opener& Slot();
};

}  // namespace carline
