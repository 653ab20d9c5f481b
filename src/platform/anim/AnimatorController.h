#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/json/Json.h"

namespace platform {

class JsonErrors;

// A state machine asset for Animator (assets/Anim/<controller>.json):
//   {"defaultState": "Idle",
//    "states": {"Up": {"loop": false, "next": "Idle", "duration": 0.2, "timelines": {...}}},
//    "transitions": [{"from": "Idle", "trigger": "Raise", "to": "Up"}]}
// A transition's "from" may be "*" (any state).
class AnimatorController {
  public:
    struct Transition {
        std::string from, trigger, to;
    };

    static AnimatorController Read(const Json& json, const std::string& file, JsonErrors& errors);

    const AnimClip* FindState(std::string_view name) const;
    const std::vector<AnimClip>& States() const { return mStates; }
    const std::vector<Transition>& Transitions() const { return mTransitions; }
    std::vector<const AnimClip*> Clips() const;
    const std::string& DefaultState() const { return mDefault; }
    const std::string& File() const { return mFile; }

  private:
    std::string mFile;
    std::string mDefault;
    std::vector<AnimClip> mStates;
    std::vector<Transition> mTransitions;
};

}  // namespace platform
