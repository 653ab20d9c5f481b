#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace carline {

// What the player or a test asked for on the command line. Parsing never
// exits the process: a bad option is reported in `error`.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool automation = false;
    bool showcase = false;
    bool sampleScene = false;
    bool validateContent = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<std::string> assetsArchive;
    std::optional<uint64_t> seed;
    std::optional<int> level;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;
    int screenWidth = 1080;  // headless surface
    int screenHeight = 1920;
    std::optional<std::string> safeArea;      // "top,bottom,left,right" in pixels
    std::optional<int> frames;                // run this many frames, then quit
    std::optional<std::string> screenshot;    // PNG written after the last frame
    std::optional<std::string> solveLevels;   // "A-B": find and check guide paths
    bool write = false;                       // with solveLevels: rewrite the guide files
    std::optional<std::string> depthLevels;   // "A-B": play the obvious answers and the imprecise guides
    int jitterSeeds = 3;                      // with depthLevels: imprecise plays of each guide
    std::optional<std::string> contactSheet;  // folder for the PNG sheets of the maps
    std::optional<std::string> levels;        // "A-B" for the contact sheet
    std::optional<std::string> clock;         // "YYYY-MM-DD HH:MM:SS" local time to start the wall clock at
    std::optional<std::string> sdkVideo;      // development SDK videos: normal, unavailable, fail
    std::optional<std::string> quality;       // picture quality to keep: low, medium, high, or auto
    std::optional<bool> analytics;            // the player's analytics answer, given beforehand
    std::optional<int64_t> saveSpace;         // bytes the save may grow by, as on a nearly full device
    bool saveReadOnly = false;                // open the save read-only, as a device that cannot write it
    std::string error;

    static CommandLine Parse(const std::vector<std::string>& args);
    // The options that choose the assets, to hand on to a game of its own.
    std::vector<std::string> AssetOptions() const;
    static const char* Usage();
};

// "WxH" with positive sides of at most 16384.
bool ParseSize(const std::string& text, int& w, int& h);

}  // namespace carline
