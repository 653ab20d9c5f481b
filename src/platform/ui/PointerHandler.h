#pragma once

#include <glm/vec2.hpp>

namespace platform {

// What the UI system tells a pointer handler, in screen pixels.
struct PointerEventData {
    glm::vec2 position{0.f};
    glm::vec2 pressPosition{0.f};
    glm::vec2 delta{0.f};  // since the previous event of this gesture
    bool dragging = false;
};

// Implemented by components that take part in pointer gestures. A press goes
// to the nearest handler at or above the hit object that handles presses
// (buttons); a drag, once the pointer moved past the drag threshold, goes to
// the nearest one that handles drags (scroll areas), and the press then no
// longer counts as a click.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace platform
