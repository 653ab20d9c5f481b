/*
 * Loads or builds shared render assets on demand and caches them in one map per kind, so that
 * callers asking for the same name share one object. Failed lookups of primitives, models and
 * picture textures are cached as null as well, which stops repeated loading. Resolve connects
 * materials to this cache through LoadTexture.
 */
#include "platform/render/RenderAssets.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshPrimitives.h"

namespace platform {

RenderAssets& RenderAssets::Of(Engine& engine) {
    // The service registry owns the instance, so later calls for the same engine find this one.
    if (auto* assets = engine.GetService<RenderAssets>()) return *assets;
    return engine.SetService(std::make_unique<RenderAssets>(engine));
}

std::shared_ptr<Mesh> RenderAssets::Primitive(std::string_view name) {
    if (auto it = mPrimitives.find(name); it != mPrimitives.end()) return it->second;
    auto mesh = MeshPrimitives::ByName(name);
    if (!mesh) mEngine.GetLog().Errorf("render: unknown mesh \"{}\"", name);
    mPrimitives.emplace(std::string(name), mesh);
    return mesh;
}

std::shared_ptr<const Model> RenderAssets::LoadModel(std::string_view path) {
    if (auto it = mModels.find(path); it != mModels.end()) return it->second;
    std::shared_ptr<const Model> model;
    if (auto json = mEngine.GetResources().LoadJson(path)) {
        JsonErrors errors;
        model = Model::FromJson(*json, errors, path);
        // Errors do not discard the model: parts that could be built are still used, and only a
        // null result counts as having none.
        for (const JsonError& e : errors.All())
            mEngine.GetLog().Errorf("render: {}", e.Text());
        if (!model) mEngine.GetLog().Errorf("render: model \"{}\" has no parts", path);
    }
    mModels.emplace(std::string(path), model);
    return model;
}

std::shared_ptr<Texture> RenderAssets::LoadTexture(std::string_view path) {
    // Sprite names are answered before the path cache, as Sprite keeps its own map by shape.
    if (path.starts_with("sprite:")) {
        if (auto shape = SpriteImages::FromName(path.substr(7))) return Sprite(*shape);
        mEngine.GetLog().Errorf("render: unknown sprite \"{}\"", path);
        return nullptr;
    }
    if (auto it = mTextures.find(path); it != mTextures.end()) return it->second;
    std::shared_ptr<Texture> texture;
    if (auto image = mEngine.GetResources().LoadImage(path)) texture = std::make_shared<Texture>(image);
    mTextures.emplace(std::string(path), texture);
    return texture;
}

std::shared_ptr<Texture> RenderAssets::Sprite(SpriteShape shape) {
    // Indexing creates an empty slot for a new shape, which is then filled through the reference.
    auto& slot = mSprites[shape];
    if (!slot) slot = std::make_shared<Texture>(SpriteImages::Make(shape, 64), true, false);
    return slot;
}

std::shared_ptr<Texture> RenderAssets::White() {
    if (!mWhite) {
        auto img = std::make_shared<Image>();
        img->width = img->height = 1;
        img->rgba = {255, 255, 255, 255};
        mWhite = std::make_shared<Texture>(img, false);
    }
    return mWhite;
}

void RenderAssets::Resolve(Material& material) {
    // A texture that is already set wins over the path.
    if (!material.texture.empty() && !material.mainTexture)
        material.mainTexture = LoadTexture(material.texture);
}

}  // namespace platform
