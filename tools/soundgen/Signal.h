#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

// A mono sound being built: float samples at the output rate, with the
// mixing, level and looping steps every recipe needs.
class Signal {
  public:
    static constexpr int kRate = 22050;

    explicit Signal(double seconds = 0.0);

    std::size_t Size() const { return mData.size(); }
    double Seconds() const { return double(mData.size()) / kRate; }
    float& operator[](std::size_t i) { return mData[i]; }
    float operator[](std::size_t i) const { return mData[i]; }
    std::vector<float>& Data() { return mData; }
    const std::vector<float>& Data() const { return mData; }
    void Resize(double seconds);

    // Adds `other` starting `at` seconds in, growing this signal to fit.
    void Mix(const Signal& other, double at, float gain = 1.0f);
    void Scale(float gain);
    float Peak() const;
    void Normalize(float peak);
    void FadeIn(double seconds);
    // Ends on true silence so one-shots never stop mid-wave.
    void FadeOut(double seconds);
    // The last step of every one-shot: set the level, then fade to silence.
    void FinishOneShot(float peak, double fadeSeconds);
    // tanh saturation: adds weight to booms and glues layers together.
    void SoftClip(float drive);
    // Feedback delay mixed under the dry sound.
    void Echo(double delaySeconds, float feedback, float wet);

    // Turns a render of loopSeconds + extra into a seamless loop of
    // loopSeconds. Wrap adds the overhang onto the start (exact for notes and
    // reverb tails that ring past the loop point); crossfade blends it in,
    // for noise beds whose energy must not double.
    void LoopByWrap(double loopSeconds);
    void LoopByCrossfade(double loopSeconds, double fadeSeconds);

  private:
    std::vector<float> mData;
};

}  // namespace soundgen
