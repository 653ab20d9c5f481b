/*
 * Turns extensionless paths into cached, read-only assets, and prefab files into live game
 * objects. Each loader looks in its own map first, then resolves the path to a file, reads it
 * through the asset reader, decodes it and stores the outcome, even a null one. LoadJson builds on
 * LoadText, while LoadPrefab reads its file directly and checks the whole tree before handing it
 * out. Instantiation opens a build scope on the target scene and lets Build recurse over the
 * nodes, going back to LoadPrefab for a nested prefab.
 */
#include "platform/core/Resources.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/json/Json.h"

namespace platform {

Resources::Resources(Engine& engine, std::shared_ptr<const AssetReader> assets)
    : mEngine(engine), mAssets(std::move(assets)) {}

// Tries the extensions in the order given and the first existing file wins: "Json/Item" with
// {".json", ".txt"} tests Json/Item.json before Json/Item.txt. An empty extension tests the bare
// name, for paths that already carry theirs. A refused path gives the same nullopt as a missing
// file.
std::optional<std::string> Resources::Resolve(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) const {
    const auto name = AssetReader::Normalize(path);
    if (!name) return std::nullopt;
    for (auto ext : extensions) {
        std::string candidate = *name + std::string(ext);
        if (mAssets->Exists(candidate)) return candidate;
    }
    return std::nullopt;
}

// True means only that a file is there; reading or decoding it may still fail.
bool Resources::Exists(std::string_view path) const {
    return Resolve(path, {".json", ".prefab.json", ".txt", ".png", ".jpg", ".wav", ".ogg", ""}).has_value();
}

// Logs under the caller's resource path and leaves `out` untouched on failure, so callers need not
// report a read error again.
bool Resources::ReadFile(std::string_view path, const std::string& file, std::string& out) {
    std::string error;
    AssetBytes bytes = mAssets->Read(file, error);
    if (!bytes) {
        mEngine.GetLog().Errorf("resources: {}: cannot read {}", path, error);
        return false;
    }
    out.assign(bytes->begin(), bytes->end());
    return true;
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
    std::string key(path);
    // The key is the path as passed, before Normalize, so two spellings of one file get separate
    // entries. A hit may be null: the earlier failure is returned without another log line.
    if (auto it = mTexts.find(key); it != mTexts.end()) return it->second;
    std::shared_ptr<const std::string> result;
    if (auto file = Resolve(path, {".json", ".txt", ".bytes", ""})) {
        std::string text;
        if (ReadFile(path, *file, text)) result = std::make_shared<const std::string>(std::move(text));
    } else {
        mEngine.GetLog().Errorf("resources: {}: not found in {}", path, mAssets->Describe());
    }
    mTexts[key] = result;  // missing resources are remembered too, so they are reported once
    return result;
}

std::shared_ptr<const std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    std::string key(path);
    if (auto it = mBytes.find(key); it != mBytes.end()) return it->second;
    std::shared_ptr<const std::vector<uint8_t>> result;
    // Unlike in LoadText, the bare name comes first here, so "Sound/Horn.wav" finds that file
    // before "Sound/Horn.wav.png" is tried.
    if (auto file = Resolve(path, {"", ".png", ".jpg", ".wav", ".ogg", ".bin"})) {
        std::string error;
        result = mAssets->Read(*file, error);
        if (!result) mEngine.GetLog().Errorf("resources: {}: cannot read {}", path, error);
    } else {
        mEngine.GetLog().Errorf("resources: {}: not found in {}", path, mAssets->Describe());
    }
    mBytes[key] = result;
    return result;
}

// Writes one log line per error and nothing for an empty list, so it can be called without
// checking first.
void Resources::Report(const JsonErrors& errors) {
    for (auto& e : errors.All())
        mEngine.GetLog().Errorf("resources: {}", e.Text());
}

std::shared_ptr<const Json> Resources::LoadJson(std::string_view path) {
    std::string key(path);
    if (auto it = mJsons.find(key); it != mJsons.end()) return it->second;
    std::shared_ptr<const Json> result;
    // A null text was already logged by LoadText, so only parse errors are reported here. The
    // source text stays cached in mTexts beside the parsed value.
    if (auto text = LoadText(path)) {
        JsonErrors errors;
        if (auto parsed = ParseJson(*text, path, errors))
            result = std::make_shared<const Json>(std::move(*parsed));
        else
            Report(errors);
    }
    mJsons[key] = result;
    return result;
}

std::shared_ptr<const Image> Resources::LoadImage(std::string_view path) {
    std::string key(path);
    if (auto it = mImages.find(key); it != mImages.end()) return it->second;
    std::shared_ptr<const Image> result;
    if (auto file = Resolve(path, {".png", ".jpg", ""})) {
        std::string error;
        if (AssetBytes bytes = mAssets->Read(*file, error)) {
            // A picture that reads but does not decode ends as a cached null, just like a missing
            // one.
            result = Image::Decode(*bytes, &error);
            if (!result) mEngine.GetLog().Errorf("resources: picture {}: {}", path, error);
        } else {
            mEngine.GetLog().Errorf("resources: picture {}: cannot read {}", path, error);
        }
    } else {
        mEngine.GetLog().Errorf("resources: picture {}: not found in {}", path, mAssets->Describe());
    }
    mImages[key] = result;
    return result;
}

// Accepts [x, y, z] or a single number spread over all three axes, so 2 gives (2, 2, 2). Callers
// that want no such shorthand must reject numbers themselves. On failure `out` may be half
// written: [1, 2, "a"] leaves x and y set.
static bool ReadVec3(const Json& j, glm::vec3& out) {
    if (j.is_number()) {
        out = glm::vec3(j.get<float>());
        return true;
    }
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[size_t(i)].is_number()) return false;
        out[i] = j[size_t(i)].get<float>();
    }
    return true;
}

// Walks the tree and keeps going after an error, so one pass can report several problems. When it
// returns false, `out` holds a partly filled tree that should not be used.
bool Resources::ParsePrefab(const Json& j, const std::string& file, PrefabNode& out, JsonErrors& errors) {
    struct Walker {
        const std::string& file;
        JsonErrors& errors;
        bool ok = true;
        void Fail(const std::string& field, const std::string& message) {
            errors.Add(JsonError{file, field, 0, message});
            ok = false;
        }
        void Node(const Json& n, PrefabNode& node, const std::string& at) {
            // Builds the position shown in messages: "layer" inside "children[1]" becomes
            // "children[1].layer", and at the root just "layer".
            auto field = [&](const char* name) { return at.empty() ? std::string(name) : at + "." + name; };
            if (!n.is_object()) {
                Fail(at.empty() ? "(root)" : at, "expected an object");
                return;
            }
            for (auto& [key, value] : n.items()) {
                if (key == "name") {
                    if (value.is_string())
                        node.name = value.get<std::string>();
                    else
                        Fail(field("name"), "expected a string");
                } else if (key == "active") {
                    if (value.is_boolean())
                        node.active = value.get<bool>();
                    else
                        Fail(field("active"), "expected true or false");
                } else if (key == "layer") {
                    if (value.is_string())
                        node.layer = value.get<std::string>();
                    else
                        Fail(field("layer"), "expected a layer name");
                } else if (key == "position") {
                    // ReadVec3 would take a plain number, which makes sense for a scale but not
                    // for a position, hence the extra test.
                    if (!ReadVec3(value, node.position) || value.is_number())
                        Fail(field("position"), "expected [x, y, z]");
                } else if (key == "scale") {
                    if (!ReadVec3(value, node.scale)) Fail(field("scale"), "expected [x, y, z] or a number");
                } else if (key == "rotation") {
                    glm::vec3 e;
                    // Four numbers mean a quaternion. A list of four with a non-number in it falls
                    // through to ReadVec3, which refuses its length, and so ends in the error
                    // below.
                    if (value.is_array() && value.size() == 4 && value[0].is_number() &&
                        value[1].is_number() && value[2].is_number() && value[3].is_number()) {
                        // The file stores x, y, z, w but the glm constructor takes w first, so
                        // value[3] leads. Normalizing lets authors write unscaled values: [0, 0,
                        // 0, 2] becomes the identity rotation.
                        node.rotation =
                            glm::normalize(glm::quat(value[3].get<float>(), value[0].get<float>(),
                                                     value[1].get<float>(), value[2].get<float>()));
                    } else if (ReadVec3(value, e) && !value.is_number()) {
                        node.rotation = math::EulerToQuat(e);
                    } else {
                        Fail(field("rotation"),
                             "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
                    }
                } else if (key == "prefab") {
                    if (value.is_string())
                        node.prefab = value.get<std::string>();
                    else
                        Fail(field("prefab"), "expected a resource path");
                } else if (key == "components") {
                    if (!value.is_array()) {
                        Fail(field("components"), "expected a list");
                        continue;
                    }
                    for (size_t i = 0; i < value.size(); ++i) {
                        // The index is the one in the file, so a message about components[2] stays
                        // right even when components[1] was skipped as invalid.
                        std::string cAt = field("components") + "[" + std::to_string(i) + "]";
                        const Json& c = value[i];
                        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                            Fail(cAt, "a component needs a \"type\" name");
                            continue;
                        }
                        PrefabNode::ComponentEntry declared;
                        declared.type = c["type"].get<std::string>();
                        declared.path = cAt;
                        // Makes a component without further members carry an empty object instead
                        // of a null value.
                        declared.fields = Json::object();
                        for (auto& [ck, cv] : c.items()) {
                            if (ck == "type") continue;
                            // Only a boolean is taken as the switch; any other "enabled" value is
                            // passed on with the fields to the component's own reader.
                            if (ck == "enabled" && cv.is_boolean()) {
                                declared.enabled = cv.get<bool>();
                                continue;
                            }
                            declared.fields[ck] = cv;
                        }
                        node.components.push_back(std::move(declared));
                    }
                } else if (key == "children") {
                    if (!value.is_array()) {
                        Fail(field("children"), "expected a list");
                        continue;
                    }
                    // Sized before the recursion because Node holds references into this vector,
                    // which growing it would invalidate. It also keeps child indexes equal to
                    // those in the file.
                    node.children.resize(value.size());
                    for (size_t i = 0; i < value.size(); ++i)
                        Node(value[i], node.children[i], field("children") + "[" + std::to_string(i) + "]");
                } else if (key == "comment" || key == "_comment") {
                    // Authors may annotate prefabs.
                } else {
                    // Unknown members fail the prefab, so a misspelled "postion" is noticed
                    // instead of silently leaving the default.
                    Fail(field(key.c_str()), "unknown member");
                }
            }
        }
    };
    Walker w{file, errors};
    w.Node(j, out, "");
    return w.ok;
}

std::shared_ptr<const PrefabAsset> Resources::LoadPrefab(std::string_view path) {
    std::string key(path);
    if (auto it = mPrefabs.find(key); it != mPrefabs.end()) return it->second;
    std::shared_ptr<const PrefabAsset> result;
    // The specific ".prefab.json" wins over a plain ".json" of the same name.
    auto file = Resolve(path, {".prefab.json", ".json"});
    if (!file) {
        mEngine.GetLog().Errorf("resources: prefab {}: not found in {}", path, mAssets->Describe());
    } else {
        std::string text;
        JsonErrors errors;
        if (!ReadFile(path, *file, text)) {
            // already reported
        } else if (auto parsed = ParseJson(text, key, errors)) {
            auto asset = std::make_shared<PrefabAsset>();
            asset->path = key;
            // A failure here does not stop the component checks below; they run over whatever was
            // parsed, so both kinds of error appear in one report.
            bool ok = ParsePrefab(*parsed, key, asset->root, errors);
            // Unknown component types are an error of the file, found at load.
            std::vector<const PrefabNode*> stack{&asset->root};
            // The raw pointers on the stack stay valid because the tree is not changed during the
            // walk. Nested prefabs named by a node are not opened here; they are loaded when the
            // node is built.
            while (!stack.empty()) {
                const PrefabNode* n = stack.back();
                stack.pop_back();
                for (auto& c : n->components) {
                    const ComponentRegistry::Entry* entry = mEngine.Components().Find(c.type);
                    if (!entry) {
                        errors.Add(
                            JsonError{key, c.path + ".type", 0, "unknown component type \"" + c.type + "\""});
                        ok = false;
                        continue;
                    }
                    // Bind the fields once into a detached instance so that a
                    // field of the wrong type fails the load, not the play.
                    std::unique_ptr<Component> probe = entry->create();
                    // An entry without a read function gets no field check.
                    if (entry->read && !entry->read(*probe, c.fields, errors, key, c.path)) ok = false;
                }
                for (auto& ch : n->children)
                    stack.push_back(&ch);
            }
            // One error anywhere withholds the whole prefab, so callers never receive a half-valid
            // tree.
            if (ok) result = asset;
        }
        Report(errors);
    }
    mPrefabs[key] = result;
    return result;
}

// The local shared pointer keeps the tree alive for the whole call, even if the cache is cleared
// meanwhile.
GameObject* Resources::Instantiate(std::string_view path, Scene& scene, GameObject* parent) {
    auto prefab = LoadPrefab(path);
    return prefab ? Instantiate(*prefab, scene, parent) : nullptr;
}

GameObject* Resources::Instantiate(const PrefabAsset& prefab, Scene& scene, GameObject* parent) {
    return InstantiateNode(prefab, prefab.root, scene, parent);
}

GameObject* Resources::InstantiateNode(const PrefabAsset& prefab, const PrefabNode& node, Scene& scene,
                                       GameObject* parent) {
    // With a parent, its scene replaces the `scene` argument, so parent and child end up in the
    // same scene.
    Scene& target = parent ? parent->GetScene() : scene;
    // Must open on the scene that receives the objects and outlast Build. Inside another open
    // scope on that scene, activation waits for the outer one.
    Scene::BuildScope scope(target);
    return Build(prefab, node, target, parent, 0);
}

// Creates one node and then its subtree. A null result means nothing was created for this node, so
// there is nothing to undo.
GameObject* Resources::Build(const PrefabAsset& prefab, const PrefabNode& node, Scene& scene,
                             GameObject* parent, int depth) {
    // Depth grows by one for a child as well as for a nested prefab. Depths 0 to 32 are built; a
    // node at 33 is refused with everything below it, which ends a prefab that includes itself.
    if (depth > 32) {
        mEngine.GetLog().Errorf("resources: prefab {}: nested prefabs too deep (a prefab includes itself?)",
                                prefab.path);
        return nullptr;
    }
    GameObject* go = nullptr;
    if (!node.prefab.empty()) {
        auto inner = LoadPrefab(node.prefab);
        if (!inner) return nullptr;
        // The inner prefab is passed along as the current one, so messages about its nodes name
        // its own path.
        go = Build(*inner, inner->root, scene, parent, depth + 1);
        if (!go) return nullptr;
        // The referencing node overrides name, transform and activity.
        go->SetName(node.name);
    } else {
        go = &scene.CreateObject(node.name, parent);
        // Inherits the parent's layer first; a layer named by the node replaces it below.
        if (parent) go->SetLayer(parent->Layer());
    }
    if (!node.layer.empty()) {
        // Layer names are looked up at build time, not at load. With an unknown name the object
        // keeps the layer it already has.
        if (auto layer = mEngine.Layers().Find(node.layer))
            go->SetLayer(*layer);
        else
            mEngine.GetLog().Errorf("resources: prefab {}: unknown layer \"{}\" on {}", prefab.path,
                                    node.layer, node.name);
    }
    // Applied even where the file left them out: a node that refers to a prefab and gives no
    // position puts it at (0, 0, 0), whatever the inner root said. Components and children are
    // added to the inner ones instead.
    Transform& t = go->GetTransform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    for (auto& declared : node.components) {
        const ComponentRegistry::Entry* entry = mEngine.Components().Find(declared.type);
        if (!entry) continue;  // reported when the prefab was loaded
        std::unique_ptr<Component> c = entry->create();
        JsonErrors errors;
        if (entry->read && !entry->read(*c, declared.fields, errors, prefab.path, declared.path))
            Report(errors);
        // Set before the component is attached, so the object receives it in its declared state.
        c->SetEnabled(declared.enabled);
        go->AddComponentInstance(std::move(c), entry->name);
    }
    // A child that fails to build is dropped alone; its siblings are still created.
    for (auto& child : node.children)
        Build(prefab, child, scene, go, depth + 1);
    go->SetActive(node.active);
    return go;
}

// Assets still held by callers stay valid through their shared pointers. Remembered failures are
// forgotten too, so the next request looks for the file again.
void Resources::ClearCache() {
    mTexts.clear();
    mBytes.clear();
    mJsons.clear();
    mImages.clear();
    mPrefabs.clear();
}

}  // namespace platform
