#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace carline {

// A sound a layout can play (for instance from a button's event). Plays at
// most once a second of the game's own clock across all of these
// components, so a row of them firing together sounds once.
class AudioPlayComponent : public platform::Component {
  public:
    void PlayAudio(const std::string& soundName);

    static void ResetForTests() { sLastPlay.reset(); }

  private:
    static inline std::optional<double> sLastPlay;
};

}  // namespace carline
