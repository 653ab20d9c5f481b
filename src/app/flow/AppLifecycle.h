#pragma once

namespace platform {
class Engine;
}

namespace carline {

// What the game does when the device interrupts it: going to the background
// pauses the level and writes every loaded record; losing focus pauses; the
// back key closes the top dialog or, in a level, pauses it. Owned by the
// running root, so it listens for the whole process.
class AppLifecycle {
  public:
    explicit AppLifecycle(platform::Engine& engine);
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    void OnWillEnterBackground();
    void OnFocusChanged(bool focused);
    void OnDidEnterForeground();
    void OnBack();

    // Pauses a running level: the pause dialog when the game has one, else
    // the plain pause flag, lifted again when the player comes back.
    void PauseLevel();
    static void SaveAllRecords();
    // How many times the records were written for the background (tests).
    int SaveCount() const { return mSaves; }

  private:
    platform::Engine& mEngine;
    int mBackgroundId = 0;
    int mFocusId = 0;
    int mForegroundId = 0;
    int mBackId = 0;
    bool mPausedWithoutDialog = false;
    int mSaves = 0;
};

}  // namespace carline
