#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/json/JsonErrors.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

// A composed model (a toy car, a tree, a house) made of primitive parts and
// baked into one mesh: one sub-mesh per material, the parts' colours kept as
// vertex colours, so a whole car draws in a few calls. File format
// (assets/Models/<Name>.json):
//   { "materials": { "glass": { "color": [0.6,0.8,1,0.7], "blend": "alpha" } },
//     "parts": [ { "shape": "roundedBox", "size": [1.6,0.6,3], "radius": 0.2,
//                  "position": [0,0.5,0], "rotation": [0,0,0], "scale": [1,1,1],
//                  "color": [0.9,0.2,0.2,1], "material": "glass" } ] }
// Shapes: box, roundedBox, wedge, plane (use "size"); cylinder, cone,
// sphere, capsule (use "radius", "height", "topRadius"); "segments" and
// "rings" set the tessellation. Parts without "material" use a plain lit one.
class Model {
  public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;  // one per sub-mesh

    // Builds a model from its JSON; problems go to `errors` (bad parts are
    // skipped). Null when nothing could be built.
    static std::shared_ptr<Model> FromJson(const Json& json, JsonErrors& errors, std::string_view file);
};

}  // namespace platform
