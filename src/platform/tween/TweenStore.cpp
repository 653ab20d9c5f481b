/*
 * Turns elapsed time into tween values and callbacks, for single tweens and for sequences that
 * drive nested ones. Update adds a step to a top-level position; GotoSlot splits that position
 * into a loop index and a local time, and ApplyAt eases it. The result goes to the driver, or for
 * a sequence through DriveSequence and DriveStep back into GotoSlot for its children. Callbacks
 * can kill the running tween, so the code keeps an index and a generation and checks them again
 * before going on. Killing only marks a slot; the end of Update recycles it.
 */
#include "platform/tween/TweenStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Seconds of slack when testing for the end. Ten steps of 0.1 add up to 0.9999999999999999, which
// must still finish a one-second tween.
constexpr double kEpsilon = 1e-9;
// Loops finished by one update beyond this are skipped without their
// callbacks; only a stalled frame over a very short endless loop gets here.
constexpr int kMaxLoopsPerUpdate = 64;
// Endless tweens fold their clock back once they have run this many loops,
// so the position keeps its precision over a long session.
constexpr int kFoldLoops = 1024;

}  // namespace

double TweenStore::LoopLength(const TweenSlot& s) {
    return std::max(s.duration, 0.0);
}

// Delay 0.5, duration 2 and 3 loops give 6.5. The delay counts once, not per loop. An endless
// tween of zero duration has a finite length, just its delay, because repeating nothing takes no
// time.
double TweenStore::FullLength(const TweenSlot& s) {
    if (s.loops < 0 && s.duration > 0) return std::numeric_limits<double>::infinity();
    return s.delay + LoopLength(s) * std::max(s.loops, 1);
}

void TweenStore::Report(const std::string& message) const {
    if (mWarn) mWarn(message);
}

// A recycled slot already carries the generation that Free raised, so ids of its previous tween no
// longer match. A NaN or infinite duration becomes 0.
TweenId TweenStore::Create(bool sequence, std::unique_ptr<TweenDriver> driver, double duration) {
    uint32_t index;
    if (!mFree.empty()) {
        index = mFree.back();
        mFree.pop_back();
    } else {
        index = uint32_t(mSlots.size());
        mSlots.emplace_back();
    }
    TweenSlot& s = At(index);
    s.inUse = true;
    s.live = true;
    s.isSequence = sequence;
    s.duration = std::isfinite(duration) ? std::max(duration, 0.0) : 0.0;
    // A sequence runs its timeline at an even pace unless told otherwise; the slot default,
    // OutQuad, would bend the timing of all its children.
    if (sequence) s.ease = Ease::Linear;
    s.driver = std::move(driver);
    mActive.push_back(index);
    return {index, s.generation};
}

// A killed slot stays allocated for a while, so inUse alone is not enough: live hides it at once,
// and the generation hides it after reuse. The default id fails the range check.
TweenSlot* TweenStore::Find(TweenId id) {
    if (id.index >= mSlots.size()) return nullptr;
    TweenSlot& s = mSlots[id.index];
    return s.inUse && s.live && s.generation == id.generation ? &s : nullptr;
}

const TweenSlot* TweenStore::Find(TweenId id) const {
    return const_cast<TweenStore*>(this)->Find(id);
}

// Unlike Find, this needs an index already known to be valid. It is the check to repeat after
// anything that can run a callback.
bool TweenStore::Alive(uint32_t index, uint32_t generation) const {
    const TweenSlot& s = mSlots[index];
    return s.live && s.generation == generation;
}

void TweenStore::Fire(uint32_t index, std::function<void()> TweenSlot::*callback) {
    TweenSlot& s = At(index);
    if (!(s.*callback)) return;
    // Run a moved-out copy: the callback may replace itself or kill its tween.
    const uint32_t generation = s.generation;
    auto fn = std::move(s.*callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. While fn
    // runs the slot holds nothing, so a callback that moves its own tween does not call itself
    // again.
    s.*callback = nullptr;
    fn();
    TweenSlot& after = At(index);
    // Put the callback back for the next loop or update, unless it installed a replacement or the
    // slot now belongs to another tween.
    if (after.generation == generation && !(after.*callback)) after.*callback = std::move(fn);
}

void TweenStore::Update(float dt, float unscaledDt) {
    // Tweens created by callbacks during this pass start with the next one.
    const size_t count = mActive.size();
    // Loop by index: a callback that creates a tween can reallocate mActive, which would break
    // iterators. Slot references survive because the deque grows at its end.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = mActive[i];
        TweenSlot& s = At(index);
        if (!s.live || s.parent != kNoTween) continue;
        // The target is gone, so nothing may be written any more; the tween ends without onKill.
        if (s.hasTarget && !s.target) {
            KillSlot(index, false);
            continue;
        }
        if (s.paused || s.complete) continue;
        const double step = double(s.ignoreTimeScale ? unscaledDt : dt) * s.timeScale;
        // With time stopped nothing is applied, so onUpdate stays quiet and a tween does not
        // start.
        if (step <= 0.0) continue;
        const uint32_t generation = s.generation;
        GotoSlot(index, s.position + step, false);
        if (!Alive(index, generation)) continue;
        if (s.complete && s.autoKill) {
            KillSlot(index, true);
        } else if (s.loops < 0 && s.loopType != LoopType::Incremental && s.completedLoops >= kFoldLoops) {
            // At 1025 completed loops, 1024 are removed from the position and both loop counters,
            // leaving loop 1 at the same local time. Shifting drivenLoop too keeps a sequence from
            // seeing a loop change. Incremental tweens are left out because their loop number is
            // part of the value.
            const int folded = (s.completedLoops / 2) * 2;  // even, so yoyo keeps its direction
            s.position -= folded * s.duration;
            s.completedLoops -= folded;
            if (s.drivenLoop >= 0) s.drivenLoop -= folded;
        }
    }

    // Free what was killed and drop tweens that went into sequences.
    mScratch.clear();
    for (size_t i = 0; i < mActive.size(); ++i) {
        const uint32_t index = mActive[i];
        TweenSlot& s = At(index);
        // A slot can already be free here: when a killed sequence comes earlier in the list,
        // freeing it also frees a child that is still listed.
        if (!s.inUse || s.parent != kNoTween) continue;
        if (!s.live) {
            Free(index);
            continue;
        }
        mScratch.push_back(index);
    }
    std::swap(mActive, mScratch);
}

void TweenStore::GotoSlot(uint32_t index, double position, bool silent) {
    TweenSlot& s = At(index);
    if (!s.live || (s.hasTarget && !s.target)) return;
    const uint32_t generation = s.generation;
    position = std::clamp(position, 0.0, FullLength(s));
    const double previous = s.position;
    s.position = position;
    if (position < s.delay) {
        // Moving back into the delay restores the start value. A tween that has not started has
        // written nothing, so there is nothing to restore.
        if (s.started && position < previous) {
            s.complete = false;
            s.completedLoops = 0;
            ApplyAt(index, 0, 0.0, silent);
        }
        return;
    }
    if (!s.started) {
        // Set before onStart fires, so a callback that moves the tween does not capture again.
        // Rewinding leaves it set, so a replay uses the same start values.
        s.started = true;
        if (s.driver) s.driver->Capture(s.relative);
        if (!silent) {
            Fire(index, &TweenSlot::onStart);
            if (!Alive(index, generation)) return;
        }
    }

    const double length = LoopLength(s);
    const double played = position - s.delay;
    bool finished;
    int loop;
    double local;
    if (length <= 0.0) {
        // A zero-length tween is done as soon as it is reached, loops or not.
        finished = true;
        loop = std::max(s.loops, 1) - 1;
        local = 0.0;
    } else {
        finished = s.loops >= 0 && played >= length * s.loops - kEpsilon;
        if (finished) {
            // The end belongs to the last loop at full length. Plain division of 6 by 2 would give
            // loop 3 at time 0, which would show the start value instead.
            loop = s.loops - 1;
            local = length;
        } else {
            const double whole = std::floor(played / length);
            // The cap keeps the conversion to int in range for a very long position.
            loop = int(std::min(whole, 1e9));
            local = played - whole * length;
        }
    }

    if (!finished) s.complete = false;
    if (loop < s.completedLoops) s.completedLoops = loop;  // moved back (rewind or yoyo parent)
    // Going from loop 0 to loop 100, first is 36: loops 36 to 99 are each finished with their
    // callback, and 0 to 35 are passed over.
    int first = std::max(s.completedLoops, loop - kMaxLoopsPerUpdate);
    for (int l = first; l < loop; ++l) {
        // Each crossed loop is brought to its end before the next begins, so onStepComplete sees
        // the end value and a sequence's children finish.
        ApplyAt(index, l, length, silent);
        if (!Alive(index, generation)) return;
        s.completedLoops = l + 1;
        if (!silent) {
            Fire(index, &TweenSlot::onStepComplete);
            if (!Alive(index, generation)) return;
        }
    }
    s.completedLoops = loop;

    ApplyAt(index, loop, local, silent);
    if (!Alive(index, generation)) return;
    if (!silent) {
        Fire(index, &TweenSlot::onUpdate);
        if (!Alive(index, generation)) return;
    }
    // The loop above stops before the current one, so the last onStepComplete fires here, ahead of
    // onComplete. The complete flag keeps both from repeating until the tween moves back.
    if (finished && !s.complete) {
        s.complete = true;
        s.completedLoops = std::max(s.loops, 1);
        if (!silent) {
            Fire(index, &TweenSlot::onStepComplete);
            if (!Alive(index, generation)) return;
            Fire(index, &TweenSlot::onComplete);
        }
    }
}

// Maps a loop and a local time to eased progress. In a yoyo of length 2, loop 1 at 0.5 has
// progress 0.25 and plays backwards, so t is 0.75. Zero length counts as progress 1, the end
// value.
void TweenStore::ApplyAt(uint32_t index, int loop, double local, bool silent) {
    TweenSlot& s = At(index);
    if (s.hasTarget && !s.target) return;
    const double length = LoopLength(s);
    const double progress = length > 0.0 ? std::clamp(local / length, 0.0, 1.0) : 1.0;
    const bool backwards = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float t = float(backwards ? 1.0 - progress : progress);
    if (!s.isSequence) {
        if (s.driver)
            s.driver->Apply(Evaluate(s.ease, t), s.loopType == LoopType::Incremental ? loop : 0, s.snapping);
        return;
    }
    // For a sequence the ease bends time itself. The clamp keeps an eased value outside 0 to 1
    // from leaving the timeline.
    const double time = std::clamp(double(Evaluate(s.ease, t)), 0.0, 1.0) * length;
    // A yoyo loop begins where the last one ended, so it needs no reset and the children simply
    // run back.
    if (loop != s.drivenLoop) {
        // A restarting loop first puts every child back at its start, quietly.
        if (s.drivenLoop >= 0 && s.loopType != LoopType::Yoyo) {
            const uint32_t generation = s.generation;
            DriveSequence(index, 0.0, true);
            if (!Alive(index, generation)) return;
        }
        s.drivenLoop = loop;
    }
    DriveSequence(index, time, silent);
}

// With boundaries at 1 and 2, a move from 0.5 to 2.5 becomes the steps 0.5 to 1, 1 to 2 and 2 to
// 2.5. A boundary equal to the goal is left to the final step. Before the first drive the start is
// -1, so a callback at time 0 lies ahead and fires.
void TweenStore::DriveSequence(uint32_t index, double to, bool silent) {
    TweenSlot& s = At(index);
    const uint32_t generation = s.generation;
    double from = s.driven;
    if (to == from) return;
    // Stop at every boundary in between, so completions and callbacks come
    // in timeline order even when one update covers several of them.
    if (to > from) {
        for (size_t b = 0; b < s.boundaries.size(); ++b) {
            const double at = s.boundaries[b];
            if (at <= from) continue;
            if (at >= to) break;
            DriveStep(index, from, at, silent);
            if (!Alive(index, generation)) return;
            from = at;
            s.driven = at;
        }
    } else {
        for (size_t b = s.boundaries.size(); b-- > 0;) {
            const double at = s.boundaries[b];
            if (at >= from) continue;
            if (at <= to) break;
            DriveStep(index, from, at, silent);
            if (!Alive(index, generation)) return;
            from = at;
            s.driven = at;
        }
    }
    DriveStep(index, from, to, silent);
    if (!Alive(index, generation)) return;
    // After a quiet rewind to the start, callbacks at time 0 are due again.
    s.driven = silent && to <= 0.0 ? -1.0 : to;
}

// Drives the items over one stretch without inner boundaries. Going backwards visits them in
// reverse order, so when children write the same value the earliest one has the last word.
void TweenStore::DriveStep(uint32_t index, double from, double to, bool silent) {
    TweenSlot& s = At(index);
    const uint32_t generation = s.generation;
    const bool forward = to > from;
    // A started sequence does not change, so the item list is stable here.
    const size_t n = s.items.size();
    for (size_t k = 0; k < n; ++k) {
        const SequenceItem& item = s.items[forward ? k : n - 1 - k];
        if (item.slot == kNoTween) {
            if (silent || !item.callback) continue;
            // The window leaves out the starting time and includes the goal. A callback at 1 fires
            // in the step 0.5 to 1 but not again in 1 to 2, and the same holds in reverse.
            const bool due =
                forward ? (item.start > from && item.start <= to) : (item.start >= to && item.start < from);
            if (!due) continue;
            item.callback();
            if (!Alive(index, generation)) return;
            continue;
        }
        const TweenSlot& child = At(item.slot);
        // A child starting at 1 with length 2 gets 1.5 when the sequence is at 2.5, and stays at 2
        // afterwards. The item length includes the child's delay and loops.
        const double local = std::clamp(to - item.start, 0.0, item.length);
        if (forward) {
            if (to < item.start) continue;
            // A child that has finished is left alone, so later steps do not write its end value
            // over what another child writes.
            if (child.complete && child.position >= local) continue;
        } else if (child.position <= local) {
            continue;
        }
        // Going backwards, children not beyond their goal were skipped above, so a rewind does not
        // start one that never played. A nested sequence recurses from here.
        GotoSlot(item.slot, local, silent);
        if (!Alive(index, generation)) return;
    }
}

void TweenStore::KillSlot(uint32_t index, bool fireOnKill) {
    TweenSlot& s = At(index);
    if (!s.live) return;
    // Cleared first, so a Kill made from onKill returns at once. The slot keeps its contents,
    // because one of its callbacks may still be running further up the stack.
    s.live = false;
    for (const SequenceItem& item : s.items)
        if (item.slot != kNoTween) KillSlot(item.slot, false);
    if (fireOnKill && s.onKill) {
        auto fn = std::move(s.onKill);
        s.onKill = nullptr;
        fn();
    }
}

void TweenStore::Free(uint32_t index) {
    TweenSlot& s = At(index);
    if (!s.inUse) return;
    s.inUse = false;
    s.live = false;
    // The raised generation makes old handles to this slot miss in Find.
    const uint32_t generation = s.generation + 1;
    std::vector<SequenceItem> items = std::move(s.items);
    TweenSlot fresh;
    fresh.generation = generation;
    std::swap(s, fresh);
    mFree.push_back(index);
    // Children left mActive when they were nested, so their sequence has to release them.
    for (const SequenceItem& item : items)
        if (item.slot != kNoTween) Free(item.slot);
    // `fresh` now holds the old callbacks and driver; they go here, after
    // the slot itself is consistent again.
}

void TweenStore::CompleteSlot(uint32_t index) {
    TweenSlot& s = At(index);
    if (!s.live || s.complete) return;
    const uint32_t generation = s.generation;
    if (!std::isinf(FullLength(s))) {
        GotoSlot(index, FullLength(s), false);
        return;
    }
    // Endless: finish the loop that is playing and stop there.
    if (!s.started) {
        // The driver must capture its start value before ApplyAt writes, so a tween still in its
        // delay is started first.
        GotoSlot(index, s.delay, false);
        if (!Alive(index, generation)) return;
    }
    const double length = LoopLength(s);
    // Length is above 0 here, since only then is the full length infinite. At 5 seconds played
    // with length 2 this is loop 2, which is shown at its end.
    const int loop = int(std::floor(std::max(s.position - s.delay, 0.0) / length));
    ApplyAt(index, loop, length, false);
    if (!Alive(index, generation)) return;
    s.complete = true;
    Fire(index, &TweenSlot::onComplete);
}

void TweenStore::Kill(TweenId id, bool complete) {
    TweenSlot* s = Find(id);
    if (!s || s->parent != kNoTween) return;
    if (complete) {
        CompleteSlot(id.index);
        // A completion callback may have killed the tween already; going on would then act on a
        // dead slot.
        if (!Alive(id.index, id.generation)) return;
    }
    KillSlot(id.index, true);
}

void TweenStore::Complete(TweenId id) {
    TweenSlot* s = Find(id);
    if (!s || s->parent != kNoTween) return;
    CompleteSlot(id.index);
    if (Alive(id.index, id.generation) && s->complete && s->autoKill) KillSlot(id.index, true);
}

void TweenStore::Goto(TweenId id, double time, bool andPlay) {
    TweenSlot* s = Find(id);
    if (!s || s->parent != kNoTween) return;
    // Set before moving, so a callback fired on the way can still pause or play the tween.
    s->paused = !andPlay;
    GotoSlot(id.index, s->delay + std::max(time, 0.0), false);
}

void TweenStore::Restart(TweenId id) {
    ToStart(id, false);
}

void TweenStore::Rewind(TweenId id) {
    ToStart(id, true);
}

void TweenStore::ToStart(TweenId id, bool paused) {
    TweenSlot* s = Find(id);
    if (!s || s->parent != kNoTween) return;
    GotoSlot(id.index, 0.0, true);
    s->position = 0.0;
    // Reset after the move, because GotoSlot marks a zero-length tween without delay as complete
    // even at position 0. From 0 the delay runs again.
    s->complete = false;
    s->completedLoops = 0;
    s->paused = paused;
}

// Kills leave mActive entries in place, so the index stays good, and the size is read anew so
// matching tweens created by callbacks are caught too. A tween inside a sequence is not matched by
// its own target.
int TweenStore::KillTweensOf(const Object& target, bool complete) {
    const ObjectToken* key = target.Token().get();
    int killed = 0;
    for (size_t i = 0; i < mActive.size(); ++i) {
        const uint32_t index = mActive[i];
        TweenSlot& s = At(index);
        if (!s.live || s.parent != kNoTween || s.targetKey != key) continue;
        ++killed;
        Kill({index, s.generation}, complete);
    }
    return killed;
}

int TweenStore::KillAll(bool complete) {
    int killed = 0;
    for (size_t i = 0; i < mActive.size(); ++i) {
        const uint32_t index = mActive[i];
        TweenSlot& s = At(index);
        if (!s.live || s.parent != kNoTween) continue;
        ++killed;
        Kill({index, s.generation}, complete);
    }
    return killed;
}

// Paused and delayed tweens count; one kept after completing does not.
bool TweenStore::IsTweening(const Object& target) const {
    const ObjectToken* key = target.Token().get();
    for (uint32_t index : mActive) {
        const TweenSlot& s = mSlots[index];
        if (s.live && s.parent == kNoTween && s.targetKey == key && !s.complete) return true;
    }
    return false;
}

// Unlike IsTweening, this includes completed tweens that are kept.
size_t TweenStore::ActiveCount() const {
    size_t n = 0;
    for (uint32_t index : mActive) {
        const TweenSlot& s = mSlots[index];
        if (s.live && s.parent == kNoTween) ++n;
    }
    return n;
}

bool TweenStore::Insert(TweenId sequence, TweenId child, double at, bool join) {
    TweenSlot* s = Find(sequence);
    TweenSlot* c = Find(child);
    if (!s || !s->isSequence) {
        Report("sequence: not a live sequence");
        return false;
    }
    if (!c || sequence == child) {
        Report("sequence: the tween to add is not live");
        return false;
    }
    // Refusing a nested tween on either side keeps the structure a tree, so the recursion in
    // KillSlot and Free ends.
    if (s->started || s->parent != kNoTween) {
        Report("sequence: a sequence is built before it starts and before it is nested");
        return false;
    }
    if (c->parent != kNoTween || c->started) {
        Report("sequence: the tween to add is already playing or in a sequence");
        return false;
    }
    // An infinite length would leave no end to append after.
    if (c->loops < 0) {
        Report("sequence: an endless tween plays one loop inside a sequence");
        c->loops = 1;
    }
    // In a sequence of duration 3, appending a tween of length 2 starts it at 3 and ends at 5;
    // joining one of length 4 also starts at 3 and extends the end to 7.
    const double start = join ? s->lastAppendStart : (at < 0.0 ? s->duration : at);
    // The length is copied into the item, so a later change to the child's timing does not move
    // the timeline.
    const double length = FullLength(*c);
    c->parent = sequence.index;
    c->paused = false;
    // upper_bound places an equal start after those already there, so items at the same time keep
    // the order they were added in.
    auto pos = std::upper_bound(s->items.begin(), s->items.end(), start,
                                [](double t, const SequenceItem& item) { return t < item.start; });
    s->items.insert(pos, SequenceItem{start, length, child.index, {}});
    s->lastAppendStart = start;
    s->duration = std::max(s->duration, start + length);
    RebuildBoundaries(*s);
    return true;
}

bool TweenStore::InsertCallback(TweenId sequence, double at, std::function<void()> fn) {
    TweenSlot* s = Find(sequence);
    if (!s || !s->isSequence || s->started || s->parent != kNoTween) {
        Report("sequence: callbacks are added to a live sequence before it starts");
        return false;
    }
    const double start = at < 0.0 ? s->duration : at;
    auto pos = std::upper_bound(s->items.begin(), s->items.end(), start,
                                [](double t, const SequenceItem& item) { return t < item.start; });
    s->items.insert(pos, SequenceItem{start, 0.0, kNoTween, std::move(fn)});
    // A callback past the end extends the sequence so that it is reached. lastAppendStart stays,
    // so a later join still lines up with the last tween.
    s->duration = std::max(s->duration, start);
    RebuildBoundaries(*s);
    return true;
}

bool TweenStore::AppendInterval(TweenId sequence, double seconds) {
    TweenSlot* s = Find(sequence);
    if (!s || !s->isSequence || s->started || s->parent != kNoTween) {
        Report("sequence: intervals are added to a live sequence before it starts");
        return false;
    }
    // No item is stored; the gap exists because the next append starts at the longer duration.
    s->duration += std::max(seconds, 0.0);
    return true;
}

void TweenStore::RebuildBoundaries(TweenSlot& s) {
    s.boundaries.clear();
    for (const SequenceItem& item : s.items) {
        s.boundaries.push_back(item.start);
        if (item.slot != kNoTween) s.boundaries.push_back(item.start + item.length);
    }
    // Items are sorted by start, but overlapping ones can end in another order. Items 0 to 2 and 2
    // to 3 give 0, 2, 2, 3, and then 0, 2, 3 without the repeat.
    std::sort(s.boundaries.begin(), s.boundaries.end());
    s.boundaries.erase(std::unique(s.boundaries.begin(), s.boundaries.end()), s.boundaries.end());
}

}  // namespace platform
