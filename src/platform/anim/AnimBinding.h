#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/AnimClip.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;
class JsonErrors;

// Connects clips to the objects under one animated root: finds each keyed
// object by its path, remembers its setup pose (the pose it had when bound,
// i.e. as the prefab laid it out) and writes sampled values onto it.
class AnimBinding {
  public:
    // Forgets previous targets and binds every timeline of `clips` under
    // `root`. Missing objects and colour timelines on objects without an
    // AnimColorTarget are reported (once each) with the asset file.
    void Bind(GameObject& root, const std::vector<const AnimClip*>& clips, const std::string& file,
              JsonErrors& errors);
    // The object at `path` below the root (bound on first use; null if missing).
    GameObject* Object(const std::string& path);

    // Writes the clip's values at `time`. With `weight` < 1 each value lies
    // between the setup pose (0) and the sampled one (1).
    void Apply(const AnimClip& clip, float time, float weight = 1.f);
    // Puts the objects keyed by `clip` back in their setup pose.
    void ApplySetup(const AnimClip& clip);
    void ApplySetupAll();

  private:
    struct Setup {
        glm::vec3 position{0.f};
        glm::vec3 euler{0.f};
        glm::vec3 scale{1.f};
        glm::vec4 color{1.f};
        bool active = true;
    };
    struct Target {
        Ref<GameObject> object;
        Setup setup;
    };
    Target* Find(const std::string& path);
    void Write(Target& target, const AnimClip::Timeline& timeline, const glm::vec4& value, float weight);

    Ref<GameObject> mRoot;
    std::map<std::string, Target, std::less<>> mTargets;
};

}  // namespace platform
