/*
 * Plays queued and looping clips on numbered tracks and writes their poses to the bound objects.
 * SetAnimation and AddAnimation build an entry with MakeEntry and make it current or queue it;
 * Advance moves the tracks on, fires start, completion and end callbacks, and then applies the
 * poses. Callbacks can call back into this component, so the code updates a track before it calls
 * out and checks afterwards that the entry is still current. Entries hold clips from mData, so
 * tracks are cleared before it is replaced.
 */
#include "platform/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {
// Completions fired by one update before the rest are counted silently
// (a tiny looping animation after a long stall).
constexpr int kMaxCompletionsPerUpdate = 64;
}  // namespace

void SkeletonAnimation::Awake() {
    if (skeleton.empty() || !EnsureLoaded()) return;
    if (!animation.empty() && !GetCurrent(0).IsValid()) SetAnimation(0, animation, loop);
}

void SkeletonAnimation::Update(float dt) {
    if (!mData) return;
    const float seconds = unscaledTime ? GetEngine().Time().unscaledDeltaTime : dt;
    Advance(seconds * timeScale);
}

bool SkeletonAnimation::EnsureLoaded() {
    if (mData) return true;
    if (mLoadTried) return false;
    mLoadTried = true;
    Log& log = GetEngine().GetLog();
    if (skeleton.empty()) {
        log.Errorf("animation: skeleton animation on {}: no skeleton asset set", GetGameObject().Path());
        return false;
    }
    mData = AnimLibrary::Of(GetEngine()).LoadSkeleton(skeleton);
    if (!mData) return false;
    JsonErrors errors;
    mBinding.Bind(GetGameObject(), mData->Clips(), skeleton, errors);
    for (const auto& e : errors.All())
        log.Errorf("animation: skeleton {}", e.Text());
    // The skin field wins, then a skin named "default" if the asset has one. SetSkin calls
    // EnsureLoaded again, which returns at once because mData is set.
    const std::string wanted = !skin.empty() ? skin : mData->FindSkin("default") ? "default" : "";
    if (!wanted.empty()) SetSkin(wanted);
    return true;
}

bool SkeletonAnimation::SetSkeleton(std::string_view path) {
    ClearTracks();
    skeleton = std::string(path);
    mData.reset();
    mLoadTried = false;
    return EnsureLoaded();
}

SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track, bool create) {
    if (track < 0 || track >= kMaxTracks) {
        GetEngine().GetLog().Errorf("animation: skeleton animation on {}: no track {} (0 to {})",
                                    GetGameObject().Path(), track, kMaxTracks - 1);
        return nullptr;
    }
    // Growing the vector can move the tracks, so a Track pointer must not be used after code that
    // may add a track.
    if (create && int(mTracks.size()) <= track) mTracks.resize(size_t(track) + 1);
    return track < int(mTracks.size()) ? &mTracks[size_t(track)] : nullptr;
}

std::shared_ptr<AnimTrackEntry> SkeletonAnimation::MakeEntry(int track, std::string_view name, bool loopIt) {
    auto e = std::make_shared<AnimTrackEntry>();
    e->track = track;
    e->name = std::string(name);
    e->loop = loopIt;
    if (EnsureLoaded()) e->clip = mData->FindAnimation(name);
    if (!e->clip)
        GetEngine().GetLog().Errorf("animation: skeleton {}: no animation \"{}\" (on {})", skeleton, name,
                                    GetGameObject().Path());
    e->duration = e->clip ? e->clip->duration : 0.f;
    return e;
}

void SkeletonAnimation::EndEntry(const std::shared_ptr<AnimTrackEntry>& entry) {
    if (!entry || entry->ended) return;
    // Set before the callback, so a callback that clears or replaces the track again cannot fire
    // onEnd twice.
    entry->ended = true;
    if (auto fn = entry->onEnd) fn();
}

AnimEntry SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loopIt) {
    Track* t = TrackAt(track, true);
    if (!t) return {};
    auto entry = MakeEntry(track, name, loopIt);
    auto old = std::move(t->current);
    t->queue.clear();
    t->fading.reset();
    t->current = entry;
    // Show the first frame now, so nothing flashes in its old pose first.
    if (entry->clip) mBinding.Apply(*entry->clip, 0.f);
    // Last, with the new entry already in place: onEnd sees it as current and may itself play
    // something, and t may dangle afterwards.
    EndEntry(old);
    return AnimEntry(entry);
}

AnimEntry SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loopIt, float delay) {
    Track* t = TrackAt(track, true);
    if (!t) return {};
    auto entry = MakeEntry(track, name, loopIt);
    entry->delay = std::max(delay, 0.f);
    if (!t->current) {
        // A delay of 0.5 starts at -0.5; AdvanceTrack counts it up to 0 before starting, and
        // ApplyPose skips it until then.
        entry->time = -entry->delay;
        t->current = entry;
        if (entry->clip && entry->delay <= 0.f) mBinding.Apply(*entry->clip, 0.f);
    } else {
        t->queue.push_back(entry);
    }
    return AnimEntry(entry);
}

void SkeletonAnimation::SetEmptyAnimation(int track, float mixDuration) {
    Track* t = TrackAt(track, false);
    if (!t) return;
    auto old = std::move(t->current);
    t->current.reset();
    t->queue.clear();
    t->fading.reset();
    if (old && old->clip) {
        if (mixDuration > 0.f) {
            // Keeps the entry alive for the fade, though its onEnd fires now. Its time stands
            // still from here, so the pose it fades from is frozen. AdvanceTrack dereferences
            // fading->clip, hence the clip check above.
            t->fading = old;
            t->fadeTime = 0.f;
            t->fadeDuration = mixDuration;
        } else {
            mBinding.ApplySetup(*old->clip);
        }
    }
    EndEntry(old);
}

void SkeletonAnimation::ClearTrack(int track) {
    Track* t = TrackAt(track, false);
    if (!t) return;
    auto old = std::move(t->current);
    t->current.reset();
    t->queue.clear();
    t->fading.reset();
    EndEntry(old);
}

void SkeletonAnimation::ClearTracks() {
    for (size_t i = 0; i < mTracks.size(); ++i)
        ClearTrack(int(i));
}

void SkeletonAnimation::SetToSetupPose() {
    mBinding.ApplySetupAll();
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    if (!EnsureLoaded()) return false;
    Log& log = GetEngine().GetLog();
    const auto* entries = mData->FindSkin(name);
    if (!entries) {
        log.Errorf("animation: skeleton {}: no skin \"{}\"", skeleton, name);
        return false;
    }
    // A bad entry is logged and the others still apply, so the skin counts as set and true is
    // returned.
    for (const auto& entry : *entries) {
        GameObject* object = mBinding.Object(entry.target);
        if (!object) {
            log.Errorf("animation: skeleton {}: skin \"{}\": no object \"{}\" below {}", skeleton, name,
                       entry.target, GetGameObject().Path());
            continue;
        }
        if (!entry.isChoice) {
            object->SetActive(entry.active);
            continue;
        }
        if (!object->FindChild(entry.child))
            log.Errorf("animation: skeleton {}: skin \"{}\": \"{}\" has no child \"{}\"", skeleton, name,
                       entry.target, entry.child);
        for (auto& child : object->Children())
            child->SetActive(child->Name() == entry.child);
    }
    skin = std::string(name);
    return true;
}

AnimEntry SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || track >= int(mTracks.size()) || !mTracks[size_t(track)].current) return {};
    return AnimEntry(mTracks[size_t(track)].current);
}

bool SkeletonAnimation::HasAnimation(std::string_view name) {
    return EnsureLoaded() && mData->FindAnimation(name) != nullptr;
}

float SkeletonAnimation::AnimationDuration(std::string_view name) {
    const AnimClip* clip = EnsureLoaded() ? mData->FindAnimation(name) : nullptr;
    return clip ? clip->duration : 0.f;
}

float SkeletonAnimation::SampleTime(const AnimTrackEntry& e) {
    const float t = std::max(e.time, 0.f);
    if (e.duration <= 0.f) return 0.f;
    // At 1.2 s of a 0.5 s clip, a loop shows 0.2 s and a single run holds 0.5 s.
    return e.loop ? std::fmod(t, e.duration) : std::min(t, e.duration);
}

void SkeletonAnimation::Advance(float seconds) {
    // Callbacks may add tracks, so the count is read on every pass.
    for (size_t i = 0; i < mTracks.size(); ++i)
        AdvanceTrack(int(i), seconds);
    ApplyPose();
}

void SkeletonAnimation::AdvanceTrack(int index, float seconds) {
    // Looked up again at each use, since a callback may grow mTracks and move its elements.
    auto track = [&]() -> Track& { return mTracks[size_t(index)]; };
    if (track().fading) {
        track().fadeTime += seconds;
        if (track().fadeTime >= track().fadeDuration) {
            mBinding.ApplySetup(*track().fading->clip);
            track().fading.reset();
        }
    }
    // This reference keeps the entry alive while callbacks replace it on the track.
    std::shared_ptr<AnimTrackEntry> e = track().current;
    if (!e) return;
    e->time += seconds * e->timeScale;
    if (!e->started && e->time >= 0.f) {
        e->started = true;
        if (auto fn = e->onStart) fn();
        if (track().current != e) return;
    }
    int fired = 0;
    // Catches up on each end passed: a 0.5 s loop at time 1.2 completes for 0.5 and 1.0, and the
    // next is due at 1.5.
    while (e->time >= 0.f) {
        bool due;
        if (e->duration <= 0.f)
            due = e->completions == 0;  // empty or unknown: completes once, looping or not
        else if (e->loop)
            due = e->time >= float(e->completions + 1) * e->duration;
        else
            due = e->completions == 0 && e->time >= e->duration;
        if (!due) break;
        if (++fired > kMaxCompletionsPerUpdate) {
            // Skips the rest: a 0.25 s loop at 100 s jumps to 400 completions, so they are not
            // fired later. The duration is above 0 here, as an empty clip completes only once.
            e->completions = int(e->time / e->duration);
            break;
        }
        ++e->completions;
        if (auto fn = e->onComplete) fn();
        if (track().current != e) return;  // the callback played something else
        onComplete.Emit(index, e->name);
        if (track().current != e) return;
    }
    if (track().queue.empty()) return;
    auto next = track().queue.front();
    // A 0.5 s entry followed by one with a 0.2 s delay hands over at 0.7; at time 0.75 the next
    // one starts at 0.05, so the overshoot is kept.
    const float switchAt = e->duration + next->delay;
    if (e->time < switchAt) return;
    track().queue.pop_front();
    next->time = e->time - switchAt;
    track().current = next;
    EndEntry(e);
    // Zero seconds, so neither the fade nor the entry's time moves twice in one update. Skipped
    // when onEnd has put something else on the track.
    if (track().current == next) AdvanceTrack(index, 0.f);  // its start and, if due, its completion
}

void SkeletonAnimation::ApplyPose() {
    for (const Track& t : mTracks) {
        // The fade goes first, so a new entry on the same track writes over it. The last argument
        // falls from 1 to 0: 0.1 s into a 0.4 s fade gives 0.75.
        if (t.fading && t.fading->clip && t.fadeDuration > 0.f)
            mBinding.Apply(*t.fading->clip, SampleTime(*t.fading), 1.f - t.fadeTime / t.fadeDuration);
        if (t.current && t.current->clip && t.current->time >= 0.f)
            mBinding.Apply(*t.current->clip, SampleTime(*t.current));
    }
}

}  // namespace platform
