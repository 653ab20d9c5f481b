#pragma once

namespace platform {

class ComponentRegistry;

// Registers the prefab-usable render components: MeshRenderer, Light,
// Camera, LineRenderer and ParticleSystem.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
