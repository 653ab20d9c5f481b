#pragma once

#include <memory>

namespace carline {

// Base of plain frame services that can be dropped and made again: the
// instance is made on first use of Instance(); Remove() calls OnRemove() and
// forgets it, so the next use starts fresh.
template <class T>
class SingleTon {
  public:
    virtual ~SingleTon() = default;

    static T& Instance() {
        if (!Slot()) Slot() = std::make_unique<T>();
        return *Slot();
    }
    static bool HasInstance() { return Slot() != nullptr; }
    static void Remove() {
        if (!Slot()) return;
        Slot()->OnRemove();
        Slot().reset();
    }

    virtual void Init() {}
    virtual void OnRemove() {}

  protected:
    SingleTon() = default;

  private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> _instance;
        return _instance;
    }
};

}  // namespace carline
