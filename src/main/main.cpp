/*
 * Forwards the process arguments to CarlineMain and returns its exit code.
 */
#include "main/CarlineMain.h"

int main(int argc, char** argv) {
    return carline::CarlineMain(argc, argv);
}
