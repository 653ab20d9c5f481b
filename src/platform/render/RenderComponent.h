#pragma once

#include "platform/core/Component.h"

namespace platform {

enum class RenderKind { Mesh, Line, Particles, Camera, Light };

// Base of the components the render system gathers from a scene; the kind
// lets it sort them with one cast per component.
class RenderComponent : public Component {
  public:
    virtual RenderKind Kind() const = 0;
};

}  // namespace platform
