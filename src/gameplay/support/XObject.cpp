/*
 * Reports an object that is destroyed before Dispose() ran, through the engine's log while there
 * is an engine and on stderr otherwise.
 */
#include "gameplay/support/XObject.h"

#include <cstdio>

#include "foundation/core/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

XObject::~XObject() {
    if (mDisposed) return;
    if (auto* engine = GameContext::TryEngine())
        engine->GetLog().Errorf("memory: {0} \"{1}\" was never released", mTypeName, mDebugName);
    else
        std::fprintf(stderr, "Memory leak!!!(Type: %s), (Instance: %s)\n", mTypeName.c_str(),
                     mDebugName.c_str());
}

void XObject::Dispose() {
    if (mDisposed) return;
    // Set before OnDispose(), so a nested Dispose() call from there returns at once.
    mDisposed = true;
    OnDispose();
}

}  // namespace carline
