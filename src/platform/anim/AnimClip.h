#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/json/Json.h"
#include "platform/tween/Ease.h"

namespace platform {

class JsonReadContext;

// Keyed values for named child objects over time: one skeleton animation
// or one animator state. Each timeline keys one property of one object;
// a key's curve shapes the segment from it to the next key.
class AnimClip {
  public:
    enum class Property { Position, Rotation, Scale, Color, Alpha, Frame, Active };
    enum class Curve { Linear, Stepped, Eased };

    struct Key {
        float time = 0.f;
        glm::vec4 value{0.f};
        std::string frame;  // Frame: name of the child to show
        Curve curve = Curve::Linear;
        Ease ease = Ease::Linear;
    };
    struct Timeline {
        std::string target;  // path below the animated object; "" is the object itself
        Property property = Property::Position;
        int arity = 1;  // numbers per value as written; missing parts keep the setup pose
        std::vector<Key> keys;
    };

    std::string name;
    float duration = 0.f;  // "duration", or the time of the last key
    bool loop = false;     // animator states only
    std::string next;      // animator states only: state to play when this one ends
    std::vector<Timeline> timelines;

    // The value of a timeline at `time` (clamped to its keys). For Frame
    // timelines the result's x is the index of the key whose frame shows.
    static glm::vec4 Sample(const Timeline& timeline, float time);

    // Reads {"duration", "timelines": {target: {property: [keys]}}}; keys are
    // {"time", "value", "curve"} with the curve "linear", "stepped" or an
    // easing name. Problems are reported through `ctx`; bad timelines are
    // left out and the rest is kept.
    static AnimClip Read(const Json& json, std::string name, JsonReadContext& ctx);
    static const char* PropertyName(Property property);
};

}  // namespace platform
