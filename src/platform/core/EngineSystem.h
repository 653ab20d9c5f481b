#pragma once

namespace platform {

class Engine;
class Scene;

// A facility that plugs into the frame loop (input, physics, tweens,
// rendering, audio). Systems run in ascending Priority() within each phase.
// See docs/frame-order.md for the full order of a frame.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual int Priority() const { return 0; }
    // Before anything else: events, pointer state, UI hit-testing.
    virtual void BeginFrame(Engine&) {}
    // Zero or more times a frame, at the fixed physics tick.
    virtual void FixedStep(Engine&, float /*fixedDt*/) {}
    // After the components' LateUpdate: timers, tweens, animations.
    virtual void AfterUpdate(Engine&, float /*dt*/, float /*unscaledDt*/) {}
    // After end-of-frame destruction and scene loads.
    virtual void Render(Engine&) {}
    // A scene is about to be freed / was just created, before its objects
    // are built (so per-scene state such as a physics world can be made).
    virtual void SceneUnloading(Engine&, Scene&) {}
    virtual void SceneCreated(Engine&, Scene&) {}
};

}  // namespace platform
