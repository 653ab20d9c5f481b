#pragma once

namespace carline {

// Where unlimited fuel that the player obtains goes. The ledger hands the
// seconds over; start-up installs the fuel manager, a layer up, as the
// receiver, so the ledger never names it.
class InfiniteFuel {
  public:
    using ObtainFn = void (*)(int seconds);

    static void Install(ObtainFn obtain);
    // Passes the seconds on; false (and nothing kept) without a receiver.
    static bool ObtainInfiniteTiming(int seconds);
};

}  // namespace carline
