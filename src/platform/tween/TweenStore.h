#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/TweenSlot.h"

namespace platform {

// Owns every tween and sequence of one TweenSystem and advances them. Slots
// live in a deque, so a slot reference stays valid while callbacks create
// more tweens; killed slots are recycled only after an update has finished,
// never while one of their callbacks may still be running. Handles reach it
// through a weak pointer, so a handle outliving its engine is harmless.
class TweenStore {
  public:
    // Problems worth a log line (a bad sequence insert, an endless loop in a
    // sequence). The system routes them to the engine's log.
    using Warn = std::function<void(const std::string&)>;
    void SetWarn(Warn warn) { mWarn = std::move(warn); }

    TweenId Create(bool sequence, std::unique_ptr<TweenDriver> driver, double duration);
    // The slot of a live tween, or null once it was killed or freed.
    TweenSlot* Find(TweenId id);
    const TweenSlot* Find(TweenId id) const;

    void Update(float dt, float unscaledDt);

    // Controls of top-level tweens; nested tweens follow their sequence and
    // ignore these.
    void Kill(TweenId id, bool complete);
    void Complete(TweenId id);
    void Goto(TweenId id, double time, bool andPlay);
    void Restart(TweenId id);
    void Rewind(TweenId id);
    int KillTweensOf(const Object& target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object& target) const;
    size_t ActiveCount() const;

    // Sequence building. `at` < 0 appends at the current end of the sequence.
    bool Insert(TweenId sequence, TweenId child, double at, bool join);
    bool InsertCallback(TweenId sequence, double at, std::function<void()> fn);
    bool AppendInterval(TweenId sequence, double seconds);

    // Length of one loop (the whole of a sequence's timeline), and of all
    // loops with the delay, as a sequence sees it.
    static double LoopLength(const TweenSlot& s);
    static double FullLength(const TweenSlot& s);

  private:
    TweenSlot& At(uint32_t index) { return mSlots[index]; }
    bool Alive(uint32_t index, uint32_t generation) const;
    void GotoSlot(uint32_t index, double position, bool silent);
    // Back to the start without callbacks, then paused or playing (Rewind, Restart).
    void ToStart(TweenId id, bool paused);
    void ApplyAt(uint32_t index, int loop, double local, bool silent);
    void DriveSequence(uint32_t index, double to, bool silent);
    void DriveStep(uint32_t index, double from, double to, bool silent);
    void KillSlot(uint32_t index, bool fireOnKill);
    void Free(uint32_t index);
    void CompleteSlot(uint32_t index);
    void RebuildBoundaries(TweenSlot& s);
    void Fire(uint32_t index, std::function<void()> TweenSlot::*callback);
    void Report(const std::string& message) const;

    std::deque<TweenSlot> mSlots;
    std::vector<uint32_t> mFree;
    std::vector<uint32_t> mActive;  // top-level tweens, in creation order
    std::vector<uint32_t> mScratch;
    Warn mWarn;
};

}  // namespace platform
