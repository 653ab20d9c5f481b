#pragma once

namespace carline {

// The list of everything that holds process-wide game state: each singleton
// adds its own reset when its instance is made (and a class with plain
// static state adds one through a ResetHook), so ResetAll() starts a fresh
// game without a hand-kept list of managers.
class SingletonRegistry {
  public:
    using ResetFn = void (*)();

    // Adds `reset` once; adding it again changes nothing.
    static void Add(ResetFn reset);
    // Runs every reset, newest first. A reset that makes another singleton
    // again (a destructor reaching for a manager) is caught by a second pass.
    static void ResetAll();
};

// Adds a reset for plain static state at start-up: a file-scope
// `const ResetHook kReset{&Thing::ResetStatics};` in the file that owns it.
struct ResetHook {
    explicit ResetHook(SingletonRegistry::ResetFn reset) { SingletonRegistry::Add(reset); }
};

}  // namespace carline
