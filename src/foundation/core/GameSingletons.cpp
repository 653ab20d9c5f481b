/*
 * Forwards to the registry, which runs the registered resets in two passes.
 */
#include "foundation/core/GameSingletons.h"

#include "foundation/core/SingletonRegistry.h"

namespace carline {

void ResetGameSingletons() {
    SingletonRegistry::ResetAll();
}

}  // namespace carline
