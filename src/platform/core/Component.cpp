/*
 * Reaches scene and engine through the owning object, and uses mEnabledCalled to keep enable and
 * disable hooks paired.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {

Transform& Component::GetTransform() const {
    return mOwner->GetTransform();
}
Scene& Component::GetScene() const {
    return mOwner->GetScene();
}
Engine& Component::GetEngine() const {
    return mOwner->GetScene().GetEngine();
}

bool Component::IsActiveAndEnabled() const {
    return mEnabled && mOwner && mOwner->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // Without an owner or before Awake only the flag changes.
    if (!mOwner || !mAwoken) return;
    if (enabled && mOwner->ActiveInHierarchy() && !mEnabledCalled) {
        // Set before the hook, so disabling again from inside OnEnable still delivers OnDisable.
        mEnabledCalled = true;
        OnEnable();
    } else if (!enabled && mEnabledCalled) {
        mEnabledCalled = false;
        OnDisable();
    }
}

}  // namespace platform
