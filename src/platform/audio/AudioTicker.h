#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineSystem.h"

namespace platform {

// Drives an AudioSystem from the frame loop (fades, the silent backend's
// clocks) and holds every sound while the application is in the background.
class AudioTicker : public EngineSystem {
  public:
    explicit AudioTicker(AudioSystem& audio) : mAudio(audio) {}
    int Priority() const override { return 500; }
    void AfterUpdate(Engine&, float, float unscaledDt) override { mAudio.Update(unscaledDt); }

  private:
    AudioSystem& mAudio;
};

}  // namespace platform
