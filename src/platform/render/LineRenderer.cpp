/*
 * Holds a polyline's points and look, and turns them into a world-space ribbon mesh on demand. The
 * geometry setters store a value and call Touch; Geometry does the work, calling LineRibbon::Build
 * when the line is dirty or its matrix or normal has changed, and otherwise returning the cached
 * mesh. The material stays outside this cycle because the ribbon's shape does not depend on it.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

namespace {

// Makes a new material per call, so editing one line's default does not change the others.
std::shared_ptr<Material> DefaultLineMaterial() {
    auto m = std::make_shared<Material>();
    m->shading = Shading::Unlit;
    m->doubleSided = true;
    m->depthOffset = 2;
    return m;
}

}  // namespace

LineRenderer::LineRenderer() : mMaterial(DefaultLineMaterial()), mMesh(std::make_shared<Mesh>()) {}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) {
    mPositions.assign(positions.begin(), positions.end());
    Touch();
}

void LineRenderer::SetPositionCount(int count) {
    mPositions.resize(size_t(std::max(count, 0)), glm::vec3(0.f));
    Touch();
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    // Returning before Touch keeps the cached ribbon valid, since nothing changed.
    if (index < 0 || index >= PositionCount()) return;
    mPositions[size_t(index)] = position;
    Touch();
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return glm::vec3(0.f);
    return mPositions[size_t(index)];
}

void LineRenderer::SetWidth(float start, float end) {
    mStartWidth = start;
    mEndWidth = end;
    Touch();
}

void LineRenderer::SetWidthMultiplier(float m) {
    mWidthMultiplier = m;
    Touch();
}

void LineRenderer::SetColors(const glm::vec4& start, const glm::vec4& end) {
    mStartColor = start;
    mEndColor = end;
    Touch();
}

void LineRenderer::SetCornerVertices(int n) {
    mCornerVertices = std::max(n, 0);
    Touch();
}

void LineRenderer::SetCapVertices(int n) {
    mCapVertices = std::max(n, 0);
    Touch();
}

void LineRenderer::SetAlignment(LineAlignment a) {
    mAlignment = a;
    Touch();
}

void LineRenderer::SetUseWorldSpace(bool world) {
    mUseWorldSpace = world;
    Touch();
}

void LineRenderer::SetLoop(bool loop) {
    mLoop = loop;
    Touch();
}

void LineRenderer::SetLift(float lift) {
    mLift = lift;
    Touch();
}

void LineRenderer::SetMaterial(std::shared_ptr<Material> material) {
    // Null brings back a fresh default, so mMaterial is never null and MaterialValue can
    // dereference it.
    mMaterial = material ? std::move(material) : DefaultLineMaterial();
}

// Measured between the points as stored: a local-space line ignores its object's scale, and a
// loop's closing segment is not counted.
float LineRenderer::Length() const {
    float total = 0.f;
    for (size_t i = 1; i < mPositions.size(); ++i)
        total += glm::distance(mPositions[i - 1], mPositions[i]);
    return total;
}

const Mesh& LineRenderer::Geometry(const glm::vec3& viewForward) {
    const Transform& t = GetTransform();
    // In world space the matrix stays the identity, so moving the object does not by itself force
    // a rebuild.
    const glm::mat4 toWorld = mUseWorldSpace ? glm::mat4(1.f) : t.LocalToWorld();
    const glm::vec3 normal = mAlignment == LineAlignment::View ? -viewForward : t.Up();
    // Rebuilt when a setting changed, when a local-space line's object
    // moved, or when the ribbon has to turn (its object, or the camera).
    if (!mDirty && toWorld == mBuiltMatrix && normal == mBuiltNormal) return *mMesh;

    LineRibbon::Options o;
    o.startWidth = mStartWidth * mWidthMultiplier;
    o.endWidth = mEndWidth * mWidthMultiplier;
    o.startColor = mStartColor;
    o.endColor = mEndColor;
    o.cornerVertices = mCornerVertices;
    o.capVertices = mCapVertices;
    o.loop = mLoop;
    o.lift = mLift;
    o.normal = normal;
    if (mUseWorldSpace) {
        LineRibbon::Build(mPositions, o, *mMesh);
    } else {
        // Points are transformed before the ribbon is built, so widths and lift stay in world
        // units: with an object scale of 3, a line of width 1 is still 1 wide.
        std::vector<glm::vec3> world(mPositions.size());
        for (size_t i = 0; i < world.size(); ++i)
            world[i] = glm::vec3(toWorld * glm::vec4(mPositions[i], 1.f));
        LineRibbon::Build(world, o, *mMesh);
    }
    mDirty = false;
    mBuiltMatrix = toWorld;
    mBuiltNormal = normal;
    return *mMesh;
}

}  // namespace platform
