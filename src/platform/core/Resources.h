#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/json/Json.h"

#include "platform/core/AssetReader.h"
#include "platform/core/Image.h"
#include "platform/core/Prefab.h"

namespace platform {

class Engine;
class Scene;
class GameObject;

// Packaged resources by path, without extension: "Json/Item" is the file
// Json/Item.json of the assets, "Texture/Road" Texture/Road.png,
// "Prefabs/UI/Home" Prefabs/UI/Home.prefab.json. Files are read through the
// engine's AssetReader (folder or archive). Everything loaded is
// cached. A missing file, a parse error, an unknown component type or a
// field of the wrong type is logged with the file, the field and (for parse
// errors) the line, and gives an empty result; nothing here aborts.
class Resources {
  public:
    Resources(Engine& engine, std::shared_ptr<const AssetReader> assets);

    const AssetReader& Assets() const { return *mAssets; }
    // The packaged file behind a resource path, trying the given extensions
    // in order. Paths that are absolute or climb out of the assets are refused.
    std::optional<std::string> Resolve(std::string_view path,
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

    bool ReadFile(std::string_view path, const std::string& file, std::string& out);

    Engine& mEngine;
    std::shared_ptr<const AssetReader> mAssets;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> mTexts;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<uint8_t>>> mBytes;
    std::unordered_map<std::string, std::shared_ptr<const Json>> mJsons;
    std::unordered_map<std::string, std::shared_ptr<const Image>> mImages;
    std::unordered_map<std::string, std::shared_ptr<const PrefabAsset>> mPrefabs;
};

}  // namespace platform
