#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Image.h"

namespace platform {

enum class SpriteShape { Soft, Disc, Square, Star, Ring, Puff };

// Procedural white sprites for particles (the colour comes from the
// particle): a soft round glow, a crisp disc, a square for confetti, a
// four-pointed star for glitter, a ring, and a cloudy puff for smoke.
class SpriteImages {
  public:
    static std::shared_ptr<Image> Make(SpriteShape shape, int size = 64);
    // "soft", "disc", "square", "star", "ring", "puff".
    static std::optional<SpriteShape> FromName(std::string_view name);
};

}  // namespace platform
