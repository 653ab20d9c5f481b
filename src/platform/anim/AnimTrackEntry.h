#pragma once

#include <functional>
#include <string>

namespace platform {

class AnimClip;

// One animation playing or queued on a SkeletonAnimation track. Owned by
// the track; callers hold it through AnimEntry.
struct AnimTrackEntry {
    int track = 0;
    std::string name;
    const AnimClip* clip = nullptr;  // null: unknown name or the empty animation
    float duration = 0.f;
    bool loop = false;
    float time = 0.f;   // track time; below 0 while a delay runs
    float delay = 0.f;  // queued entries: seconds after the previous one's end
    float timeScale = 1.f;
    int completions = 0;
    bool started = false;
    bool ended = false;
    std::function<void()> onStart, onComplete, onEnd;
};

}  // namespace platform
