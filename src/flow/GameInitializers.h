#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
class Log;
}

namespace carline {

// Raised by a start-up step that cannot go on (a required table is missing
// or broken); the loading page stops and shows the message.
class StartupError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The start-up steps in their order: SDK bridge, tables, constants,
// analytics, ads, storage, items, clock, global manager, shop, clock start,
// effect player.
std::vector<std::function<void()>> BuildInitFunctions();

// Runs the steps at once (developer launches). Returns false, after logging
// and opening the error screen, when a step threw.
bool RunInitFunctions(const std::vector<std::function<void()>>& steps, platform::Log& log);

}  // namespace carline
