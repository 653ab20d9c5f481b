#pragma once

namespace platform {
class ComponentRegistry;
class Scene;
}  // namespace platform

namespace carline {

// The components the frame's scenes and layouts name (root, loading page,
// safe area, mask, toast, home screen, HUD).
void RegisterFrameComponents(platform::ComponentRegistry& registry);

// The interface root every scene of the game has: "Canvas" with the screen
// layer "Bot" and the dialog layer "Top".
void BuildSceneCanvas(platform::Scene& scene);

// The level scene: the level's world, the canvas and the scene's root.
void BuildFramedGameScene(platform::Scene& scene);

}  // namespace carline
