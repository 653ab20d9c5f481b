#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace platform {

class Scene;
class GameObject;
class Camera;
class Light;
class MeshRenderer;
class LineRenderer;
class ParticleSystem;
class FrameSignature;

// What one frame draws: the enabled render components of the active objects
// of the scenes, gathered once per frame (or per off-screen render) so each
// camera pass only filters by layer and view.
class RenderWorld {
  public:
    struct MeshEntry {
        MeshRenderer* renderer;
        Mesh* mesh;
        glm::mat4 model;
        Bounds bounds;
        int layer;
    };
    struct LineEntry {
        LineRenderer* line;
        int layer;
    };
    struct ParticleEntry {
        ParticleSystem* system;
        int layer;
    };

    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshEntry> meshes;
    std::vector<LineEntry> lines;
    std::vector<ParticleEntry> particles;

    void Clear();
    // Adds the scene's components; objects on `skipLayer` (the UI) are left
    // to the UI renderer.
    void Gather(Scene& scene, int skipLayer);
    // Feeds everything the gathered world draws into `sign`, the particles
    // of the systems a camera draws included. True when a one-shot effect
    // shows particles: motion the player follows, not ambient motion.
    bool Sign(FrameSignature& sign) const;

  private:
    void Visit(GameObject& object, int skipLayer);
};

}  // namespace platform
