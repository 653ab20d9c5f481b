#pragma once

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace carline {

// The car on the garage stand. It idles with a shake; when the player picks
// another skin the old car drives off ("remove") and the new one is thrown
// in ("eject") before it settles back into its idle shake.
class GarageDisplayCar : public platform::Component {
  public:
    static constexpr float kRemoveSeconds = 0.333f;
    static constexpr float kEjectSeconds = 0.417f;
    static constexpr float kStandYaw = -46.5f;

    void Init(platform::GameObject* exhibition);
    // Plays "remove" and destroys the car when it has left.
    void MoveOut();
    // Plays "eject", then back to "shake".
    void Eject();

    bool Leaving() const { return mLeaving; }

  private:
    bool mLeaving = false;
};

}  // namespace carline
