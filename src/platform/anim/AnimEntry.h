#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/AnimTrackEntry.h"

namespace platform {

// Handle of a track entry returned by SetAnimation/AddAnimation. It expires
// once the entry has left its track (replaced or cleared) and was dropped;
// setters on an expired handle do nothing.
class AnimEntry {
  public:
    AnimEntry() = default;
    explicit AnimEntry(std::weak_ptr<AnimTrackEntry> entry) : mEntry(std::move(entry)) {}

    bool IsValid() const { return !mEntry.expired(); }
    // At the end of every play-through (each loop of a looping one).
    AnimEntry& OnComplete(std::function<void()> fn) {
        if (auto e = mEntry.lock()) e->onComplete = std::move(fn);
        return *this;
    }
    // When it starts playing (queued entries: when their turn comes).
    AnimEntry& OnStart(std::function<void()> fn) {
        if (auto e = mEntry.lock()) e->onStart = std::move(fn);
        return *this;
    }
    // When it leaves the track: replaced, cleared or followed by a queued one.
    AnimEntry& OnEnd(std::function<void()> fn) {
        if (auto e = mEntry.lock()) e->onEnd = std::move(fn);
        return *this;
    }
    AnimEntry& SetTimeScale(float scale) {
        if (auto e = mEntry.lock()) e->timeScale = scale;
        return *this;
    }

    std::string Name() const {
        auto e = mEntry.lock();
        return e ? e->name : std::string();
    }
    // The animation's real length in seconds (0 when unknown).
    float Duration() const {
        auto e = mEntry.lock();
        return e ? e->duration : 0.f;
    }
    float TrackTime() const {
        auto e = mEntry.lock();
        return e ? e->time : 0.f;
    }
    bool Loop() const {
        auto e = mEntry.lock();
        return e && e->loop;
    }
    bool IsComplete() const {
        auto e = mEntry.lock();
        return e && e->completions > 0;
    }

  private:
    std::weak_ptr<AnimTrackEntry> mEntry;
};

}  // namespace platform
