/*
 * Withdraws a component's bus subscriptions, destroys its object and attaches sound, action and
 * press animation to buttons.
 */
#include "foundation/core/BaseUI.h"

#include "foundation/core/ButtonFeedback.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace carline {

void BaseUI::RemoveEvents() {
    // The bus may already be gone at shutdown; then there is nothing to take back.
    if (!GameEvent::HasInstance()) return;
    auto& bus = GameEvent::Instance();
    for (auto it = registeredEvents.rbegin(); it != registeredEvents.rend(); ++it)
        bus.RemoveDelegate(it->EventType, it->EventId, it->CallBack);
}

void BaseUI::RemoveUI() {
    GetScene().Destroy(GetGameObject());
}

int BaseUI::AddClickListener(platform::Button* button, std::function<void()> clickAction, bool animation) {
    // Accepting null lets callers pass a lookup result straight in, as QuitDialog does.
    if (!button) return 0;
    // Sound and action share one connection, so the returned id stands for both, and a button
    // without an action still clicks audibly.
    int id = button->onClick.Connect([action = std::move(clickAction)] {
        ButtonFeedback::PlayClickSound(kClickSound);
        if (action) action();
    });
    if (animation) ButtonFeedback::AddPressAnimation(*button);
    return id;
}

}  // namespace carline
