#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Image.h"
#include "platform/render/GlContext.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"

namespace platform {

class Camera;
class Light;
class Mesh;
class RenderAssets;

// The GL side of drawing: the programs, the shadow map and the per-camera
// pass (shadow depth, opaque front to back, blended back to front). One
// instance per GL context; everything it draws comes from a RenderWorld.
class SceneRenderer {
  public:
    struct Target {
        unsigned framebuffer = 0;
        int width = 0;
        int height = 0;
        bool clearWhole = true;  // first pass on this target this frame
    };

    SceneRenderer(std::shared_ptr<GlContext> context, RenderAssets& assets);
    bool Valid() const { return mValid; }
    const std::string& Error() const { return mError; }
    const std::shared_ptr<GlContext>& Context() const { return mContext; }

    void Draw(Camera& camera, RenderWorld& world, const Target& target, const RenderSettings& settings,
              RenderStats& stats);

  private:
    struct Item {
        // Neither raw pointer owns its object, so an item is usable only while its mesh and
        // material stay alive.
        Mesh* mesh;
        uint32_t first, count;
        Material* material;
        glm::mat4 model;
        glm::vec4 color;
        bool receiveShadows;
        float depth;
        int sortOrder;
    };
    struct LightState {
        glm::vec3 toLight, color, sky, ground;
        float rim, shadowStrength, shadowDistance;
        bool shadows;
    };

    LightState ResolveLight(const RenderWorld& world) const;
    void Collect(Camera& camera, RenderWorld& world, const glm::mat4& viewProj,
                 const RenderSettings& settings, bool shadows, RenderStats& stats);
    bool ShadowPass(Camera& camera, const LightState& light, const RenderSettings& settings,
                    RenderStats& stats);
    void DrawItem(const Item& item, RenderStats& stats);
    void ApplyMaterialState(const Material& m);

    std::shared_ptr<GlContext> mContext;
    RenderAssets& mAssets;
    bool mValid = false;
    std::string mError;
    ShaderProgram mSurface, mDepth;
    ShadowMap mShadow;
    // What the shadow map holds now: the light's view and every caster in
    // it, as drawn. While the light's view is the same and no caster has
    // moved by half a map texel or more, the map is used again instead of
    // being redrawn (an idling car's shiver cannot show in it).
    struct DrawnCaster {
        const void* mesh;
        uint64_t version;
        glm::mat4 model;
        float reach;  // farthest mesh point from its origin, in mesh space
    };
    bool ShadowMapHolds(const glm::mat4& lightMatrix) const;
    bool mShadowValid = false;
    uint64_t mShadowGeneration = 0;
    std::vector<DrawnCaster> mShadowDrawn;
    Material mDefaultMaterial;
    glm::mat4 mShadowMatrix{1.f};

    std::vector<Item> mOpaque, mBlended;
    std::vector<const RenderWorld::MeshEntry*> mCasters;
    Bounds mReceiverBounds, mCasterBounds;
    std::vector<std::unique_ptr<Mesh>> mParticleMeshes;
    size_t mParticleMeshesUsed = 0;
    // Items hold plain Material pointers. Appending to a deque leaves existing elements in place,
    // whereas a growing vector would move them.
    std::deque<Material> mParticleMaterials;

    struct Uniforms {
        int model, normalMatrix, viewProj, shadowMatrix, color, emissive, texture, lit, receiveShadows;
        int toLight, lightColor, sky, ground, rim, cameraPos, shadows, shadowMap, shadowStrength, shadowTexel,
            shadowSoft;
    } mU{};
    struct DepthUniforms {
        int model, viewProj;
    } mD{};
};

}  // namespace platform
