/*
 * Leaves the whole reset to SingletonRegistry, which runs its list twice.
 */
#include "app/core/GameSingletons.h"

#include "app/core/SingletonRegistry.h"

namespace carline {

void ResetGameSingletons() {
    SingletonRegistry::ResetAll();
}

}  // namespace carline
