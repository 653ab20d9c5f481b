#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimBinding.h"
#include "platform/anim/AnimEntry.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/json/JsonBind.h"

namespace platform {

// Plays the animations of a skeleton asset on the named children of its
// object (UI stars, chests, confetti). Tracks play independently; a higher
// track overrides the lower ones where both key the same property. An
// animation that is not looping holds its last pose after it completes,
// until something else plays or the track is cleared. The component
// advances in its Update with the frame's (or the real) time.
//
// Prefab fields: "skeleton" (resource path, e.g. "Anim/StarRating"), "skin",
// "animation" and "loop" (played on track 0 when it wakes), "timeScale",
// "unscaledTime".
class SkeletonAnimation : public Component {
  public:
    static constexpr int kMaxTracks = 8;

    std::string skeleton;
    std::string skin;
    std::string animation;
    bool loop = false;
    float timeScale = 1.f;
    bool unscaledTime = false;
    CL_JSON_FIELDS_FRIEND(SkeletonAnimation, skeleton, skin, animation, loop, timeScale, unscaledTime)

    // Replaces what plays on `track` (and drops what was queued there). An
    // unknown name is logged and plays as an empty animation that completes
    // on the next update, so whoever waits for it is not left hanging.
    AnimEntry SetAnimation(int track, std::string_view name, bool loop);
    // Queues an animation to start `delay` seconds after the last one queued
    // on `track` ends (its first play-through when it loops); on an empty
    // track it starts after `delay`.
    AnimEntry AddAnimation(int track, std::string_view name, bool loop, float delay = 0.f);
    // Fades the track's keyed objects back to the setup pose over
    // `mixDuration` seconds, then leaves the track empty.
    void SetEmptyAnimation(int track, float mixDuration);
    // Stops the track where it is; the pose stays as last applied.
    void ClearTrack(int track);
    void ClearTracks();
    void SetToSetupPose();
    bool SetSkin(std::string_view name);
    const std::string& Skin() const { return skin; }

    AnimEntry GetCurrent(int track) const;
    bool HasAnimation(std::string_view name);
    // Length of an animation in seconds; 0 when there is none of that name.
    float AnimationDuration(std::string_view name);
    void SetTimeScale(float scale) { timeScale = scale; }
    float TimeScale() const { return timeScale; }
    // Loads another skeleton asset; tracks are cleared.
    bool SetSkeleton(std::string_view path);
    const SkeletonData* Data() { return EnsureLoaded() ? mData.get() : nullptr; }

    // Advances the tracks by `seconds` of animation time and applies the pose.
    void Advance(float seconds);

    // Every completion on any track: (track, animation name). Fires after the
    // entry's own OnComplete.
    Signal<int, const std::string&> onComplete;

    void Awake() override;
    void Update(float dt) override;

  private:
    struct Track {
        std::shared_ptr<AnimTrackEntry> current;
        std::deque<std::shared_ptr<AnimTrackEntry>> queue;
        std::shared_ptr<AnimTrackEntry> fading;  // the entry SetEmptyAnimation fades out
        float fadeTime = 0.f, fadeDuration = 0.f;
    };

    bool EnsureLoaded();
    Track* TrackAt(int track, bool create);
    std::shared_ptr<AnimTrackEntry> MakeEntry(int track, std::string_view name, bool loop);
    void StartEntry(Track& t, std::shared_ptr<AnimTrackEntry> entry);
    void EndEntry(const std::shared_ptr<AnimTrackEntry>& entry);
    void AdvanceTrack(int index, float seconds);
    void ApplyPose();
    static float SampleTime(const AnimTrackEntry& e);

    std::shared_ptr<const SkeletonData> mData;
    bool mLoadTried = false;
    AnimBinding mBinding;
    std::vector<Track> mTracks;
};

}  // namespace platform
