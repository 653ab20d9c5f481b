/*
 * Holds triangle geometry in CPU vectors and copies it into GL buffers when a mesh is bound. Edits
 * end in MarkChanged, which raises the version and refits the bounds; Bind uploads when that
 * version differs from the last uploaded one. GL names belong to the context in mOwner, and
 * binding in another context drops them and builds new ones from the vectors.
 */
#include "platform/render/Mesh.h"

#include <cstddef>

#include "platform/render/Gl.h"

namespace platform {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    if (Empty()) return {};
    // Arvo's method: the extents grow by the absolute values of the matrix.
    const glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.f));
    const glm::vec3 e = Extents();
    glm::vec3 r(0.f);
    // glm matrices are indexed column first, so m[j][i] is how much input axis j adds to output
    // axis i. A quarter turn about z takes extents (2, 1, 0) to (1, 2, 0).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i] += std::abs(m[j][i]) * e[j];
    return Bounds{c - r, c + r};
}

Mesh::~Mesh() {
    ReleaseGpu();
}

const std::vector<Mesh::SubMesh>& Mesh::SubMeshes() const {
    if (!mSubMeshes.empty()) return mSubMeshes;
    // Refilled on each call so the range follows index edits, which need not go through a setter.
    mWhole.assign(1, SubMesh{0, uint32_t(mIndices.size())});
    return mWhole;
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    mSubMeshes = std::move(subMeshes);
}

void Mesh::MarkChanged() {
    ++mVersion;
    // Refitted from empty, so the box can shrink as well as grow.
    mBounds = {};
    for (const Vertex& v : mVertices)
        mBounds.Add(v.position);
}

void Mesh::Clear() {
    mVertices.clear();
    mIndices.clear();
    mSubMeshes.clear();
    MarkChanged();
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint) {
    // Taken before any vertex is added: with 4 vertices already here, index 2 of the other mesh
    // becomes 6. `other` must be a different mesh, because its vertices are read while this vector
    // grows.
    const auto base = uint32_t(mVertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const Vertex& v : other.mVertices) {
        Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.f));
        const glm::vec3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        out.normal = len > 1e-8f ? n / len : v.normal;
        out.color = v.color * tint;
        mVertices.push_back(out);
    }
    // A mirroring transform turns the triangles inside out; keep them facing out.
    const bool flip = glm::determinant(glm::mat3(transform)) < 0.f;
    // Copies whole triangles only, leaving out one or two trailing indices. When flipped, 0, 1, 2
    // is stored as 0, 2, 1.
    for (size_t i = 0; i + 2 < other.mIndices.size(); i += 3) {
        mIndices.push_back(base + other.mIndices[i]);
        mIndices.push_back(base + other.mIndices[flip ? i + 2 : i + 1]);
        mIndices.push_back(base + other.mIndices[flip ? i + 1 : i + 2]);
    }
    MarkChanged();
}

// Unshares vertices so each triangle can carry its own normal; a quad with 4 vertices and 6
// indices ends up with 6 vertices. Triangle order is kept, so sub-mesh ranges over whole triangles
// still fit.
void Mesh::RecalculateNormals() {
    std::vector<Vertex> flat;
    std::vector<uint32_t> indices;
    flat.reserve(mIndices.size());
    indices.reserve(mIndices.size());
    for (size_t i = 0; i + 2 < mIndices.size(); i += 3) {
        Vertex a = mVertices[mIndices[i]], b = mVertices[mIndices[i + 1]], c = mVertices[mIndices[i + 2]];
        glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        const float len = glm::length(n);
        // A triangle without area has no direction of its own and gets straight up, avoiding a
        // division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0.f, 1.f, 0.f);
        a.normal = b.normal = c.normal = n;
        for (const Vertex& v : {a, b, c}) {
            indices.push_back(uint32_t(flat.size()));
            flat.push_back(v);
        }
    }
    mVertices = std::move(flat);
    mIndices = std::move(indices);
    MarkChanged();
}

void Mesh::ReleaseGpu() {
    // With the owning context lost or destroyed, its names died with it, so only the local state
    // is reset.
    if (auto ctx = LiveContext(mOwner)) {
        if (mVao) {
            glDeleteVertexArrays(1, &mVao);
            glDeleteBuffers(1, &mVbo);
            glDeleteBuffers(1, &mIbo);
            ctx->Count(GlObject::VertexArray, -1);
            ctx->Count(GlObject::Buffer, -2);
        }
        ctx->Untrack(*this);
    }
    ForgetGpu();
}

void Mesh::ForgetGpu() {
    mVao = mVbo = mIbo = 0;
    // Versions start at 1, so 0 forces a full upload at the next Bind.
    mUploadedVersion = 0;
    mVboCapacity = mIboCapacity = 0;
    mOwner.reset();
}

bool Mesh::Bind(const std::shared_ptr<GlContext>& context) {
    if (!context) return false;
    // Also taken on the first bind, when there is no owner yet and the release merely resets
    // fields.
    if (!SameContext(mOwner, context.get())) {
        ReleaseGpu();
        mOwner = context;
    }
    if (!mVao) {
        glGenVertexArrays(1, &mVao);
        glGenBuffers(1, &mVbo);
        glGenBuffers(1, &mIbo);
        context->Count(GlObject::VertexArray, 1);
        context->Count(GlObject::Buffer, 2);
        context->Track(*this);
        glBindVertexArray(mVao);
        glBindBuffer(GL_ARRAY_BUFFER, mVbo);
        // The vertex array records this binding and the attribute layout below, so later binds
        // need only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIbo);
        const auto stride = GLsizei(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
    } else {
        glBindVertexArray(mVao);
    }
    if (mUploadedVersion != mVersion) {
        const GLenum usage = mStreaming ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        const size_t vbytes = mVertices.size() * sizeof(Vertex);
        const size_t ibytes = mIndices.size() * sizeof(uint32_t);
        glBindBuffer(GL_ARRAY_BUFFER, mVbo);
        // Growing buffers are reallocated; smaller updates reuse the storage.
        if (vbytes > mVboCapacity || !mStreaming) {
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbytes), mVertices.data(), usage);
            mVboCapacity = vbytes;
        } else if (vbytes) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), mVertices.data());
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIbo);
        // Static meshes respecify the whole buffer on every change. A streaming mesh that once
        // uploaded 300 indices rewrites the same storage for 200, and reallocates for 400.
        if (ibytes > mIboCapacity || !mStreaming) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ibytes), mIndices.data(), usage);
            mIboCapacity = ibytes;
        } else if (ibytes) {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), mIndices.data());
        }
        mUploadedVersion = mVersion;
    }
    return true;
}

}  // namespace platform
