#pragma once

#include <memory>

namespace carline {

// Base of the process-wide gameplay managers: one instance of T, made on
// first use and kept across scene changes. ResetInstance() throws the
// instance away so the next use starts fresh; tests call it between cases.
template <class T>
class Singleton {
  public:
    static T& Instance() {
        if (!Slot()) Slot() = std::make_unique<T>();
        return *Slot();
    }
    static bool HasInstance() { return Slot() != nullptr; }
    static void ResetInstance() { Slot().reset(); }

  protected:
    Singleton() = default;

  private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> m_instance;
        return m_instance;
    }
};

}  // namespace carline
