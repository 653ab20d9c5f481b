/*
 * Parses the arguments and runs the one action they ask for, returning its exit code. A parse
 * error comes first and gives 2 with the usage on stderr; then help, version and the sample scene
 * are tried, and plain usage is the fallback.
 */
#include "app/CarlineMain.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SampleScene.h"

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
    if (options.sampleScene) return RunSampleScene(options.assetsDir.value_or(""));
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
}

}  // namespace carline
