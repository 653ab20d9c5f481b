#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonData.h"

namespace platform {

class Engine;

// The engine's parsed animation assets, read once per path through
// Resources::LoadJson. Problems are logged with the file and the field; an
// asset that cannot be read at all gives null (and is not read again).
class AnimLibrary {
  public:
    explicit AnimLibrary(Engine& engine) : mEngine(engine) {}
    // The engine's library, created on first use as an engine service.
    static AnimLibrary& Of(Engine& engine);

    std::shared_ptr<const SkeletonData> LoadSkeleton(std::string_view path);
    std::shared_ptr<const AnimatorController> LoadController(std::string_view path);

  private:
    Engine& mEngine;
    std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> mSkeletons;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> mControllers;
};

}  // namespace platform
