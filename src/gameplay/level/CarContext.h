#pragma once

#include <functional>
#include <string>

namespace platform {
class GameObject;
}  // namespace platform

namespace carline {

class UEffect;

// What a car and its line ask of the level they drive in and what they use
// of it. The level session answers; a car is handed one at Init so it needs
// no manager. What a car has done it announces on the level's event bus.
class CarContext {
  public:
    virtual ~CarContext() = default;
    // The operation check is on: only colour cars and the excavator may be
    // operated, and the given routes of the other cars stay drawn.
    virtual bool OperationChecked() const = 0;
    // Drawing costs no fuel while the infinite-fuel booster runs.
    virtual bool FuelInfinite() const = 0;
    // Runs the action once after the given level time; level timers stop
    // with the level, so it never fires into the next one.
    virtual void After(float seconds, std::function<void()> action) = 0;
    // A pooled effect that follows the object, at its origin.
    virtual UEffect* PlayEffectOn(const std::string& name, platform::GameObject& object) = 0;
    virtual void DestroyEffect(UEffect* effect) = 0;
    // The excavator's drive is over: the map's containers it shoved stop.
    virtual void EndContainerPushes() = 0;
};

}  // namespace carline
