#pragma once

#include <string>

namespace carline {

// Countdown text of the energy widget and offers: "mm:ss" under an hour,
// "hh:mm:ss" under a day, "hh:mm" with all the hours from a day on.
class EnergyFormat {
  public:
    static std::string FormatSeconds(long long seconds);
};

}  // namespace carline
