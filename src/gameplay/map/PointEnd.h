#pragma once

#include "gameplay/support/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class GameObject;
}

namespace carline {

class UCar;

// A car's parking target. Its direct children "Collider" (layer "End", what
// a drawing snaps onto) and "Plane" (the painted bay) are hidden for cars
// that never park by drawing: white keeps only the bay, black and the
// excavator show neither.
class PointEnd : public platform::Component {
  public:
    void Init(UCar* car);
    // Only the four colour cars and white celebrate a parking.
    void ShowAchieveFx();
    void HideAchieveFx();

    EColorType ColorType() const { return mColorType; }
    UCar* Car() const;
    platform::GameObject* AchieveFx() const;

    // Authoring (the map builder).
    void SetColorType(EColorType c) { mColorType = c; }
    void SetAchieveFx(platform::GameObject* fx);

    CL_JSON_FIELDS_FRIEND(PointEnd, mColorType)

  private:
    void SetChildActive(const char* name, bool active);

    EColorType mColorType = EColorType::ect_null;
    platform::Ref<platform::GameObject> mAchieveFx;
    platform::Ref<UCar> mCar;
};

}  // namespace carline
