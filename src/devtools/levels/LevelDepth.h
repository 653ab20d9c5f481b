#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "devtools/levels/LevelVerifier.h"
#include "gameplay/map/MapData.h"

namespace carline {

struct CommandLine;

// How a player who has not thought about the other cars draws a line.
enum class DrawStyle {
    Inside,  // cuts every corner as close as the car fits
    Middle,  // keeps to the middle of the lane
};

// What the depth check found on one level.
struct LevelDepthResult {
    int level = 0;
    int colourCars = 0;
    std::vector<std::string> mechanics;  // "white", "black", "lift", ... present on the map
    bool insideWins = false;             // the naive lines win with three stars
    bool middleWins = false;
    std::string insideReason, middleReason;
    int jitterTried = 0;  // plays of the guide drawn imprecisely
    int jitterWon = 0;
    std::string jitterReason;  // why the first imprecise play failed
    std::string error;         // the level could not be checked at all

    // The obvious answer fails however it is drawn.
    bool NeedsThought() const { return !insideWins && !middleWins; }
};

// Plays a level as a player who does not think ahead: every colour car on
// its shortest road path to its own target and the excavator straight
// through its container, all released together. A level whose obvious
// answer wins is trivial. Also plays the level's guide drawn imprecisely,
// so a player who found the idea is not beaten by a few pixels.
class LevelDepth {
  public:
    // `assets` empty: the game's own assets folder.
    explicit LevelDepth(const std::optional<std::string>& assets) : mAssets(assets) {}

    // Without `obviousLines` only the imprecise guide is played.
    LevelDepthResult Check(int level, int jitterSeeds, bool obviousLines = true);

    // The naive lines on a map: colours first, then excavators; empty with
    // `error` set when a car has no way over the road.
    static std::vector<SolverCarPath> NaivePaths(const MapData& map, DrawStyle style, std::string& error);
    // The guide with its inner points (and the middles of long runs) moved
    // by up to `radius` in random directions; the car's start and the
    // target stay where they are.
    static std::vector<SolverCarPath> Jittered(const std::vector<SolverCarPath>& guide, float radius,
                                               uint32_t seed);
    static std::vector<std::string> Mechanics(const MapData& map);

    // Half the width of a lane: how far an imprecise finger strays.
    static constexpr float kJitterRadius = 1.5f;
    // A run longer than this gets a wobbling point in its middle.
    static constexpr float kJitterRun = 8.f;

  private:
    std::optional<std::string> mAssets;
};

// `carline --depth-levels A-B [--jitter-seeds N]`: one JSON line per level;
// exit code 1 when a level could not be checked or its imprecise guide lost.
int RunDepthLevels(const CommandLine& options);

}  // namespace carline
