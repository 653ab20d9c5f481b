#pragma once

namespace platform {
class Engine;
}

namespace carline {

// What the game does when the device interrupts it: going to the background
// pauses the level and the sound and writes every loaded record; coming back
// lets the sound play on (the level waits under its pause dialog); losing
// focus pauses; being ended or closed writes the records once more; low
// memory drops the caches that are rebuilt on demand; the back key closes
// the top dialog or, in a level, pauses it. Owned by the running root, so it
// listens for the whole process.
class AppLifecycle {
  public:
    explicit AppLifecycle(platform::Engine& engine);
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    void OnWillEnterBackground();
    void OnFocusChanged(bool focused);
    void OnDidEnterForeground();
    void OnTerminating();
    void OnLowMemory();
    void OnBack();

    // Pauses a running level: the pause dialog when the game has one, else
    // the plain pause flag, lifted again when the player comes back.
    void PauseLevel();
    static void SaveAllRecords();
    // How many times the records were written for the background, the end
    // of the process or a close (tests).
    int SaveCount() const { return mSaves; }

  private:
    platform::Engine& mEngine;
    int mBackgroundId = 0;
    int mFocusId = 0;
    int mForegroundId = 0;
    int mBackId = 0;
    int mTerminatingId = 0;
    int mLowMemoryId = 0;
    int mQuitId = 0;
    bool mPausedWithoutDialog = false;
    int mSaves = 0;
};

}  // namespace carline
