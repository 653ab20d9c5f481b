#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/json/JsonGlm.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A UTF-8 label drawn with the game font inside its rectangle: font size in
// canvas units, nine-way alignment, an optional outline, wrapping at the
// rectangle's width and, with bestFit, shrinking down to minFontSize until
// the text fits. Texts do not catch the pointer unless asked to.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40.f;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool bestFit = false;
    float minFontSize = 10.f;
    float lineSpacing = 1.f;
    UiColor outlineColor{0.f, 0.f, 0.f, 1.f};
    float outlineWidth = 0.f;  // canvas units

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }

    // The font size used in a rectangle of this width and height (canvas
    // units): fontSize, or smaller with bestFit. The fit is judged as drawn,
    // at `scale` pixels per unit: glyphs are placed on whole pixels, so a
    // text that just fits in canvas units can be wider on a small screen.
    float FittedSize(FontLibrary& fonts, glm::vec2 box, float scale = 1.f) const;
    // The laid-out block for a rectangle of `box` canvas units, at `scale`
    // pixels per unit (sizes in the block are in pixels).
    TextBlock LayoutIn(FontLibrary& fonts, glm::vec2 box, float scale = 1.f) const;
    // The label's coverage picture for a rectangle of `box` canvas units at
    // `scale` pixels per unit with an outline of `outlinePixels`: laid out
    // and rendered only when the text, the font settings, the box or the
    // scale change, not every frame. Null without a font.
    std::shared_ptr<const Image> Picture(FontLibrary& fonts, glm::vec2 box, float scale,
                                         float outlinePixels) const;
    // Width and height of the text in canvas units: unwrapped, or wrapped at
    // `wrapWidth` when that is above 0.
    glm::vec2 PreferredSize(float wrapWidth = 0.f) const;

  private:
    // The last best-fit answer: shrinking walks many sizes, and a label's
    // text and box rarely change from one frame to the next.
    struct FitMemo {
        std::string text;
        glm::vec2 box{-1.f};
        float scale = 0.f, fontSize = 0.f, minFontSize = 0.f, lineSpacing = 0.f;
        bool bold = false, wrap = false;
        float fitted = 0.f;
    };
    mutable FitMemo mFit;
    // The last picture and everything it was made from.
    struct PictureMemo {
        const FontLibrary* fonts = nullptr;
        std::string text;
        glm::vec2 box{-1.f};
        float scale = 0.f, outline = 0.f, fontSize = 0.f, minFontSize = 0.f, lineSpacing = 0.f;
        bool bold = false, wrap = false, bestFit = false;
        TextAlign alignment = TextAlign::MiddleCenter;
        std::shared_ptr<const Image> picture;
    };
    mutable PictureMemo mPicture;

  public:
    CL_JSON_FIELDS_FRIEND(Text, color, raycastTarget, text, fontSize, alignment, bold, wrap, bestFit,
                          minFontSize, lineSpacing, outlineColor, outlineWidth)
};

}  // namespace platform
