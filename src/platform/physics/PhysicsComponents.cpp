/*
 * Registers Rigidbody and the four collider types in the given registry, each under a string equal
 * to its class name; a further component type needs its own call here and its header included
 * above.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/core/ComponentRegistration.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    RegisterComponent<Rigidbody>(registry, "Rigidbody");
    RegisterComponent<BoxCollider>(registry, "BoxCollider");
    RegisterComponent<SphereCollider>(registry, "SphereCollider");
    RegisterComponent<CapsuleCollider>(registry, "CapsuleCollider");
    RegisterComponent<MeshCollider>(registry, "MeshCollider");
}

}  // namespace platform
