/*
 * Holds one function pointer and passes obtained seconds to it; a second Install replaces the
 * receiver, and installing null makes later calls return false.
 */
#include "economy/items/InfiniteFuel.h"

namespace carline {

namespace {

InfiniteFuel::ObtainFn& Receiver() {
    static InfiniteFuel::ObtainFn receiver = nullptr;
    return receiver;
}

}  // namespace

void InfiniteFuel::Install(ObtainFn obtain) {
    Receiver() = obtain;
}

bool InfiniteFuel::ObtainInfiniteTiming(int seconds) {
    ObtainFn obtain = Receiver();
    if (!obtain) return false;
    obtain(seconds);
    return true;
}

}  // namespace carline
