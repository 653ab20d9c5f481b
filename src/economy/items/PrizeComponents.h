#pragma once

namespace platform {
class ComponentRegistry;
}

namespace carline {

// Registers the layout components of the key chest and the lucky wheel.
void RegisterPrizeComponents(platform::ComponentRegistry& registry);

}  // namespace carline
