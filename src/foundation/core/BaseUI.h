#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "foundation/core/CacheEvent.h"
#include "foundation/core/GameEvent.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class Button;
}

namespace carline {

// Base of the game's UI components. Subscriptions made through
// AddEventListener belong to the component: they are taken off the bus when
// it is destroyed, before OnRemove(). Subclasses put their set-up in
// OnAwake() and their tear-down in OnRemove(); one that overrides Awake or
// OnDestroy itself must call the base's.
class BaseUI : public platform::Component {
  public:
    using CacheEvent = carline::CacheEvent;

    static constexpr const char* kClickSound = "Cars_button";

    void Awake() override { OnAwake(); }
    void OnDestroy() override {
        RemoveEvents();
        OnRemove();
    }

    virtual void OnAwake() {}
    virtual void OnRemove() {}

    // Subscribes `func` (0-4 arguments) for as long as this component lives.
    template <class F>
    EventListenerId AddEventListener(GameEventName eventId, F&& func) {
        auto fn = std::function{std::forward<F>(func)};
        EventListenerId id = GameEvent::Instance().AddEvent(eventId, *this, std::move(fn));
        if (id) RegisterEvent(eventId, id, id.arity);
        return id;
    }
    void RegisterEvent(GameEventName eventId, EventListenerId func, int type) {
        registeredEvents.push_back(CacheEvent{eventId, type, func});
    }
    // Takes this component's subscriptions off the bus, newest first.
    void RemoveEvents();
    // Destroys the component's object.
    void RemoveUI();

    // Wires a button: the click sound, then `clickAction` when set. With
    // `animation`, the button's own press scaling gives way to ButtonAniCpt.
    // A null button is ignored. Returns the connection id on onClick (0 when
    // nothing was wired).
    static int AddClickListener(platform::Button* button, std::function<void()> clickAction = {},
                                bool animation = true);

    template <class T>
    static T& TryAddComponent(platform::GameObject& target) {
        if (T* existing = target.GetComponent<T>()) return *existing;
        return target.AddComponent<T>();
    }

    const std::vector<CacheEvent>& RegisteredEvents() const { return registeredEvents; }

  protected:
    std::vector<CacheEvent> registeredEvents;
};

}  // namespace carline
