#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/SpriteImages.h"
#include "platform/render/Texture.h"

namespace platform {

class Engine;

// The renderer's shared assets of one engine: primitive meshes by name,
// models and textures by resource path, and the procedural sprites. It is an
// engine service made on first use, so components can resolve their meshes
// headless too. Missing files are logged once and give null.
class RenderAssets {
  public:
    explicit RenderAssets(Engine& engine) : mEngine(engine) {}
    // The engine's instance, created when first asked for.
    static RenderAssets& Of(Engine& engine);

    std::shared_ptr<Mesh> Primitive(std::string_view name);
    // A composed model from "Models/<Name>" (a JSON file).
    std::shared_ptr<const Model> LoadModel(std::string_view path);
    // A texture from a picture resource, or a sprite written "sprite:soft".
    std::shared_ptr<Texture> LoadTexture(std::string_view path);
    std::shared_ptr<Texture> Sprite(SpriteShape shape);
    std::shared_ptr<Texture> White();

    // Fills in a material's texture from its resource path, once.
    void Resolve(Material& material);

  private:
    Engine& mEngine;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> mPrimitives;
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> mModels;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> mTextures;
    std::map<SpriteShape, std::shared_ptr<Texture>> mSprites;
    std::shared_ptr<Texture> mWhite;
};

}  // namespace platform
