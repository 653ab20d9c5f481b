#pragma once

namespace platform {
class ComponentRegistry;
}

namespace carline {

// Registers the shop's and the garage's components for their layouts.
void RegisterShopGarageComponents(platform::ComponentRegistry& registry);

}  // namespace carline
