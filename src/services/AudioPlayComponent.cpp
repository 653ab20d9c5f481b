/*
 * Plays a sound by name through AudioPlayManager, behind a time limit shared by all instances.
 */
#include "services/AudioPlayComponent.h"

#include "foundation/core/SingletonRegistry.h"
#include "platform/core/Engine.h"
#include "services/AudioPlayManager.h"

namespace carline {

namespace {
const ResetHook kReset{&AudioPlayComponent::ResetForTests};
}  // namespace

void AudioPlayComponent::PlayAudio(const std::string& soundName) {
    const double now = GetEngine().Time().unscaledTime;
    // After a play at 10.0 s, a request at 11.0 s is still dropped.
    if (sLastPlay && now - *sLastPlay <= 1.0) return;
    sLastPlay = now;
    AudioPlayManager::Instance().PlaySound(soundName, true);
}

}  // namespace carline
