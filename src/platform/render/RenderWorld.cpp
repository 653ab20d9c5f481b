/*
 * Flattens scene trees into lists of what can be drawn and feeds those lists into a frame digest.
 * Gather appends one scene at a time and Visit walks it depth first, so list order follows the
 * hierarchy, and a caller that wants a fresh world calls Clear before the first scene. The entries
 * point at components without owning them, so they must not be used after those objects are gone.
 * Sign reads the same lists in their gathered order and also reports whether a one-shot effect is
 * in the picture.
 */
#include "platform/render/RenderWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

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

// An inactive or destroyed object hides its whole subtree. The skipped layer drops only the
// object's own components: its children are still visited and judged by their own layer.
void RenderWorld::Visit(GameObject& object, int skipLayer) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (object.Layer() != skipLayer) {
        for (const auto& c : object.Components()) {
            auto* rc = dynamic_cast<RenderComponent*>(c.get());
            if (!rc || !rc->Enabled() || rc->IsDestroyed()) continue;
            // The kind alone decides the cast, and static_cast checks nothing at run time, so a
            // component must return the kind that matches its class.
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
                    // A renderer without a mesh, or with one that has no indices, gets no entry,
                    // so Sign can use the mesh pointer without checking it.
                    if (!mesh || mesh->Indices().empty()) break;
                    // The matrix and the world bounds are taken at gathering time; moving the
                    // object afterwards does not change this entry.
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

namespace {

void SignMaterial(FrameSignature& sign, const Material* m) {
    // The address is signed even when it is null, so gaining or losing a material shows in the
    // digest.
    sign.Add(static_cast<const void*>(m));
    if (!m) return;
    sign.Add(m->color);
    sign.Add(m->shading);
    sign.Add(m->blend);
    sign.Add(m->emissive);
    sign.Add(m->doubleSided);
    sign.Add(m->receiveShadows);
    sign.Add(m->depthOffset);
    sign.Add(m->sortOrder);
    sign.Add(m->mainTexture);
    sign.Add(m->renderTexture);
    // Drawing into the texture leaves its pointer unchanged, so the version is what shows that a
    // material displaying it now looks different.
    if (m->renderTexture) sign.Add(m->renderTexture->Version());
}

}  // namespace

bool RenderWorld::Sign(FrameSignature& sign) const {
    // The length goes in ahead of the entries, which keeps the values of one list from passing for
    // those of the next.
    sign.Add(cameras.size());
    for (const Camera* c : cameras) {
        sign.Add(static_cast<const void*>(c));
        sign.Add(c->ViewProjection());
        sign.Add(c->backgroundColor);
        sign.Add(c->clearFlags);
        sign.Add(c->rect);
        sign.Add(c->pixelOffset);
        sign.Add(c->cullingMask);
        sign.Add(c->depth);
        sign.Add(c->targetTexture);
    }
    sign.Add(lights.size());
    for (const Light* l : lights) {
        sign.Add(l->Direction());
        sign.Add(l->color);
        sign.Add(l->intensity);
        sign.Add(l->skyColor);
        sign.Add(l->groundColor);
        sign.Add(l->ambientIntensity);
        sign.Add(l->rimIntensity);
        sign.Add(l->shadows);
        sign.Add(l->shadowStrength);
        sign.Add(l->shadowDistance);
    }
    sign.Add(meshes.size());
    for (const MeshEntry& e : meshes) {
        sign.Add(static_cast<const void*>(e.renderer));
        sign.Add(static_cast<const void*>(e.mesh));
        sign.Add(e.mesh->Version());
        sign.Add(e.model);
        sign.Add(e.layer);
        sign.Add(e.renderer->Color());
        sign.Add(e.renderer->castShadows);
        sign.Add(e.renderer->receiveShadows);
        const size_t count = e.renderer->MaterialCount();
        sign.Add(count);
        for (size_t i = 0; i < count; ++i)
            SignMaterial(sign, e.renderer->DrawnMaterial(i));
    }
    sign.Add(lines.size());
    for (const LineEntry& e : lines) {
        const LineRenderer& l = *e.line;
        sign.Add(static_cast<const void*>(&l));
        sign.Add(e.layer);
        sign.Add(l.Positions().size());
        for (const glm::vec3& p : l.Positions())
            sign.Add(p);
        sign.Add(l.StartWidth());
        sign.Add(l.EndWidth());
        sign.Add(l.WidthMultiplier());
        sign.Add(l.StartColor());
        sign.Add(l.EndColor());
        sign.Add(l.CornerVertices());
        sign.Add(l.CapVertices());
        sign.Add(l.Alignment());
        sign.Add(l.UseWorldSpace());
        sign.Add(l.Loop());
        sign.Add(l.Lift());
        // Points in local space keep their values when the object moves, so its matrix has to be
        // signed as well.
        if (!l.UseWorldSpace()) sign.Add(l.GetGameObject().GetTransform().LocalToWorld());
        SignMaterial(sign, l.GetMaterial().get());
    }
    // The union of the camera masks: 0b001 and 0b100 give 0b101, so a system on layer 2 counts as
    // drawn and one on layer 1 does not.
    uint32_t drawnLayers = 0;
    for (const Camera* c : cameras)
        drawnLayers |= c->cullingMask;
    bool followed = false;
    // Unlike for the lists above, no total length is signed: a system skipped here must not change
    // the digest, and each drawn one brings its own particle count.
    for (const ParticleEntry& e : particles) {
        const ParticleSystem& ps = *e.system;
        // A system no camera draws, or one between particles, adds nothing
        // to the picture, playing or not.
        const bool drawn = e.layer >= 0 && e.layer < 32 && (drawnLayers & (1u << e.layer));
        if (!drawn || ps.ParticleCount() == 0) continue;
        // A one-shot effect (a crash, confetti) is what the player watches;
        // a looping one (sparkles, flames) is ambient motion like any other.
        followed = followed || !ps.main.looping;
        sign.Add(static_cast<const void*>(&ps));
        sign.Add(e.layer);
        sign.Add(ps.renderer.blend);
        sign.Add(ps.renderer.mode);
        if (ps.main.simulationSpace == SimulationSpace::Local)
            sign.Add(ps.GetGameObject().GetTransform().LocalToWorld());
        sign.Add(ps.ParticleCount());
        for (const ParticleSystem::Particle& p : ps.Particles()) {
            sign.Add(p.position);
            sign.Add(p.velocity);
            sign.Add(p.color);
            sign.Add(p.size);
            sign.Add(p.rotation);
        }
    }
    // FrameDigest turns a true result into activity, which holds off the resting rates.
    return followed;
}

}  // namespace platform
