#pragma once

namespace platform {

// Writes a tween's value. The tween calls Capture once, when it starts
// playing after its delay, so a tween queued behind another in a sequence
// starts from where the earlier one left the value.
class TweenDriver {
  public:
    virtual ~TweenDriver() = default;
    virtual void Capture(bool relative) = 0;
    // `eased` is the eased progress of the current loop; `steps` the number
    // of whole changes to add first (incremental loops).
    virtual void Apply(float eased, int steps, bool snapping) = 0;
};

}  // namespace platform
