#pragma once

#include <memory>

#include "foundation/core/SingletonRegistry.h"

namespace carline {

// Base of the process-wide game managers and services: one instance of T,
// made on first use of Instance() and kept across scene changes. Remove()
// calls T's OnRemove() (when T has one) and forgets the instance, so the next
// use starts fresh; ResetInstance() forgets it without the hook. A made
// instance adds its reset to SingletonRegistry, which tests run between cases.
template <class T>
class Singleton {
  public:
    static T& Instance() {
        if (!Slot()) {
            Slot() = std::make_unique<T>();
            SingletonRegistry::Add(&Singleton::ResetInstance);
        }
        return *Slot();
    }
    static bool HasInstance() { return Slot() != nullptr; }
    static void ResetInstance() { Slot().reset(); }
    static void Remove() {
        if (!Slot()) return;
        if constexpr (requires(T & t) { t.OnRemove(); }) Slot()->OnRemove();
        Slot().reset();
    }

  protected:
    Singleton() = default;

  private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> m_instance;
        return m_instance;
    }
};

// The frame services' name for the same base.
template <class T>
using SingleTon = Singleton<T>;

}  // namespace carline
