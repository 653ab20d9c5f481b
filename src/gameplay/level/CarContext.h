#pragma once

namespace carline {

// What a car and its line ask of the level they drive in. The level session
// answers; a car is handed one at Init so it needs no manager to ask.
class CarContext {
  public:
    virtual ~CarContext() = default;
    // The operation check is on: only colour cars and the excavator may be
    // operated, and the given routes of the other cars stay drawn.
    virtual bool OperationChecked() const = 0;
    // Drawing costs no fuel while the infinite-fuel booster runs.
    virtual bool FuelInfinite() const = 0;
};

}  // namespace carline
