#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

void UiImage::SetSprite(std::string path) {
    sprite = std::move(path);
    mRuntimePicture = false;
}

void UiImage::SetPicture(std::shared_ptr<const Image> picture) {
    mPicture = std::move(picture);
    mRuntimePicture = true;
    sprite.clear();
}

void UiImage::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.f, 1.f);
}

const std::shared_ptr<const Image>& UiImage::Picture() {
    if (mRuntimePicture) return mPicture;
    // The sprite path is a plain field (prefabs and code set it), so the
    // picture follows it lazily.
    if (sprite != mLoadedSprite) {
        mLoadedSprite = sprite;
        mPicture = sprite.empty() ? nullptr : GetEngine().GetResources().LoadImage(sprite);
    }
    return mPicture;
}

}  // namespace platform
