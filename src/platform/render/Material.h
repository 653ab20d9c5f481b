#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/json/JsonGlm.h"
#include "platform/render/JsonEnumNames.h"

namespace platform {

class Texture;
class RenderTexture;

enum class Shading { Lit, Unlit };
enum class BlendMode { Opaque, Alpha, Additive };

CL_JSON_ENUM_NAMES(Shading, std::pair{std::string_view("lit"), Shading::Lit},
                   std::pair{std::string_view("unlit"), Shading::Unlit})
CL_JSON_ENUM_NAMES(BlendMode, std::pair{std::string_view("opaque"), BlendMode::Opaque},
                   std::pair{std::string_view("alpha"), BlendMode::Alpha},
                   std::pair{std::string_view("additive"), BlendMode::Additive})

// How a surface looks: a colour (multiplied with the vertex colours and the
// texture), lit or unlit shading, blending, and an emissive term added after
// lighting. Blended surfaces are drawn after the opaque ones, back to front.
// `depthOffset` lifts decals (road markings, drawn paths) off coplanar
// surfaces so they never fight in the depth buffer. Authored as JSON with
// the field names below; `texture` is a resource path ("Texture/Road").
class Material {
  public:
    glm::vec4 color{1.f};
    std::string texture;
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    glm::vec3 emissive{0.f};
    bool doubleSided = false;
    bool receiveShadows = true;
    int depthOffset = 0;
    // Among blended surfaces at equal depth, the higher order draws later.
    int sortOrder = 0;

    // Resolved picture: a loaded texture, or a render target shown as one.
    std::shared_ptr<Texture> mainTexture;
    std::shared_ptr<RenderTexture> renderTexture;

    bool Blended() const { return blend != BlendMode::Opaque; }

    static std::shared_ptr<Material> Make(const glm::vec4& color, Shading shading = Shading::Lit,
                                          BlendMode blend = BlendMode::Opaque) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->shading = shading;
        m->blend = blend;
        return m;
    }
};

CL_JSON_FIELDS(Material, color, texture, shading, blend, emissive, doubleSided, receiveShadows, depthOffset,
               sortOrder)

}  // namespace platform
