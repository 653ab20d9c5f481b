/*
 * Keeps one slot with the current HUD and its owner's liveness token, so lookups stop returning it
 * once the owner is freed.
 */
#include "gameplay/level/LevelHud.h"

#include "foundation/core/SingletonRegistry.h"
#include "platform/core/Ref.h"

namespace carline {

namespace {

struct Slot {
    LevelHud* hud = nullptr;
    // Liveness of the HUD's component: a freed HUD reads as none.
    std::shared_ptr<platform::ObjectToken> token;
};

Slot& Installed() {
    static Slot slot;
    return slot;
}

}  // namespace

LevelHud* LevelHud::Current() {
    const Slot& slot = Installed();
    return slot.token && slot.token->target ? slot.hud : nullptr;
}

void LevelHud::ResetInstalled() {
    Installed() = {};
}

void LevelHud::Install(LevelHud& hud, const platform::Object& owner) {
    Installed() = {&hud, owner.Token()};
    SingletonRegistry::Add(&LevelHud::ResetInstalled);
}

void LevelHud::Uninstall(const LevelHud& hud) {
    // Only the installed HUD can clear the slot, so an old one leaving late does not remove its
    // successor.
    if (Installed().hud == &hud) Installed() = {};
}

}  // namespace carline
