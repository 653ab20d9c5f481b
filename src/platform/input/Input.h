#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Signal.h"

union SDL_Event;

namespace platform {

class Engine;

enum class PointerAction { Press, Move, Release };

// What the operating system tells a running app about its life: it is about
// to leave the screen or came back, it will be ended, or memory runs short.
enum class AppEvent { WillEnterBackground, DidEnterForeground, Terminating, LowMemory };

// One change of the primary pointer, in screen pixels (origin top left).
struct PointerEvent {
    PointerAction action = PointerAction::Move;
    glm::vec2 position{0.f};
};

// The frame's pointer and application events. It runs first in a frame: it
// polls SDL (when SDL video is up), folds mouse and touch into one primary
// pointer, raises the engine's window and application signals, and applies
// injected pointer events, which tests and automation use exactly like real
// ones. It also applies the display insets the system posted
// (DisplayInsets). The UI system runs next and marks the pointer consumed
// when it lands on the interface; game code checks PointerConsumed() before
// acting on it.
class Input : public EngineSystem {
  public:
    static constexpr int kPriority = -1000;

    explicit Input(Engine& engine);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    int Priority() const override { return kPriority; }
    void BeginFrame(Engine& engine) override;

    // Primary pointer state of this frame.
    bool PointerDown() const { return mDown; }  // pressed during this frame
    bool PointerHeld() const { return mHeld; }
    bool PointerUp() const { return mUp; }  // released during this frame
    glm::vec2 PointerPosition() const { return mPosition; }
    // The pointer events of this frame in the order they happened; a quick tap
    // can press and release within one frame.
    const std::vector<PointerEvent>& FrameEvents() const { return mFrameEvents; }

    // Set by the UI system: the current press belongs to the interface (from
    // the frame it landed on it until the frame it was released), and whether
    // the pointer is over something that catches it right now.
    // The player did something this frame: a pointer event, a held pointer or a key.
    bool PlayerActive() const { return mKeyPressed || mHeld || !mFrameEvents.empty(); }
    bool PointerConsumed() const { return mConsumed; }
    bool PointerOverUi() const { return mOverUi; }
    void SetPointerConsumed(bool consumed) { mConsumed = consumed; }
    void SetPointerOverUi(bool over) { mOverUi = over; }

    // Queued and applied at the next BeginFrame, after the SDL events.
    void InjectPointer(PointerAction action, float x, float y);
    // Raised at the next BeginFrame, as an event the system sent from its own thread.
    void InjectAppEvent(AppEvent event);

    // Off (the default): only the first finger counts and the others are
    // ignored. On: further fingers are tracked and counted, the first one
    // stays the primary pointer.
    void SetMultiTouchEnabled(bool enabled) { mMultiTouch = enabled; }
    bool MultiTouchEnabled() const { return mMultiTouch; }
    int TouchCount() const { return int(mFingers.size()); }

    // The Android back key or Escape.
    Signal<> onBack;

  private:
    static int EventWatch(void* self, SDL_Event* event);
    void PollSdl();
    void HandleSdlEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void Apply(const PointerEvent& event);
    glm::vec2 WindowToPixels(uint32_t windowId, float x, float y) const;
    void EmitAppEvent(AppEvent event);
    void FlushAppEvents();

    Engine& mEngine;
    bool mWatching = false;
    unsigned long mMainThread = 0;

    bool mDown = false, mHeld = false, mUp = false;
    bool mKeyPressed = false;
    glm::vec2 mPosition{0.f};
    std::vector<PointerEvent> mFrameEvents;
    std::vector<PointerEvent> mInjected;
    bool mConsumed = false;
    bool mOverUi = false;

    bool mMultiTouch = false;
    std::optional<int64_t> mPrimaryFinger;
    std::vector<int64_t> mFingers;

    // Application events seen by the event watch on another thread, raised on
    // the main thread at the next frame.
    std::mutex mAppMutex;
    std::vector<AppEvent> mPendingApp;
};

}  // namespace platform
