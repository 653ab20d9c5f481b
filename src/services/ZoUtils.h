#pragma once

namespace carline {

// Device utilities. The game only needs its receiver object to exist; the
// messages it may send (such as a tracking-consent answer) are not used.
class ZoUtils {
  public:
    static constexpr const char* kReceiver = "ZoUtils";
    static void Initialize();
};

}  // namespace carline
