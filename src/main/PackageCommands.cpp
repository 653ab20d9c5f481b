#include <cstdio>

#include "flow/CommandLine.h"
#include "main/DeveloperCommands.h"

// The package build for players: the developers' modes are not compiled in,
// so their options end the launch with a word instead of starting the game.
namespace carline {

namespace {

const char* DeveloperOption(const CommandLine& options) {
    if (options.sampleScene) return "--sample-scene";
    if (options.solveLevels) return "--solve-levels";
    if (options.depthLevels) return "--depth-levels";
    if (options.contactSheet) return "--contact-sheet";
    if (options.validateContent) return "--validate-content";
    if (options.automation) return "--automation";
    if (options.showcase) return "--showcase";
    return nullptr;
}

}  // namespace

std::optional<int> RunDeveloperCommandBeforeStart(const CommandLine& options) {
    if (const char* option = DeveloperOption(options)) {
        std::fprintf(stderr, "carline: %s is a developer tool, left out of this package build\n", option);
        return 2;
    }
    return std::nullopt;
}

std::optional<int> RunDeveloperCommandAfterStart(const CommandLine&, GameHost&) {
    return std::nullopt;
}

}  // namespace carline
