#pragma once

namespace carline {

// Throws every process-wide game manager away and clears the shared run-time
// values, so the next use starts from a fresh game. Tests call it between
// cases; a manager added to the game is added here once.
void ResetGameSingletons();

// A manager of a layer above registers its reset here (at file scope,
// `const SingletonResetRegistrar kReset{[] { Mine::Remove(); }};`), so this
// file needs no include of its header. Registered resets run first.
void AddSingletonReset(void (*reset)());
struct SingletonResetRegistrar {
    explicit SingletonResetRegistrar(void (*reset)()) { AddSingletonReset(reset); }
};

}  // namespace carline
