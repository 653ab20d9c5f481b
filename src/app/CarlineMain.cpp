#include "app/CarlineMain.h"

#include <cstdio>
#include <cstring>

namespace carline {

int CarlineMain(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("carline %s\n", CARLINE_VERSION);
            return 0;
        }
    }
    std::printf("usage: carline [--help] [--version]\n");
    return 0;
}

}  // namespace carline
