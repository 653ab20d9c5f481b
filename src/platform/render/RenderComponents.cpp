/*
 * Registers the render component types under text names with a component registry supplied by the
 * caller.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/ComponentRegistration.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

// Each string is the name its type is registered under, so a new render component needs its own
// line here.
void RegisterRenderComponents(ComponentRegistry& registry) {
    RegisterComponent<MeshRenderer>(registry, "MeshRenderer");
    RegisterComponent<Light>(registry, "Light");
    RegisterComponent<Camera>(registry, "Camera");
    RegisterComponent<LineRenderer>(registry, "LineRenderer");
    RegisterComponent<ParticleSystem>(registry, "ParticleSystem");
}

}  // namespace platform
