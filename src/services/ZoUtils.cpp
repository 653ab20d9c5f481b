/*
 * Has the current device SDK ensure that the kReceiver receiver exists.
 */
#include "services/ZoUtils.h"

#include "services/DeviceSdk.h"

namespace carline {

void ZoUtils::Initialize() {
    DeviceSdk::Current().EnsureReceiver(kReceiver, nullptr);
}

}  // namespace carline
