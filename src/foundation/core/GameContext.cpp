#include "foundation/core/GameContext.h"

#include <cstdio>
#include <cstdlib>

namespace carline {

platform::Engine& GameContext::Engine() {
    if (!sEngine) {
        // A manager used with no game running is a programming error that
        // would otherwise crash further away from its cause.
        std::fprintf(stderr, "GameContext: no engine is running\n");
        std::abort();
    }
    return *sEngine;
}

}  // namespace carline
