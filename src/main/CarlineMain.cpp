#include "main/CarlineMain.h"

#include <cstdio>
#include <string>
#include <vector>

#include "flow/CommandLine.h"
#include "flow/GameHooks.h"
#include "flow/GameHost.h"
#include "flow/LevelRunner.h"
#include "main/DeveloperCommands.h"

namespace carline {

int CarlineMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options = CommandLine::Parse(args);
    if (!options.error.empty()) {
        std::fprintf(stderr, "carline: %s\n\n%s", options.error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("carline %s\n", CARLINE_VERSION);
        return 0;
    }
    // Before any mode: the solver and the sample scene play levels too.
    InstallGameHooks();
    if (auto code = RunDeveloperCommandBeforeStart(options)) return *code;

    GameHost host(options);
    std::string error;
    if (!host.Start(error)) {
        std::fprintf(stderr, "carline: %s\n", error.c_str());
        return 1;
    }
    if (auto code = RunDeveloperCommandAfterStart(options, host)) return *code;
    // --level N is the developers' way straight into a level; a player's
    // launch goes through the loading page.
    if (options.level) return RunLevelWindowed(host, *options.level);
    return RunGameWindowed(host);
}

}  // namespace carline
