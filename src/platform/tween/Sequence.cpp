/*
 * Forwards building calls to the store behind the handle; once that store is gone they do nothing.
 */
#include "platform/tween/Sequence.h"

namespace platform {

void Sequence::Add(TweenId child, double at, bool join) {
    if (auto store = mStore.lock()) store->Insert(mId, child, at, join);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto store = mStore.lock()) store->AppendInterval(mId, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto store = mStore.lock()) store->InsertCallback(mId, -1.0, std::move(fn));
    return *this;
}

// Negative times become 0, because AppendCallback passes -1 to mean the end of the sequence.
Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
    if (auto store = mStore.lock()) store->InsertCallback(mId, seconds < 0.f ? 0.0 : seconds, std::move(fn));
    return *this;
}

}  // namespace platform
