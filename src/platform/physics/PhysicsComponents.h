#pragma once

namespace platform {

class ComponentRegistry;

// Makes Rigidbody and the collider types available to prefabs by name.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace platform
