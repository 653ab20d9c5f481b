/*
 * Hands out parsed animation assets shared between callers. Both loaders call the same template
 * with their own cache; it looks the path up there first, otherwise reads and parses the JSON, and
 * stores the result under that path.
 */
#include "platform/anim/AnimLibrary.h"

#include "platform/core/Engine.h"

namespace platform {

namespace {

template <class T, class Cache>
std::shared_ptr<const T> Load(Engine& engine, Cache& cache, std::string_view path, const char* kind) {
    std::string key(path);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const T> result;
    if (auto json = engine.GetResources().LoadJson(path)) {
        JsonErrors errors;
        result = std::make_shared<const T>(T::Read(*json, key, errors));
        for (const auto& e : errors.All())
            engine.GetLog().Errorf("animation: {} {}", kind, e.Text());
    } else {
        engine.GetLog().Errorf("animation: {} {}: cannot be loaded", kind, key);
    }
    // Null is stored for a failed load too, so the lookup above answers the next request with it
    // and the error is logged once per path rather than on every request.
    cache[key] = result;
    return result;
}

}  // namespace

AnimLibrary& AnimLibrary::Of(Engine& engine) {
    if (auto* library = engine.GetService<AnimLibrary>()) return *library;
    return engine.SetService(std::make_unique<AnimLibrary>(engine));
}

std::shared_ptr<const SkeletonData> AnimLibrary::LoadSkeleton(std::string_view path) {
    return Load<SkeletonData>(mEngine, mSkeletons, path, "skeleton");
}

std::shared_ptr<const AnimatorController> AnimLibrary::LoadController(std::string_view path) {
    return Load<AnimatorController>(mEngine, mControllers, path, "animator");
}

}  // namespace platform
