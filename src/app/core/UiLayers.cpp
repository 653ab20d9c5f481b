/*
 * Keeps one replaceable opener and calls it with the name and a flag, true for top; while it is
 * empty, both calls return null.
 */
#include "app/core/UiLayers.h"

namespace carline {

UiLayers::Opener& UiLayers::Slot() {
    static Opener opener;
    return opener;
}

void UiLayers::SetOpener(Opener opener) {
    Slot() = std::move(opener);
}

platform::GameObject* UiLayers::OpenTop(const std::string& name) {
    return Slot() ? Slot()(name, true) : nullptr;
}

platform::GameObject* UiLayers::OpenBottom(const std::string& name) {
    return Slot() ? Slot()(name, false) : nullptr;
}

}  // namespace carline
