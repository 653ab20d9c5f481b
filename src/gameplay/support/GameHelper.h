#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace platform {
class Camera;
class RectTransform;
class SkeletonAnimation;
}  // namespace platform

namespace carline {

// Small shared helpers of the level: time and length texts, world-to-UI
// points and playing the UI's skeletal animations.
class GameHelper {
  public:
    // "hh:mm:ss" of a number of seconds, each part truncated (3725.9 -> 01:02:05).
    static std::string GetFormatTimeFromFloat(float spendTime);

    // The length as the level shows it: general decimal text, cut one digit
    // after the point, then to at most four characters (37.82514 -> "37.8",
    // 1234.5 -> "1234", 123.456 -> "123"). No unit.
    static std::string GetLengthText(float length);
    // General decimal text of a float: at most seven significant digits, a
    // point as separator, never an exponent.
    static std::string FormatGeneral(float value);

    // A world point as a local point of `rect` (z = 0): projected with the
    // scene's main camera, then unprojected with `uiCamera` (null for an
    // overlay canvas).
    static glm::vec3 WorldPointToUILocalPoint(platform::RectTransform& rect, platform::Camera* uiCamera,
                                              glm::vec3 worldPoint);

    static void PlaySkeletonAnim(platform::SkeletonAnimation* graphic, int trackIndex,
                                 const std::string& animName, bool loop, std::function<void()> onComplete);
    static void PlaySkeletonAnim(platform::SkeletonAnimation* graphic, int trackIndex,
                                 const std::string& animName, bool loop);
    static void StopSkeletonAnim(platform::SkeletonAnimation* graphic, int trackIndex, float mixDuration);
};

}  // namespace carline
