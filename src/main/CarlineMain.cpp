#include "main/CarlineMain.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/flow/CommandLine.h"
#include "app/flow/GameHost.h"
#include "app/flow/LevelRunner.h"
#include "devtools/automation/AutomationServer.h"
#include "devtools/content/ContentCheck.h"
#include "devtools/demo/SampleScene.h"
#include "devtools/demo/ShowcaseDirector.h"
#include "devtools/levels/ContactSheet.h"
#include "devtools/levels/LevelDepth.h"
#include "devtools/levels/LevelSolver.h"
#include "platform/core/Engine.h"

namespace carline {

namespace {

int RunShowcase(GameHost& host) {
    platform::Engine& engine = host.GetEngine();
    RegisterShowcase(engine);
    engine.Scenes().LoadScene("Showcase");
    return host.RunLoop();
}

}  // namespace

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
    if (options.solveLevels) return RunSolveLevels(options);
    if (options.depthLevels) return RunDepthLevels(options);
    if (options.contactSheet) return RunContactSheet(options);

    GameHost host(options);
    std::string error;
    if (!host.Start(error)) {
        std::fprintf(stderr, "carline: %s\n", error.c_str());
        return 1;
    }
    if (options.validateContent) {
        std::string report;
        bool ok = CheckAllContent(host.GetEngine(), report);
        std::fputs(report.c_str(), stdout);
        return ok ? 0 : 1;
    }
    if (options.automation) {
        return RunAutomation(host, std::cin, std::cout);
    }
    if (options.showcase) return RunShowcase(host);
    // --level N is the developers' way straight into a level; a player's
    // launch goes through the loading page.
    if (options.level) return RunLevelWindowed(host, *options.level);
    return RunGameWindowed(host);
}

}  // namespace carline
