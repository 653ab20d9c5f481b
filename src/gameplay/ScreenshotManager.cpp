/*
 * Writes one log line when called and leaves the camera and picture list untouched.
 */
#include "gameplay/ScreenshotManager.h"

#include "app/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

void ScreenshotManager::Init() {
    GameContext::Engine().GetLog().Info(
        "ScreenshotManager: no screenshot camera yet, map pictures are off (interim)");
}

}  // namespace carline
