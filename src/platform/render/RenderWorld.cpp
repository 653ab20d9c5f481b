#include "platform/render/RenderWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

void RenderWorld::Clear() {
    cameras.clear();
    lights.clear();
    meshes.clear();
    lines.clear();
    particles.clear();
}

void RenderWorld::Gather(Scene& scene, int skipLayer) {
    for (const auto& root : scene.Roots())
        Visit(*root, skipLayer);
}

void RenderWorld::Visit(GameObject& object, int skipLayer) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (object.Layer() != skipLayer) {
        for (const auto& c : object.Components()) {
            auto* rc = dynamic_cast<RenderComponent*>(c.get());
            if (!rc || !rc->Enabled() || rc->IsDestroyed()) continue;
            switch (rc->Kind()) {
                case RenderKind::Camera:
                    cameras.push_back(static_cast<Camera*>(rc));
                    break;
                case RenderKind::Light:
                    lights.push_back(static_cast<Light*>(rc));
                    break;
                case RenderKind::Mesh: {
                    auto* mr = static_cast<MeshRenderer*>(rc);
                    Mesh* mesh = mr->GetMesh().get();
                    if (!mesh || mesh->Indices().empty()) break;
                    const glm::mat4 model = object.GetTransform().LocalToWorld();
                    meshes.push_back({mr, mesh, model, mesh->GetBounds().Transformed(model), object.Layer()});
                    break;
                }
                case RenderKind::Line:
                    lines.push_back({static_cast<LineRenderer*>(rc), object.Layer()});
                    break;
                case RenderKind::Particles:
                    particles.push_back({static_cast<ParticleSystem*>(rc), object.Layer()});
                    break;
            }
        }
    }
    for (const auto& child : object.Children())
        Visit(*child, skipLayer);
}

}  // namespace platform
