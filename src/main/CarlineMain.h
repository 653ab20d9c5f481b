#pragma once

namespace carline {

// The `carline` binary: parses the command line and runs the chosen mode.
int CarlineMain(int argc, char** argv);

}  // namespace carline
