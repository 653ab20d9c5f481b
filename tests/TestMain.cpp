#include <gtest/gtest.h>

#include "flow/GameHooks.h"

// The tests run against the game as start-up connects it: every layer's
// hooks are installed before the first test, as in the program.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    carline::InstallGameHooks();
    return RUN_ALL_TESTS();
}
