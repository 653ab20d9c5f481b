#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include "platform/json/Json.h"

namespace platform {

// A parsed, checked prefab: a tree of object descriptions. The file format
// is JSON, one object per node:
//   { "name": "Car", "active": true, "layer": "Car",
//     "position": [x,y,z], "rotation": [ex,ey,ez] (degrees) or [x,y,z,w],
//     "scale": [x,y,z] or s,
//     "components": [ { "type": "MeshRenderer", "enabled": true, ...fields } ],
//     "children": [ ...nodes ],
//     "prefab": "Other/Path" }   (instantiate another prefab in this place)
struct PrefabNode {
    struct ComponentEntry {
        std::string type;
        bool enabled = true;
        Json fields;       // the entry's members except "type" and "enabled"
        std::string path;  // "children[1].components[0]", for messages
    };
    std::string name = "Object";
    bool active = true;
    std::string layer;  // empty: inherit the default layer
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    std::string prefab;
    std::vector<ComponentEntry> components;
    std::vector<PrefabNode> children;
};

struct PrefabAsset {
    std::string path;  // resource path, for messages
    PrefabNode root;
};

}  // namespace platform
