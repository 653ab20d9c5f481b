#pragma once

namespace carline {

// Throws every process-wide game manager away and clears the shared run-time
// values, so the next use starts from a fresh game. Tests call it between
// cases; a manager added to the game is added here once.
void ResetGameSingletons();

}  // namespace carline
