#pragma once

#include <memory>
#include <string>

#include "platform/core/Image.h"
#include "platform/json/JsonGlm.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A picture or a plain shape filling its rectangle. With a sprite (a
// resource path such as "Item/Coin") it draws the picture tinted by the
// colour; without one it draws a rectangle, a rounded rectangle or a circle
// (an ellipse in a non-square rect). outlineWidth above 0 draws only a ring
// of that width. A fill method other than None shows fillAmount (0..1) of the
// picture: horizontally from the left or right, vertically from the bottom or
// top, or as a 360 degree sweep starting at fillOrigin. Registered as "Image".
class UiImage : public Graphic {
  public:
    std::string sprite;
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0.f;  // canvas units
    float outlineWidth = 0.f;  // canvas units; 0: filled
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetSprite(std::string path);
    // A picture made at run time (a map screenshot); replaces the sprite.
    void SetPicture(std::shared_ptr<const Image> picture);
    void SetFillAmount(float amount);
    // The loaded picture, or null for a plain shape (or a missing resource).
    const std::shared_ptr<const Image>& Picture();

    CL_JSON_FIELDS_FRIEND(UiImage, color, raycastTarget, sprite, shape, cornerRadius, outlineWidth,
                          fillMethod, fillOrigin, fillAmount, fillClockwise, preserveAspect)

  private:
    std::shared_ptr<const Image> mPicture;
    std::string mLoadedSprite;
    bool mRuntimePicture = false;
};

}  // namespace platform
