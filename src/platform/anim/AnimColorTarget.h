#pragma once

#include <glm/vec4.hpp>

namespace platform {

// Receives the colour and alpha channels of animations. A component that
// shows something tinted implements it next to its Component base; the
// animation finds it on the keyed object. Objects without one but with a UI
// graphic (image, text) get the colour on that graphic.
class AnimColorTarget {
  public:
    virtual ~AnimColorTarget() = default;
    virtual glm::vec4 AnimColor() const = 0;  // RGBA, 0..1
    virtual void SetAnimColor(const glm::vec4& rgba) = 0;
};

}  // namespace platform
