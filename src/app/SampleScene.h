#pragma once

#include <string>

namespace carline {

// A small headless scene that exercises the engine core: objects built by
// code and from a prefab, component lifecycles, a tween, deferred
// destruction and a scene change. Prints what happened, one line per event.
// Returns 0 on success.
int RunSampleScene(const std::string& assetsDir);

}  // namespace carline
