/*
 * Draws what one camera sees of a gathered RenderWorld into a target framebuffer. Draw settles the
 * light, lets Collect cull and sort the world into item lists, has ShadowPass redraw or keep the
 * shadow map, then draws opaque items before blended ones. The lists are members refilled for each
 * camera and point into the world and into pooled particle meshes, so the world must stay
 * unchanged until Draw returns. The shadow map, its matrix and the record of its casters outlive
 * the call, which lets a later pass skip the redraw. The GL context must be current.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Texture.h"

namespace platform {

namespace {

// The six clip planes of a view-projection (x, y, z each between -w and w).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // glm indexes by column first, so m[0..3][k] gathers row k of the matrix.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when -w <= x <= w, and likewise for y and z, so each plane is the w row
    // plus or minus another row. The planes are not normalized, which is enough for a test that
    // looks at the sign alone.
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

// Conservative box test: a box is rejected when it lies wholly behind one plane, so a box near a
// frustum corner can pass while being out of view. An empty box counts as invisible.
bool Visible(const std::array<glm::vec4, 6>& planes, const Bounds& b) {
    if (b.Empty()) return false;
    const glm::vec3 c = b.Center(), e = b.Extents();
    for (const glm::vec4& p : planes) {
        const float d = glm::dot(glm::vec3(p), c) + p.w;
        // r is how far the box reaches along the plane's normal, so d + r belongs to its most
        // inward corner. For the plane (1,0,0,1) and extents of 1, a centre at x = -3 gives -2 + 1
        // = -1 and is culled; x = -1.5 gives -0.5 + 1 = 0.5 and is kept.
        const float r = glm::dot(glm::abs(glm::vec3(p)), e);
        if (d + r < 0.f) return false;
    }
    return true;
}

}  // namespace

// Builds both programs at once, so the context must already be current. If either fails, mError
// holds the log and mValid stays false, which turns Draw into a no-op.
SceneRenderer::SceneRenderer(std::shared_ptr<GlContext> context, RenderAssets& assets)
    : mContext(std::move(context)), mAssets(assets) {
    if (!mSurface.Build(mContext, ShaderSources::SurfaceVertex(), ShaderSources::SurfaceFragment(), mError) ||
        !mDepth.Build(mContext, ShaderSources::DepthVertex(), ShaderSources::DepthFragment(), mError)) {
        return;
    }
    const ShaderProgram& s = mSurface;
    // Filled by position: the order must match the fields of Uniforms. They are all ints, so a
    // swapped pair would still compile and send values to the wrong uniform.
    mU = {s.Uniform("uModel"),        s.Uniform("uNormalMatrix"), s.Uniform("uViewProj"),
          s.Uniform("uShadowMatrix"), s.Uniform("uColor"),        s.Uniform("uEmissive"),
          s.Uniform("uTexture"),      s.Uniform("uLit"),          s.Uniform("uReceiveShadows"),
          s.Uniform("uToLight"),      s.Uniform("uLightColor"),   s.Uniform("uSkyColor"),
          s.Uniform("uGroundColor"),  s.Uniform("uRim"),          s.Uniform("uCameraPos"),
          s.Uniform("uShadows"),      s.Uniform("uShadowMap"),    s.Uniform("uShadowStrength"),
          s.Uniform("uShadowTexel"),  s.Uniform("uShadowSoft")};
    mD = {mDepth.Uniform("uModel"), mDepth.Uniform("uViewProj")};
    mValid = true;
}

// Takes the first gathered light and ignores the others. With no light, a default-constructed
// Light supplies the colours and shadow settings.
SceneRenderer::LightState SceneRenderer::ResolveLight(const RenderWorld& world) const {
    LightState s;
    const Light defaults;
    const Light* l = world.lights.empty() ? nullptr : world.lights.front();
    const Light& src = l ? *l : defaults;
    // Without a light object: a sun from behind the camera's left shoulder.
    const glm::vec3 dir = l ? l->Direction() : glm::normalize(glm::vec3(0.35f, -1.f, 0.45f));
    // Shading needs the direction from the surface towards the light, the reverse of the way the
    // light travels.
    s.toLight = -dir;
    s.color = src.color * src.intensity;
    s.sky = src.skyColor * src.ambientIntensity;
    s.ground = src.groundColor * src.ambientIntensity;
    s.rim = src.rimIntensity;
    s.shadows = src.shadows;
    s.shadowStrength = std::clamp(src.shadowStrength, 0.f, 1.f);
    s.shadowDistance = std::max(src.shadowDistance, 1.f);
    return s;
}

// Refills the item lists, the caster list and both bounds for this camera. Materials are resolved
// here, before any item is drawn.
void SceneRenderer::Collect(Camera& camera, RenderWorld& world, const glm::mat4& viewProj,
                            const RenderSettings& settings, bool shadows, RenderStats& stats) {
    mOpaque.clear();
    mBlended.clear();
    mCasters.clear();
    mReceiverBounds = {};
    mCasterBounds = {};
    // The pooled meshes themselves are kept, so their storage serves the next camera.
    mParticleMeshesUsed = 0;
    mParticleMaterials.clear();

    const Transform& ct = camera.GetTransform();
    const glm::vec3 eye = ct.Position(), forward = ct.Forward();
    const auto planes = FrustumPlanes(viewProj);
    const uint32_t mask = camera.cullingMask;
    // The range check comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    auto inMask = [mask](int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)); };
    auto push = [&](const Item& item) { (item.material->Blended() ? mBlended : mOpaque).push_back(item); };

    for (const auto& e : world.meshes) {
        if (!inMask(e.layer)) continue;
        MeshRenderer& r = *e.renderer;
        const Material* first = r.DrawnMaterial(0);
        // See-through surfaces throw no solid shadow.
        if (shadows && settings.shadows && r.castShadows && !(first && first->Blended())) {
            mCasters.push_back(&e);
            mCasterBounds.Add(e.bounds);
        }
        // Casters are recorded before this test, since an object outside the view can still throw
        // a shadow into it. Receivers count only when visible, which keeps the area the shadow map
        // must cover small.
        if (!Visible(planes, e.bounds)) continue;
        if (r.receiveShadows) mReceiverBounds.Add(e.bounds);
        // Distance along the view direction to the centre of the box, not the straight-line
        // distance to the eye.
        const float depth = glm::dot(e.bounds.Center() - eye, forward);
        const auto& subMeshes = e.mesh->SubMeshes();
        for (size_t i = 0; i < subMeshes.size(); ++i) {
            if (subMeshes[i].indexCount == 0) continue;
            Material* m = r.DrawnMaterial(i);
            // A submesh without a material is still drawn, with the renderer's plain default.
            if (!m) m = &mDefaultMaterial;
            mAssets.Resolve(*m);
            push({e.mesh, subMeshes[i].firstIndex, subMeshes[i].indexCount, m, e.model, m->color * r.Color(),
                  r.receiveShadows && m->receiveShadows, depth, m->sortOrder});
        }
    }
    for (const auto& e : world.lines) {
        if (!inMask(e.layer)) continue;
        // Drawn below with an identity model matrix, so the line's vertices and bounds are taken
        // as world space.
        auto& mesh = const_cast<Mesh&>(e.line->Geometry(forward));
        if (mesh.Indices().empty() || !Visible(planes, mesh.GetBounds())) continue;
        Material* m = e.line->GetMaterial().get();
        mAssets.Resolve(*m);
        push({&mesh, 0, uint32_t(mesh.Indices().size()), m, glm::mat4(1.f), m->color, m->receiveShadows,
              glm::dot(mesh.GetBounds().Center() - eye, forward), m->sortOrder});
    }
    const ParticleSystem::View view{eye, ct.Right(), ct.Up(), forward};
    for (const auto& e : world.particles) {
        ParticleSystem& ps = *e.system;
        if (!inMask(e.layer) || ps.ParticleCount() == 0) continue;
        // Each drawn system needs a mesh of its own, because the items are drawn after all systems
        // have been gathered. The pool grows to the largest number one camera has needed; the
        // unique_ptrs keep mesh addresses stable while the vector grows.
        if (mParticleMeshesUsed == mParticleMeshes.size()) {
            mParticleMeshes.push_back(std::make_unique<Mesh>());
            mParticleMeshes.back()->SetStreaming(true);
        }
        Mesh& mesh = *mParticleMeshes[mParticleMeshesUsed++];
        mesh.Vertices().clear();
        mesh.Indices().clear();
        ps.AppendQuads(view, mesh);
        // The arrays were rewritten in place, so the mesh has to be told before it is bound again.
        mesh.MarkChanged();
        if (mesh.Indices().empty()) continue;
        stats.particles += int(ps.ParticleCount());
        // Items keep a pointer to this material. A deque leaves existing elements where they are
        // when it grows at the end; a vector could move them.
        Material& m = mParticleMaterials.emplace_back();
        m.shading = Shading::Unlit;
        m.blend = ps.renderer.blend;
        m.doubleSided = true;
        m.receiveShadows = false;
        m.mainTexture = mAssets.LoadTexture(ps.renderer.texture);
        // White and an identity matrix leave the quads' own vertex colours and world positions as
        // they are.
        push({&mesh, 0, uint32_t(mesh.Indices().size()), &m, glm::mat4(1.f), glm::vec4(1.f), false,
              glm::dot(ps.WorldCenter() - eye, forward), ps.renderer.sortOrder});
    }

    // Opaque front to back (cheaper depth testing), blended back to front.
    std::stable_sort(mOpaque.begin(), mOpaque.end(),
                     [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::stable_sort(mBlended.begin(), mBlended.end(), [](const Item& a, const Item& b) {
        if (a.sortOrder != b.sortOrder && std::abs(a.depth - b.depth) < 1e-3f)
            return a.sortOrder < b.sortOrder;
        return a.depth > b.depth;
    });
}

// Returns true when the map can be sampled, whether it was drawn now or kept. Without casters or
// visible receivers there is nothing to show, and the map and its record stay untouched.
bool SceneRenderer::ShadowPass(Camera& camera, const LightState& light, const RenderSettings& settings,
                               RenderStats& stats) {
    if (mCasters.empty() || mReceiverBounds.Empty()) return false;
    // Must come before ShadowMapHolds, which compares the map's generation and size.
    if (!mShadow.Ensure(mContext, std::clamp(settings.shadowMapSize, 256, 4096))) return false;
    std::array<glm::vec3, 8> corners;
    const float nearD = std::max(camera.nearClip, 1e-3f);
    // Shadows reach no farther than shadowDistance: a far clip of 1000 with a distance of 40 fits
    // the map to 40. The lower bound keeps the slice from collapsing, so a near clip of 50 gives
    // 50.01.
    const float farD = std::max(std::min(camera.farClip, light.shadowDistance), nearD + 1e-2f);
    // The bits of i choose the corner: bit 0 the x side, bit 1 the y side, bit 2 near or far. So i
    // = 5 is x = 1, y = 0 on the far plane.
    for (int i = 0; i < 8; ++i)
        corners[size_t(i)] =
            camera.ViewportToWorldPoint({float(i & 1), float((i >> 1) & 1), (i & 4) ? farD : nearD});
    const glm::mat4 fitted =
        ShadowMap::Fit(-light.toLight, corners, mReceiverBounds, mCasterBounds, mShadow.Size());

    // A still board or a resting screen keeps last frame's map.
    if (ShadowMapHolds(fitted)) return true;
    mShadowMatrix = fitted;
    mShadowValid = true;
    mShadowGeneration = mShadow.Generation();
    // Recorded in the order of mCasters, since ShadowMapHolds compares the two lists index by
    // index.
    mShadowDrawn.clear();
    for (const auto* e : mCasters) {
        const Bounds& b = e->mesh->GetBounds();
        // An upper bound taken from the box: min (-1,0,-2) and max (3,1,1) give (3,1,2), a reach
        // of about 3.74.
        const float reach = b.Empty() ? 0.f : glm::length(glm::max(glm::abs(b.min), glm::abs(b.max)));
        mShadowDrawn.push_back({e->mesh, e->mesh->Version(), e->model, reach});
    }

    glBindFramebuffer(GL_FRAMEBUFFER, mShadow.Framebuffer());
    glViewport(0, 0, mShadow.Size(), mShadow.Size());
    // A scissor left on would limit the clear as well as the drawing.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);  // without it nothing is written to the depth buffer
    glDepthFunc(GL_LEQUAL);
    // glClear skips the depth buffer while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    // Both sides of a surface cast, so open or single-sided meshes throw shadows whichever way
    // they face the light.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, so lit surfaces do not shadow themselves.
    glPolygonOffset(1.5f, 3.f);
    glUseProgram(mDepth.Handle());
    glUniformMatrix4fv(mD.viewProj, 1, GL_FALSE, &mShadowMatrix[0][0]);
    for (const auto* e : mCasters) {
        if (!e->mesh->Bind(mContext)) continue;
        glUniformMatrix4fv(mD.model, 1, GL_FALSE, &e->model[0][0]);
        glDrawElements(GL_TRIANGLES, GLsizei(e->mesh->Indices().size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats.shadowPasses;
    return true;
}

// Compares against the state at the last redraw, not the previous frame, so slow drift adds up
// until it forces a redraw. A different caster order also counts as a change.
bool SceneRenderer::ShadowMapHolds(const glm::mat4& lightMatrix) const {
    if (!mShadowValid || mShadowGeneration != mShadow.Generation() || lightMatrix != mShadowMatrix ||
        mShadowDrawn.size() != mCasters.size())
        return false;
    // How far any point of a caster has moved across the map since it was
    // drawn, in map units (the map spans 2): the shift of its origin plus
    // what the change of its rotation and scale does at the mesh's farthest
    // point. Motion along the light's rays does not show in the map.
    const glm::vec3 acrossX(lightMatrix[0][0], lightMatrix[1][0], lightMatrix[2][0]);
    const glm::vec3 acrossY(lightMatrix[0][1], lightMatrix[1][1], lightMatrix[2][1]);
    // The difference of two translation columns has w = 0, so the light matrix's own translation
    // plays no part.
    auto across = [&](const glm::vec4& d) {
        const glm::vec3 v(d);
        return glm::vec2(glm::dot(acrossX, v), glm::dot(acrossY, v));
    };
    // The map is 2 units wide, so a texel is 2/size and half of it 1/size: about 0.00098 at 1024.
    const float halfTexel = 1.f / float(std::max(mShadow.Size(), 1));
    for (size_t i = 0; i < mCasters.size(); ++i) {
        const auto& e = *mCasters[i];
        const DrawnCaster& d = mShadowDrawn[i];
        if (d.mesh != e.mesh || d.version != e.mesh->Version()) return false;
        const float shift = glm::length(across(e.model[3] - d.model[3]));
        float turn = 0.f;
        for (int c = 0; c < 3; ++c) {
            const glm::vec2 delta = across(e.model[c] - d.model[c]);
            // The root of this sum bounds how far the changed axes can move a point at distance 1.
            // A shift of 0.0004 plus a turn of 0.0001 at reach 3 makes 0.0007, which still holds
            // at 1024.
            turn += glm::dot(delta, delta);
        }
        if (shift + std::sqrt(turn) * d.reach >= halfTexel) return false;
    }
    return true;
}

// Sets both branches of each state explicitly, so an item does not depend on what the one before
// it left behind.
void SceneRenderer::ApplyMaterialState(const Material& m) {
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    switch (m.blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // The target's alpha keeps coverage, so read-back pictures stay opaque.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces are tested against depth but do not write it, so they cannot hide
            // items drawn later.
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
    if (m.depthOffset != 0) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values pull the surface towards the viewer, so it wins over a coplanar one. A
        // depthOffset of 2 gives -2 and -8.
        glPolygonOffset(-1.f * float(m.depthOffset), -4.f * float(m.depthOffset));
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

void SceneRenderer::DrawItem(const Item& item, RenderStats& stats) {
    if (!item.mesh->Bind(mContext)) return;
    const Material& m = *item.material;
    ApplyMaterialState(m);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(mU.model, 1, GL_FALSE, &item.model[0][0]);
    glUniformMatrix3fv(mU.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    glUniform4fv(mU.color, 1, &item.color[0]);
    glUniform3fv(mU.emissive, 1, &m.emissive[0]);
    glUniform1i(mU.lit, m.shading == Shading::Lit ? 1 : 0);
    glUniform1i(mU.receiveShadows, item.receiveShadows ? 1 : 0);
    // Unit 0 first: a first upload binds the texture on the active unit,
    // which must not be the shadow map's.
    glActiveTexture(GL_TEXTURE0);
    GLuint texture = 0;
    if (m.renderTexture && m.renderTexture->Created()) {
        texture = m.renderTexture->ColorTexture();
    } else if (m.mainTexture) {
        texture = m.mainTexture->Handle(mContext);
    }
    // Reached with no texture set or with a handle of 0; white leaves the item's colour unchanged
    // when multiplied.
    if (!texture) texture = mAssets.White()->Handle(mContext);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The last argument is a byte offset into the bound index buffer: first = 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(item.count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(uintptr_t(item.first) * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += int(item.count / 3);
}

// Does nothing, not even the clear, when the programs failed to build or the target has no area.
void SceneRenderer::Draw(Camera& camera, RenderWorld& world, const Target& target,
                         const RenderSettings& settings, RenderStats& stats) {
    if (!mValid || target.width <= 0 || target.height <= 0) return;
    const glm::mat4 viewProj = camera.ViewProjection();
    const LightState light = ResolveLight(world);
    const auto collectStart = std::chrono::steady_clock::now();
    Collect(camera, world, viewProj, settings, light.shadows, stats);
    stats.collectMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - collectStart).count();
    const bool shadowed = light.shadows && settings.shadows && ShadowPass(camera, light, settings, stats);

    // Bound after the shadow pass, which leaves its own framebuffer and viewport set.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // The camera rectangle, from top-left pixels to GL's bottom-left origin.
    const glm::vec4 r = camera.PixelRect();
    const GLint vx = GLint(std::lround(r.x)), vw = GLint(std::lround(r.z)), vh = GLint(std::lround(r.w));
    // In a target 720 high, a rectangle at the top with height 360 gets vy = 720 - 0 - 360 = 360,
    // the upper half in GL's terms.
    const GLint vy = GLint(target.height) - GLint(std::lround(r.y)) - vh;
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but obeys the scissor. Later passes on a target are confined to
    // their rectangle so they keep what other cameras drew.
    if (target.clearWhole) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
    }
    GLbitfield clear = 0;
    if (camera.clearFlags == ClearFlags::SolidColor) {
        const glm::vec4& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (camera.clearFlags == ClearFlags::DepthOnly) {
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    // The clear obeys the write masks too, so both are opened first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The world is left-handed: outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glUseProgram(mSurface.Handle());
    const glm::vec3 eye = camera.GetTransform().Position();
    glUniformMatrix4fv(mU.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    // Shadow lookups in 0..1 texture space.
    const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.f);
    // Uses the matrix the map was drawn with. Without shadows it may be stale, but uShadows = 0
    // keeps the shader from reading the map.
    const glm::mat4 shadowMatrix = bias * mShadowMatrix;
    glUniformMatrix4fv(mU.shadowMatrix, 1, GL_FALSE, &shadowMatrix[0][0]);
    glUniform3fv(mU.toLight, 1, &light.toLight[0]);
    glUniform3fv(mU.lightColor, 1, &light.color[0]);
    glUniform3fv(mU.sky, 1, &light.sky[0]);
    glUniform3fv(mU.ground, 1, &light.ground[0]);
    glUniform1f(mU.rim, light.rim);
    glUniform3fv(mU.cameraPos, 1, &eye[0]);
    glUniform1i(mU.shadows, shadowed ? 1 : 0);
    glUniform1f(mU.shadowStrength, light.shadowStrength);
    const float texel = mShadow.Size() > 0 ? 1.f / float(mShadow.Size()) : 0.f;
    glUniform2f(mU.shadowTexel, texel, texel);
    glUniform1i(mU.shadowSoft, settings.softShadows ? 1 : 0);
    // The two samplers have different types, and GL rejects a draw in which they share a unit.
    glUniform1i(mU.texture, 0);
    glUniform1i(mU.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? mShadow.Texture() : 0);

    // Opaque items go first so that their depth hides the blended ones behind them.
    for (const Item& item : mOpaque)
        DrawItem(item, stats);
    for (const Item& item : mBlended)
        DrawItem(item, stats);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Unbinding the shadow map keeps it from being both sampled and rendered to in the next shadow
    // pass.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    ++stats.cameras;
}

}  // namespace platform
