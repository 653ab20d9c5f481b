#pragma once

#include <functional>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

// Handle of a sequence: a timeline of tweens and callbacks that plays as
// one tween, with its own delay, loops, ease (on its time) and callbacks.
// Tweens added to it stop being driven on their own and follow it; build
// it completely before it first plays. Callbacks at the same moment run in
// the order they were added; a tween ending at that moment completes first.
class Sequence final : public TweenHandle<Sequence> {
  public:
    using TweenHandle::TweenHandle;

    // After everything added so far.
    template <class H>
    Sequence& Append(const TweenHandle<H>& tween) {
        Add(tween.Id(), -1.0, false);
        return *this;
    }
    // Starts together with the tween appended, joined or inserted last.
    template <class H>
    Sequence& Join(const TweenHandle<H>& tween) {
        Add(tween.Id(), -1.0, true);
        return *this;
    }
    // At `seconds` from the start of the sequence.
    template <class H>
    Sequence& Insert(float seconds, const TweenHandle<H>& tween) {
        Add(tween.Id(), seconds < 0.f ? 0.0 : seconds, false);
        return *this;
    }
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float seconds, std::function<void()> fn);

    Tween AsTween() const { return Tween(mStore, mId); }
    operator Tween() const { return AsTween(); }

  private:
    void Add(TweenId child, double at, bool join);
};

}  // namespace platform
