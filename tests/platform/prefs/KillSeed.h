#pragma once

#include <cstdlib>
#include <string>

namespace platform::test {

// The seed of a kill campaign: fixed, so every run kills at the same
// points; CARLINE_KILL_SEED=N replays the campaign a failure names, or
// tries another set of kill points by hand.
inline unsigned KillSeed() {
    if (const char* env = std::getenv("CARLINE_KILL_SEED")) return unsigned(std::strtoul(env, nullptr, 10));
    return 20270104u;
}

}  // namespace platform::test
