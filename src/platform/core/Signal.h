#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A list of callbacks with connection ids. Emitting iterates over a copy, so
// a callback may connect or disconnect others while it runs.
template <class... Args>
class Signal {
  public:
    using Fn = std::function<void(Args...)>;
    int Connect(Fn fn) {
        int id = mNext++;
        mSlots.emplace_back(id, std::move(fn));
        return id;
    }
    void Disconnect(int id) {
        std::erase_if(mSlots, [&](auto& s) { return s.first == id; });
    }
    void Emit(Args... args) const {
        auto copy = mSlots;
        for (auto& [id, fn] : copy)
            fn(args...);
    }
    size_t Size() const { return mSlots.size(); }

  private:
    std::vector<std::pair<int, Fn>> mSlots;
    int mNext = 1;
};

}  // namespace platform
