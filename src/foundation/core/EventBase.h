#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/core/Singleton.h"
#include "platform/core/Ref.h"

namespace carline {

// Names one subscription on a bus. AddEvent hands it out; RemoveEvent takes
// it back. Ids are never reused within a process, so a stale handle removes
// nothing. A default-made (or refused) handle is empty and tests false.
struct EventListenerId {
    std::uint64_t id = 0;
    int arity = -1;  // EventBase::Constant code of the map it lives in

    explicit operator bool() const { return id != 0; }
    bool operator==(const EventListenerId&) const = default;
};

namespace event_detail {
// Logs a refused subscription on the running engine (no-op without one).
void LogProblem(std::string_view text);

template <class Fn>
struct Signature;
template <class R, class... Args>
struct Signature<std::function<R(Args...)>> {
    static constexpr int kArity = int(sizeof...(Args));
    using Decayed = void(std::decay_t<Args>...);
    using Stored = std::function<void(const std::decay_t<Args>&...)>;
};
}  // namespace event_detail

// Typed publish-subscribe bus keyed by an event enumeration; T is the
// concrete bus (one instance per process, see Singleton) and TEnum its names.
//
// Listeners take 0 to 4 arguments by value or by const reference. All
// listeners of one name and arity share one parameter list: the first fixes
// it, and a later one with other types is logged and refused (empty handle).
// A notification calls only the listeners whose parameter types are exactly
// the decayed types of its arguments (a listener of long is not called by a
// notification with an int).
//
// Ownership: a listener may be bound to an engine object (a component or
// game object). Once that object is freed, the listener is dropped from the
// bus at the next notification instead of being called, so a forgotten
// RemoveEvent cannot call into a dead object. A listener added without an
// owner stays until RemoveEvent (process-wide managers use that form).
//
// Notification walks a snapshot from the newest listener to the oldest:
// listeners added or removed meanwhile do not change the running pass, and
// an exception thrown by a listener ends it and reaches the notifier.
template <class T, class TEnum>
class EventBase : public Singleton<T> {
  public:
    // Arity codes of the five maps (RemoveDelegate, BaseUI's cache).
    struct Constant {
        static constexpr int EVENT_0_PARAM = 0;
        static constexpr int EVENT_1_PARAM = 1;
        static constexpr int EVENT_2_PARAM = 2;
        static constexpr int EVENT_3_PARAM = 3;
        static constexpr int EVENT_4_PARAM = 4;
    };

    EventBase() {
        for (auto& map : mMaps)
            map.reserve(10);
    }

    // Listener without an owner: lives until removed.
    template <class F>
    EventListenerId AddEvent(TEnum eventId, F&& callBack) {
        return AddTyped(eventId, nullptr, std::function{std::forward<F>(callBack)});
    }
    // Listener bound to an engine object: dropped once the object is freed.
    template <class F>
    EventListenerId AddEvent(TEnum eventId, const platform::Object& owner, F&& callBack) {
        return AddTyped(eventId, owner.Token(), std::function{std::forward<F>(callBack)});
    }

    // Removes the listener of that name; nothing when it is not there. A list
    // emptied this way stays as an empty entry.
    void RemoveEvent(TEnum eventId, EventListenerId callBack) {
        RemoveDelegate(callBack.arity, eventId, callBack);
    }
    // The same with the arity given as a code 0-4; any other code does nothing.
    void RemoveDelegate(int eventType, TEnum eventId, EventListenerId callBack) {
        if (eventType < 0 || eventType >= int(mMaps.size()) || !callBack) return;
        auto it = mMaps[eventType].find(eventId);
        if (it == mMaps[eventType].end()) return;
        auto& list = it->second.listeners;
        for (auto l = list.rbegin(); l != list.rend(); ++l) {
            if (l->id == callBack.id) {
                list.erase(std::next(l).base());
                return;
            }
        }
    }

    template <class... Args>
    void NotifyEvent(TEnum eventId, const Args&... args) {
        static_assert(sizeof...(Args) <= 4, "the bus carries at most four arguments");
        static_assert((!std::is_array_v<Args> && ...), "pass a std::string, not a character array");
        constexpr int arity = int(sizeof...(Args));
        auto it = mMaps[arity].find(eventId);
        if (it == mMaps[arity].end() || it->second.listeners.empty()) return;
        const std::type_index callType = typeid(void(Args...));
        const std::vector<Listener> snapshot = it->second.listeners;
        for (auto l = snapshot.rbegin(); l != snapshot.rend(); ++l) {
            if (l->owned && (!l->owner || !l->owner->target)) {
                RemoveDelegate(arity, eventId, EventListenerId{l->id, arity});
                continue;
            }
            if (l->signature != callType) continue;
            using Fn = std::function<void(const Args&...)>;
            (*static_cast<const Fn*>(l->fn.get()))(args...);
        }
    }

    void Clear() {
        for (auto& map : mMaps)
            map.clear();
    }

    // Listeners currently stored under the name and arity (tests, automation).
    size_t ListenerCount(int eventType, TEnum eventId) const {
        if (eventType < 0 || eventType >= int(mMaps.size())) return 0;
        auto it = mMaps[eventType].find(eventId);
        return it == mMaps[eventType].end() ? 0 : it->second.listeners.size();
    }

    // Whether that listener is still stored under the name. Ids are never
    // reused, so a handle from another bus is never found here.
    bool HasListener(TEnum eventId, EventListenerId callBack) const {
        if (callBack.arity < 0 || callBack.arity >= int(mMaps.size()) || !callBack) return false;
        auto it = mMaps[callBack.arity].find(eventId);
        if (it == mMaps[callBack.arity].end()) return false;
        const auto& list = it->second.listeners;
        return std::any_of(list.begin(), list.end(), [&](const Listener& l) { return l.id == callBack.id; });
    }

  private:
    struct Listener {
        std::uint64_t id = 0;
        bool owned = false;
        std::shared_ptr<platform::ObjectToken> owner;
        std::type_index signature = typeid(void);
        std::shared_ptr<const void> fn;  // the Stored std::function of the signature
    };
    struct ListenerList {
        std::type_index signature = typeid(void);
        std::vector<Listener> listeners;
    };

    template <class Fn>
    EventListenerId AddTyped(TEnum eventId, std::shared_ptr<platform::ObjectToken> owner, Fn fn) {
        using Sig = event_detail::Signature<Fn>;
        static_assert(Sig::kArity <= 4, "the bus carries at most four arguments");
        const std::type_index signature = typeid(typename Sig::Decayed);
        auto [it, created] = mMaps[Sig::kArity].try_emplace(eventId);
        ListenerList& list = it->second;
        if (created || list.listeners.empty()) list.signature = signature;
        if (list.signature != signature) {
            event_detail::LogProblem(
                "events: listener refused, its parameter types differ from the "
                "listeners already on this event");
            return {};
        }
        Listener listener;
        listener.id = mNextId++;
        listener.owned = owner != nullptr;
        listener.owner = std::move(owner);
        listener.signature = signature;
        listener.fn = std::make_shared<const typename Sig::Stored>(std::move(fn));
        list.listeners.push_back(std::move(listener));
        return EventListenerId{list.listeners.back().id, Sig::kArity};
    }

    std::array<std::unordered_map<TEnum, ListenerList>, 5> mMaps;
    std::uint64_t mNextId = 1;
};

}  // namespace carline
