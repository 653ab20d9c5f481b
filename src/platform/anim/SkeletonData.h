#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/json/Json.h"

namespace platform {

class JsonErrors;

// A skeleton asset (assets/Anim/<name>.json): named animations and skins.
//   {"skins": {"gold": {"Badge": "Gold", "Ribbon": true}},
//    "animations": {"pop": {"duration": 0.5, "timelines": {...}}}}
// A skin entry shows or hides an object (true/false) or shows one named
// child of it and hides its siblings (a string), like swapping attachments.
class SkeletonData {
  public:
    struct SkinEntry {
        std::string target;
        bool isChoice = false;  // false: set the object's active flag
        bool active = true;
        std::string child;
    };

    // Reads the asset; problems go to `errors` with `file` and the field.
    static SkeletonData Read(const Json& json, const std::string& file, JsonErrors& errors);

    const AnimClip* FindAnimation(std::string_view name) const;
    const std::vector<SkinEntry>* FindSkin(std::string_view name) const;
    const std::vector<AnimClip>& Animations() const { return mAnimations; }
    std::vector<const AnimClip*> Clips() const;
    std::vector<std::string> SkinNames() const;
    const std::string& File() const { return mFile; }

  private:
    std::string mFile;
    std::vector<AnimClip> mAnimations;
    std::map<std::string, std::vector<SkinEntry>, std::less<>> mSkins;
};

}  // namespace platform
