/*
 * Ties a parking target to its car and fits it to the car's colour. Init reads the colour to
 * choose which children to hide, so SetColorType has to come first.
 */
#include "gameplay/map/PointEnd.h"

#include "gameplay/car/UCar.h"
#include "platform/core/GameObject.h"

namespace carline {

void PointEnd::Init(UCar* car) {
    mCar = car;
    HideAchieveFx();
    // Children are only switched off here; a second Init with another colour does not bring them
    // back.
    switch (mColorType) {
        case EColorType::ect_white:
            SetChildActive("Collider", false);
            break;
        case EColorType::ect_black:
        case EColorType::ect_excavator:
            SetChildActive("Collider", false);
            SetChildActive("Plane", false);
            break;
        default:
            break;
    }
}

void PointEnd::ShowAchieveFx() {
    if (!IsColorCar(mColorType) && mColorType != EColorType::ect_white) return;
    if (auto* fx = mAchieveFx.Get()) fx->SetActive(true);
}

void PointEnd::HideAchieveFx() {
    if (auto* fx = mAchieveFx.Get()) fx->SetActive(false);
}

void PointEnd::SetChildActive(const char* name, bool active) {
    // A missing child is skipped silently.
    if (auto* child = GetGameObject().FindChild(name)) child->SetActive(active);
}

UCar* PointEnd::Car() const {
    return mCar.Get();
}
platform::GameObject* PointEnd::AchieveFx() const {
    return mAchieveFx.Get();
}
void PointEnd::SetAchieveFx(platform::GameObject* fx) {
    mAchieveFx = fx;
}

}  // namespace carline
