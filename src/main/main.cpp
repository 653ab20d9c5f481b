#include <SDL_main.h>

#include "main/CarlineMain.h"

// On Android SDL_main.h renames this SDL_main, which SDL's activity calls.
int main(int argc, char** argv) {
    return carline::CarlineMain(argc, argv);
}
