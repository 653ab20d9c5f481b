#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlContext.h"

namespace platform {

struct Vertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec2 uv{0.f};
    glm::vec4 color{1.f};
};

// An axis-aligned box; empty until the first point is added.
struct Bounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};

    bool Empty() const { return min.x > max.x; }
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Bounds& b) {
        if (!b.Empty()) {
            Add(b.min);
            Add(b.max);
        }
    }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    // The box around this one after an affine transform.
    Bounds Transformed(const glm::mat4& m) const;
};

// Triangle geometry on the CPU and, once drawn, in GPU buffers. A mesh is
// split into sub-meshes (index ranges) that can carry different materials.
// Changing the data bumps the version; the GPU copy is refreshed lazily,
// and made again from the vertices after the context was lost.
class Mesh final : public GpuResource {
  public:
    struct SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vertex>& Vertices() { return mVertices; }
    const std::vector<Vertex>& Vertices() const { return mVertices; }
    std::vector<uint32_t>& Indices() { return mIndices; }
    const std::vector<uint32_t>& Indices() const { return mIndices; }
    // One sub-mesh covering every index when none were declared.
    const std::vector<SubMesh>& SubMeshes() const;
    void SetSubMeshes(std::vector<SubMesh> subMeshes);

    // Call after editing the vertices or indices.
    void MarkChanged();
    uint64_t Version() const { return mVersion; }
    const Bounds& GetBounds() const { return mBounds; }
    size_t TriangleCount() const { return mIndices.size() / 3; }

    void Clear();
    // Appends another mesh's triangles, transformed and tinted.
    void Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint = glm::vec4(1.f));
    // Flat-shaded copy: every triangle gets its own vertices and face normal.
    void RecalculateNormals();

    // GPU side (needs a current context). Streams: data changing every frame.
    void SetStreaming(bool streaming) { mStreaming = streaming; }
    bool Bind(const std::shared_ptr<GlContext>& context);
    void ForgetGpu() override;

  private:
    void ReleaseGpu();

    std::vector<Vertex> mVertices;
    std::vector<uint32_t> mIndices;
    std::vector<SubMesh> mSubMeshes;
    mutable std::vector<SubMesh> mWhole;
    Bounds mBounds;
    uint64_t mVersion = 1;
    bool mStreaming = false;

    GlContextRef mOwner;
    unsigned mVao = 0, mVbo = 0, mIbo = 0;
    uint64_t mUploadedVersion = 0;
    size_t mVboCapacity = 0, mIboCapacity = 0;
};

}  // namespace platform
