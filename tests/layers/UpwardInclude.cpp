// Compiled by ctest with one layer's include path, never built into a target:
// economy lies below gameplay, so with economy's path this include must not
// be found, and with gameplay's own path it must.
#include "gameplay/level/LevelManager.h"
