#pragma once

#include <optional>

namespace carline {

struct CommandLine;
class GameHost;

// The launch modes only developers use: the automation interface, the
// content checks, the level tools and the demo scenes. A package build for
// players leaves them out (PackageCommands.cpp) and refuses their options.
// Each returns the exit code when the command line asked for such a mode.

// Modes that run instead of the game (before the host starts).
std::optional<int> RunDeveloperCommandBeforeStart(const CommandLine& options);
// Modes that run on the started game.
std::optional<int> RunDeveloperCommandAfterStart(const CommandLine& options, GameHost& host);

}  // namespace carline
