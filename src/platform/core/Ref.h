#pragma once

#include <memory>

namespace platform {

class Object;

// Shared liveness record of one engine object. The object clears `target`
// when it is freed, so every Ref that still holds the token sees it as gone.
struct ObjectToken {
    Object* target = nullptr;
};

// A weak reference to a scene object or component. It never dangles: once
// the referenced object has been freed (at the end of the frame in which it
// was destroyed, or with its scene), Get() returns nullptr and the Ref tests
// false. Game code uses it wherever it holds on to an object across frames.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            mToken = object->Token();
            mPtr = object;
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : mToken(other.mToken), mPtr(other.mPtr) {}

    T* Get() const { return (mToken && mToken->target) ? mPtr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Alive() const { return Get() != nullptr; }
    void Reset() {
        mToken.reset();
        mPtr = nullptr;
    }
    // Two Refs are equal when they name the same object, alive or not.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return mToken == o.mToken;
    }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    template <class U>
    friend class Ref;
    std::shared_ptr<ObjectToken> mToken;
    T* mPtr = nullptr;
};

// Base of everything that lives in a scene: game objects and components.
class Object {
  public:
    Object() : mToken(std::make_shared<ObjectToken>(ObjectToken{this})) {}
    virtual ~Object() { mToken->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectToken>& Token() const { return mToken; }

  private:
    std::shared_ptr<ObjectToken> mToken;
};

}  // namespace platform
