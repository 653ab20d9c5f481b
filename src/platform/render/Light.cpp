/*
 * Derives the light's direction from its transform on each call, storing nothing.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"

namespace platform {

glm::vec3 Light::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

}  // namespace platform
