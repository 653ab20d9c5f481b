#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenTypes.h"

namespace platform {

inline constexpr uint32_t kNoTween = 0xffffffffu;

// Identifies one tween in its store; the generation tells a reused slot
// from the tween that was there before.
struct TweenId {
    uint32_t index = kNoTween;
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

// One entry of a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
    double start = 0.0;
    double length = 0.0;       // 0 for callbacks
    uint32_t slot = kNoTween;  // the nested tween, or kNoTween for a callback
    std::function<void()> callback;
};

// The settings and running state of one tween or sequence, kept in the
// store's slot array and reached through Tween and Sequence handles.
struct TweenSlot {
    uint32_t generation = 1;
    bool inUse = false;  // allocated (killed tweens stay allocated until the update frees them)
    bool live = false;   // created and not killed
    bool isSequence = false;

    // Settings.
    double duration = 0.0;  // one loop, seconds
    double delay = 0.0;
    float timeScale = 1.f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool snapping = false;
    bool paused = false;
    bool hasTarget = false;
    Ref<Object> target;
    const ObjectToken* targetKey = nullptr;

    // Running state.
    double position = 0.0;  // seconds since the tween was first updated, delay included
    int completedLoops = 0;
    bool started = false;  // start values captured
    bool complete = false;
    uint32_t parent = kNoTween;  // owning sequence

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::unique_ptr<TweenDriver> driver;

    // Sequences.
    std::vector<SequenceItem> items;  // ordered by start, stable
    std::vector<double> boundaries;   // sorted times where an item starts, ends or calls back
    double lastAppendStart = 0.0;
    double driven = -1.0;  // last local time the children were driven to; -1 before the first
    int drivenLoop = -1;
};

}  // namespace platform
