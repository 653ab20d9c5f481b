#pragma once

namespace carline {

// Throws every process-wide game manager away and clears the shared run-time
// values, so the next use starts from a fresh game. Tests call it between
// cases. Every singleton registers its own reset (SingletonRegistry).
void ResetGameSingletons();

}  // namespace carline
