#pragma once

#include "foundation/core/SingletonRegistry.h"
#include "platform/core/Ref.h"

namespace carline {

// Base of scene components of which one at a time is "the" instance (the
// level's HUD, its camera shake, its game manager, the game root). The
// component claims the slot when it wakes and gives it up when destroyed.
// The slot is a weak Ref: it reads null once the component is freed, even
// if nothing gave it up, so no caller ever holds a dangling instance.
template <class T>
class ComponentSingleton {
  public:
    // The live instance, or null.
    static T* TryInstance() { return sInstance.Get(); }
    static bool HasInstance() { return sInstance.Get() != nullptr; }
    // Forgets the held instance (between tests); its object is left alone.
    static void ResetInstance() { sInstance.Reset(); }

  protected:
    // Makes `self` the instance unless another live one holds the slot;
    // true when `self` holds it afterwards. T's ResetInstance joins the
    // registry's resets.
    static bool Claim(T& self) {
        if (T* live = sInstance.Get(); live && live != &self) return false;
        sInstance = platform::Ref<T>(&self);
        SingletonRegistry::Add(&T::ResetInstance);
        return true;
    }
    static void Release(const T& self) {
        if (sInstance.Get() == &self) sInstance.Reset();
    }

  private:
    static inline platform::Ref<T> sInstance;
};

}  // namespace carline
