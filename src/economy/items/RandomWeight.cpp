/*
 * Draws the bounded seed that starts each weighted shuffle.
 */
#include "economy/items/RandomWeight.h"

#include "foundation/core/GameServices.h"
#include "platform/device/Random.h"

namespace carline {

int RandomWeight::RollSeed(int total) {
    return total > 0 ? GameServices::Rand().Range(0, total) : 0;
}

}  // namespace carline
