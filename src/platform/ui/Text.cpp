/*
 * Sizes, lays out and renders a label for a given box and pixel scale. FittedSize picks the font
 * size, LayoutIn breaks the text into a block at that size, and Picture calls both and renders the
 * block into an image. The mutable memos mFit and mPicture let these const methods answer again
 * without layout work while their inputs stay equal, so a new setting that affects the result must
 * join the matching memo. PreferredSize uses neither memo.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {

float Text::FittedSize(FontLibrary& fonts, glm::vec2 box, float scale) const {
    if (!bestFit) return fontSize;
    if (!(scale > 0.f)) scale = 1.f;
    // Compared in place: this runs every frame, and copying the text to compare would allocate.
    if (mFit.text == text && mFit.box == box && mFit.scale == scale && mFit.fontSize == fontSize &&
        mFit.minFontSize == minFontSize && mFit.lineSpacing == lineSpacing && mFit.bold == bold &&
        mFit.wrap == wrap)
        return mFit.fitted;
    FitMemo key{text, box, scale, fontSize, minFontSize, lineSpacing, bold, wrap, 0.f};
    // The upper bound is raised to at least 1 to keep the clamp range valid. With minFontSize 10
    // and fontSize 8 this gives 8, so the minimum does not enlarge the label.
    const float smallest = std::clamp(minFontSize, 1.f, std::max(fontSize, 1.f));
    key.fitted = smallest;
    // Font sizes are whole units, so this walks down until the block fits as drawn.
    const glm::vec2 pixels = box * scale;
    // The smallest size is not measured: with 40 and 10 the loop tries 40 down to 11, then settles
    // for 10 even if the text overflows.
    for (float size = std::floor(fontSize); size > smallest; size -= 1.f) {
        const TextBlock block = fonts.Layout(text, size * scale, bold, wrap ? pixels.x : 0.f, lineSpacing);
        if (block.size.x <= pixels.x + 0.5f && block.size.y <= pixels.y + 0.5f) {
            key.fitted = size;
            break;
        }
    }
    mFit = std::move(key);
    return mFit.fitted;
}

TextBlock Text::LayoutIn(FontLibrary& fonts, glm::vec2 box, float scale) const {
    const float size = FittedSize(fonts, box, scale);
    return fonts.Layout(text, size * scale, bold, wrap ? box.x * scale : 0.f, lineSpacing);
}

std::shared_ptr<const Image> Text::Picture(FontLibrary& fonts, glm::vec2 box, float scale,
                                           float outlinePixels) const {
    const PictureMemo& m = mPicture;
    // Compared in place: this runs for every label every frame.
    if (m.fonts == &fonts && m.text == text && m.box == box && m.scale == scale &&
        m.outline == outlinePixels && m.fontSize == fontSize && m.minFontSize == minFontSize &&
        m.lineSpacing == lineSpacing && m.bold == bold && m.wrap == wrap && m.bestFit == bestFit &&
        m.alignment == alignment)
        return m.picture;
    // With bestFit on, LayoutIn asks for the size again and mFit answers it.
    const float px = FittedSize(fonts, box, scale) * scale;
    const TextBlock block = LayoutIn(fonts, box, scale);
    mPicture = {&fonts,
                text,
                box,
                scale,
                outlinePixels,
                fontSize,
                minFontSize,
                lineSpacing,
                bold,
                wrap,
                bestFit,
                alignment,
                fonts.Render(block, px, bold, HorizontalIndex(alignment), outlinePixels)};
    return mPicture.picture;
}

glm::vec2 Text::PreferredSize(float wrapWidth) const {
    auto* ui = GetEngine().GetSystem<UiSystem>();
    if (!ui) return glm::vec2(0.f);
    // Measured at fontSize with one pixel per canvas unit; bestFit plays no part.
    return ui->Fonts().Layout(text, fontSize, bold, wrapWidth, lineSpacing).size;
}

}  // namespace platform
