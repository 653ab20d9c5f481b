#include "foundation/core/SingletonRegistry.h"

#include <algorithm>
#include <vector>

namespace carline {

namespace {

std::vector<SingletonRegistry::ResetFn>& Resets() {
    // Built on first use: hooks of other files register before main().
    static std::vector<SingletonRegistry::ResetFn> resets;
    return resets;
}

}  // namespace

void SingletonRegistry::Add(ResetFn reset) {
    auto& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void SingletonRegistry::ResetAll() {
    // Resets run on a copy: one of them may register another singleton.
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<ResetFn> resets = Resets();
        for (auto it = resets.rbegin(); it != resets.rend(); ++it)
            (*it)();
    }
}

}  // namespace carline
