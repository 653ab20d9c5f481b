/*
 * Packs pictures into horizontal shelves of one square texture: a picture that still lives keeps
 * its slot, a new one joins the first suitable shelf or opens another, and nullopt means neither
 * was possible.
 */
#include "platform/ui/UiLabelAtlas.h"

namespace platform {

std::optional<UiLabelAtlas::Slot> UiLabelAtlas::Place(const std::shared_ptr<const Image>& image) {
    if (!image || image->Empty()) return std::nullopt;
    if (auto it = mSlots.find(image.get()); it != mSlots.end()) {
        if (it->second.image.lock() == image) return Slot{it->second.rect, false};
        mSlots.erase(it);  // a new picture at a freed address
    }
    const int w = image->width + 2, h = image->height + 2;  // with the clear border
    if (w > kSize || h > kSize) return std::nullopt;
    Shelf* shelf = nullptr;
    // The upper limit keeps small labels from using up tall shelves: for h = 22, a shelf 22 to 37
    // texels high will do.
    for (Shelf& s : mShelves)
        if (s.height >= h && s.height <= h + h / 2 + 4 && s.x + w <= kSize) {
            shelf = &s;
            break;
        }
    if (!shelf) {
        if (mNextY + h > kSize) return std::nullopt;
        mShelves.push_back({mNextY, h, 0});
        mNextY += h;
        shelf = &mShelves.back();
    }
    const glm::ivec4 rect{shelf->x + 1, shelf->y + 1, image->width, image->height};
    shelf->x += w;
    mSlots[image.get()] = {image, rect};
    return Slot{rect, true};
}

void UiLabelAtlas::Reset() {
    mShelves.clear();
    mNextY = 0;
    mSlots.clear();
}

}  // namespace platform
