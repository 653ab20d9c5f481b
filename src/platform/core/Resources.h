#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/json/Json.h"

#include "platform/core/Image.h"
#include "platform/core/Prefab.h"

namespace platform {

class Engine;
class Scene;
class GameObject;

// Packaged resources by path under the assets folder, without extension:
// "Json/Item" is assets/Json/Item.json, "Texture/Road" assets/Texture/Road.png,
// "Prefabs/UI/Home" assets/Prefabs/UI/Home.prefab.json. Everything loaded is
// cached. A missing file, a parse error, an unknown component type or a
// field of the wrong type is logged with the file, the field and (for parse
// errors) the line, and gives an empty result; nothing here aborts.
class Resources {
  public:
    Resources(Engine& engine, std::filesystem::path root);

    const std::filesystem::path& Root() const { return mRoot; }
    // The file behind a resource path, trying the given extensions in order.
    // Paths that are absolute or climb out of the assets folder are refused.
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::initializer_list<std::string_view> extensions) const;
    bool Exists(std::string_view path) const;

    std::shared_ptr<const std::string> LoadText(std::string_view path);
    std::shared_ptr<const std::vector<uint8_t>> LoadBytes(std::string_view path);
    std::shared_ptr<const Json> LoadJson(std::string_view path);
    std::shared_ptr<const Image> LoadImage(std::string_view path);
    std::shared_ptr<const PrefabAsset> LoadPrefab(std::string_view path);

    // Instantiates a prefab under `parent` (or as a root of `scene` when the
    // parent is null). Returns the new root, or null when the prefab could
    // not be loaded. Components get Awake/OnEnable after the whole tree is
    // built.
    GameObject* Instantiate(std::string_view path, Scene& scene, GameObject* parent = nullptr);
    GameObject* Instantiate(const PrefabAsset& prefab, Scene& scene, GameObject* parent = nullptr);
    GameObject* InstantiateNode(const PrefabAsset& prefab, const PrefabNode& node, Scene& scene,
                                GameObject* parent);

    // Parses prefab JSON (also used by tools and tests); reports problems in `errors`.
    static bool ParsePrefab(const Json& json, const std::string& file, PrefabNode& out, JsonErrors& errors);

    void ClearCache();

  private:
    void Report(const JsonErrors& errors);
    GameObject* Build(const PrefabAsset& prefab, const PrefabNode& node, Scene& scene, GameObject* parent,
                      int depth);

    Engine& mEngine;
    std::filesystem::path mRoot;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> mTexts;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<uint8_t>>> mBytes;
    std::unordered_map<std::string, std::shared_ptr<const Json>> mJsons;
    std::unordered_map<std::string, std::shared_ptr<const Image>> mImages;
    std::unordered_map<std::string, std::shared_ptr<const PrefabAsset>> mPrefabs;
};

}  // namespace platform
