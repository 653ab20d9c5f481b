#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"
#include "platform/tween/Sequence.h"

namespace platform {
class Transform;
}

namespace carline {

// One cell of the multiplier bar: its coin multiplier and the range of
// the arrow's local x over it.
struct Lattice {
    int multiple = 1;
    float leftBoundary = 0.f;
    float rightBoundary = 0.f;
};
CL_JSON_FIELDS(Lattice, multiple, leftBoundary, rightBoundary)

// The multiplier bar of the victory dialog: an arrow slides back and forth
// over a row of cells and the multiplier under it is reported all the
// while, until the bar is stopped (the player pressed the coin video).
class LeftRightMoveAdsCtl : public platform::Component {
  public:
    static constexpr float kHalfPeriod = 1.5f;

    std::vector<Lattice> lattices;   // left to right
    std::string arrowTra = "Arrow";  // path below this object
    CL_JSON_FIELDS_FRIEND(LeftRightMoveAdsCtl, lattices, arrowTra)

    std::function<void(int)> cback;

    void Start() override;
    void OnDestroy() override;

    // Stops the arrow where it is; nothing is reported afterwards.
    void SetStop();
    bool IsMoving() const;
    // The multiplier under the arrow now; 0 when it is over no cell.
    int CurrentMultiple() const;
    // Index of the cell under the arrow, -1 when none.
    int CurrentCell() const;
    float ArrowX() const;

  private:
    void Report();
    platform::Transform* Arrow() const;

    platform::Sequence sequence;
    bool mStopped = false;
};

}  // namespace carline
