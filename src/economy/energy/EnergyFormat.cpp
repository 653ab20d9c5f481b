/*
 * Splits a number of seconds into clock parts and picks the layout by the largest part; negative
 * input reads 00:00.
 */
#include "economy/energy/EnergyFormat.h"

#include <algorithm>

#include <fmt/format.h>

namespace carline {

std::string EnergyFormat::FormatSeconds(long long seconds) {
    const long long s = std::max(0LL, seconds);
    const long long days = s / 86400, hours = s / 3600 % 24, minutes = s / 60 % 60, secs = s % 60;
    // 90061 seconds is 1 day, 1 hour and 1 minute, shown as 25:01.
    if (days > 0) return fmt::format("{:02}:{:02}", hours + 24 * days, minutes);
    if (hours > 0) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
    return fmt::format("{:02}:{:02}", minutes, secs);
}

}  // namespace carline
