#pragma once

#include <string>

namespace platform {
class ComponentRegistry;
}

namespace carline {

// A small headless scene that exercises the engine core: objects built by
// code and from a prefab, component lifecycles, a tween, deferred
// destruction and a scene change. Prints what happened, one line per event.
// Returns 0 on success.
int RunSampleScene(const std::string& assetsDir);

// Registers the sample's component types (the content check loads its prefab).
void RegisterSampleComponents(platform::ComponentRegistry& registry);

}  // namespace carline
