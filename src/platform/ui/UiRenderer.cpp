/*
 * Turns planned batches of quads into OpenGL draw calls. A frame runs Begin(), Render(), End():
 * Begin() builds the GL objects when the context has changed and sets the blend state, Render()
 * places labels in the atlas, writes the quads into one vertex buffer and issues the calls, and
 * End() restores state and drops idle textures. Shape, fill and text data travel in the vertices,
 * so quads that differ in them can still share a call. Pictures are cached by address, with a weak
 * pointer to tell a live picture from a new one at the same address.
 */
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <SDL.h>

#include "platform/render/Gl.h"
#include "platform/render/ShaderProgram.h"

namespace platform {

namespace {

// Positions arrive in screen pixels with y down and leave in clip space with y up: in a 1280 by
// 720 viewport, (320, 180) becomes (-0.5, 0.5). The locations 0 to 7 must agree with the attr()
// calls in Init().
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aRectUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aFill;
layout(location = 7) in float aKind;
uniform vec2 uViewport;
out vec2 vUv;
out vec2 vLocal;
out vec2 vRectUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vFill;
out float vKind;
void main() {
    vUv = aUv; vLocal = aLocal; vRectUv = aRectUv; vColor = aColor;
    vShape = aShape; vFill = aFill; vKind = aKind;
    gl_Position = vec4(aPos.x / uViewport.x * 2.0 - 1.0, 1.0 - aPos.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

// The body of every interface program; a define picks the variant.
const char* kFragmentBody = R"(
precision highp float;
in vec2 vUv;
in vec2 vLocal;
in vec2 vRectUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vFill;
in float vKind;
uniform sampler2D uTex;
out vec4 outColor;
const float PI = 3.14159265;

#if defined(PROGRAM_SHAPE) || defined(PROGRAM_UNIVERSAL)
// 1 where the fill shows the picture, 0 where it is cut away.
float FillMask() {
    int method = int(vFill.x + 0.5);
    if (method == 0) return 1.0;
    float amount = vFill.y;
    if (amount >= 1.0) return 1.0;
    int origin = int(vFill.z + 0.5);  // 0 bottom, 1 right, 2 top, 3 left
    if (method == 1) return (origin == 1 ? 1.0 - vRectUv.x : vRectUv.x) <= amount ? 1.0 : 0.0;
    if (method == 2) return (origin == 2 ? 1.0 - vRectUv.y : vRectUv.y) <= amount ? 1.0 : 0.0;
    vec2 d = vRectUv - 0.5;
    float start = origin == 0 ? -0.5 * PI : origin == 1 ? 0.0 : origin == 2 ? 0.5 * PI : PI;
    float a = atan(d.y, d.x) - start;
    if (vFill.w > 0.5) a = -a;
    a = mod(a + 4.0 * PI, 2.0 * PI);
    return a <= amount * 2.0 * PI ? 1.0 : 0.0;
}

float ShapeCoverage(int kind) {
    if (kind != 1 && kind != 2) return 1.0;
    vec2 h = vShape.xy;
    float dist;
    if (kind == 1) {
        float r = min(vShape.z, min(h.x, h.y));
        vec2 q = abs(vLocal) - h + r;
        dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    } else {
        vec2 p = vLocal / max(h, vec2(1e-4));
        dist = (length(p) - 1.0) * min(h.x, h.y);
    }
    float aa = max(fwidth(dist), 1e-3);
    float c = clamp(0.5 - dist / aa, 0.0, 1.0);
    if (vShape.w > 0.0) c *= clamp(0.5 + (dist + vShape.w) / aa, 0.0, 1.0);
    return c;
}
#endif

// Red: glyph coverage, green: outline coverage; vFill is the outline colour.
vec4 TextColor(vec4 t) {
    float f = t.r * vColor.a;
    float o = t.g * vFill.a;
    float a = f + o * (1.0 - f);
    return vec4(vColor.rgb * f + vFill.rgb * o * (1.0 - f), a);
}

void main() {
    vec4 t = texture(uTex, vUv);
#if defined(PROGRAM_PLAIN)
    vec4 c = t * vColor;
    outColor = vec4(c.rgb * c.a, c.a);
#elif defined(PROGRAM_TEXT)
    outColor = TextColor(t);
#else
    int kind = int(vKind + 0.5);
#if defined(PROGRAM_UNIVERSAL)
    if (kind == 3) {
        outColor = TextColor(t);
        return;
    }
#endif
    vec4 c = t * vColor;
    c.a *= ShapeCoverage(kind) * FillMask();
    outColor = vec4(c.rgb * c.a, c.a);
#endif
}
)";

// Init() compiles one program per entry, and Render() picks it with the number in
// UiBatch::program, so this order has to match that numbering.
const char* const kProgramDefines[kUiProgramCount] = {"PROGRAM_PLAIN", "PROGRAM_SHAPE", "PROGRAM_TEXT",
                                                      "PROGRAM_UNIVERSAL"};

uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

UiRenderer::~UiRenderer() {
    ReleaseGpu();
}

// Deletes the GL objects if their context still lives, then clears the members either way. A
// second call finds no owner and zeroed names, so it deletes nothing twice. Each deletion takes
// back the count added when the object was made.
void UiRenderer::ReleaseGpu() {
    // GL names belong to their context; once it is gone they are gone too.
    if (auto ctx = LiveContext(mOwner)) {
        for (auto& [key, tex] : mTextures)
            if (tex.name) {
                glDeleteTextures(1, &tex.name);
                ctx->Count(GlObject::Texture, -1);
            }
        for (unsigned* name : {&mWhite, &mAtlasTexture})
            if (*name) {
                glDeleteTextures(1, name);
                ctx->Count(GlObject::Texture, -1);
            }
        // Init() makes the vertex array and both buffers together, so one name stands for all
        // three. It is still 0 when a shader failed before them.
        if (mVao) {
            glDeleteBuffers(1, &mVbo);
            glDeleteBuffers(1, &mIbo);
            glDeleteVertexArrays(1, &mVao);
            ctx->Count(GlObject::Buffer, -2);
            ctx->Count(GlObject::VertexArray, -1);
        }
        for (unsigned program : mPrograms)
            if (program) {
                glDeleteProgram(program);
                ctx->Count(GlObject::Program, -1);
            }
        ctx->Untrack(*this);
    }
    ForgetGpu();
}

// Makes no GL calls, so it also works when the context is already gone. Clearing mOwner is what
// makes the next Begin() run Init() again, and clearing mFailed gives the new context a fresh try.
void UiRenderer::ForgetGpu() {
    mTextures.clear();
    mWhite = mVbo = mIbo = mVao = mAtlasTexture = 0;
    // The slots describe texels of the texture just forgotten; if kept, their labels would count
    // as uploaded and never be sent to the next one.
    mAtlas.Reset();
    for (unsigned& program : mPrograms)
        program = 0;
    // The new index buffer starts empty, so EnsureIndices() must not trust the old capacity.
    mIndexCapacity = 0;
    mOwner.reset();
    mFailed = false;
}

// Stops at the first program that fails to link. Programs linked before it stay in mPrograms,
// where ReleaseGpu() finds and deletes them.
bool UiRenderer::Init(GlContext& context) {
    for (int i = 0; i < kUiProgramCount; ++i) {
        const std::string fragment =
            std::string("#version 300 es\n#define ") + kProgramDefines[i] + "\n" + kFragmentBody;
        std::string error;
        mPrograms[i] = ShaderProgram::Link(kVertexShader, fragment.c_str(), error);
        if (!mPrograms[i]) {
            SDL_Log("UI shader %s: %s", kProgramDefines[i], error.c_str());
            return false;
        }
        context.Count(GlObject::Program, 1);
        mViewportLocs[i] = glGetUniformLocation(mPrograms[i], "uViewport");
        // glUniform1i acts on the program in use, so each one is bound before its sampler is set
        // to unit 0, the unit Begin() makes active.
        glUseProgram(mPrograms[i]);
        glUniform1i(glGetUniformLocation(mPrograms[i], "uTex"), 0);
    }

    glGenVertexArrays(1, &mVao);
    // Bound before the buffers because the vertex array records the index buffer binding and the
    // attribute layout; afterwards Begin() only needs to bind the array.
    glBindVertexArray(mVao);
    glGenBuffers(1, &mVbo);
    glGenBuffers(1, &mIbo);
    context.Count(GlObject::VertexArray, 1);
    context.Count(GlObject::Buffer, 2);
    // glVertexAttribPointer ties an attribute to the buffer bound at that moment, so mVbo has to
    // be bound before the attr() calls.
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIbo);
    const GLsizei stride = sizeof(Vertex);
    auto attr = [&](GLuint index, GLint count, GLenum type, bool normalized, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, normalized ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attr(0, 2, GL_FLOAT, false, offsetof(Vertex, x));
    attr(1, 2, GL_FLOAT, false, offsetof(Vertex, u));
    attr(2, 2, GL_FLOAT, false, offsetof(Vertex, lx));
    attr(3, 2, GL_FLOAT, false, offsetof(Vertex, rx));
    // Normalized: the four colour bytes reach the shader as 0..1, with 255 read as 1.0.
    attr(4, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, r));
    attr(5, 4, GL_FLOAT, false, offsetof(Vertex, shape));
    attr(6, 4, GL_FLOAT, false, offsetof(Vertex, fill));
    attr(7, 1, GL_FLOAT, false, offsetof(Vertex, kind));
    glBindVertexArray(0);

    // A white texel leaves the vertex colour unchanged when multiplied, so quads without a picture
    // run through the same shader code as those with one.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhite);
    context.Count(GlObject::Texture, 1);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return glGetError() == GL_NO_ERROR;
}

// To be called before Render() in each frame, with the context current. Returns false when the
// context is missing or lost, or when set-up failed.
bool UiRenderer::Begin(const std::shared_ptr<GlContext>& context, int width, int height) {
    if (!context || context->Lost()) return false;
    if (!SameContext(mOwner, context.get())) {
        // Drawn in a new context: the old names are unusable there.
        ReleaseGpu();
        // Set after ReleaseGpu(), which clears the owner, and before Init(), whose result is
        // remembered: after a failure later frames return early instead of compiling the shaders
        // again, until the context changes.
        mOwner = context;
        context->Track(*this);
        mFailed = !Init(*context);
        if (mFailed) SDL_Log("UI renderer: GL set-up failed");
    }
    if (mFailed) return false;
    // The clock for the texture cache: TextureFor() stamps entries with it and End() measures
    // their age by it.
    ++mFrame;
    mWidth = width;
    mHeight = height;
    mVertices.clear();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The shaders output colour already multiplied by alpha, so the source factor is ONE;
    // multiplying by alpha again would darken translucent edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Stays bound until End(), because EnsureIndices() and the draws reach mIbo through this
    // vertex array.
    glBindVertexArray(mVao);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

void UiRenderer::ApplyScissor(const std::optional<UiRect>& scissor) {
    if (!scissor) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    const int x = int(scissor->min.x), y = int(scissor->min.y);
    const int w = int(scissor->size.x), h = int(scissor->size.y);
    // The rectangle counts y from the top while glScissor counts from the bottom: in a 720 pixel
    // high frame, y = 100 and h = 50 give 720 - 150 = 570.
    glScissor(x, mHeight - (y + h), w, h);
}

// Returns the picture's own texture, uploading it on first use, or the white texel for a null or
// empty picture. An upload changes the texture binding, so Render() calls this before its draw
// loop starts tracking what is bound.
unsigned UiRenderer::TextureFor(const std::shared_ptr<const Image>& image) {
    if (!image || image->Empty()) return mWhite;
    auto& entry = mTextures[image.get()];
    entry.lastUsed = mFrame;
    // The address alone is no proof: a freed picture's address may be taken by a new one. Then the
    // lock differs, and the new pixels are loaded into the existing texture name.
    if (entry.name && entry.image.lock() == image) return entry.name;
    if (!entry.name) {
        glGenTextures(1, &entry.name);
        if (auto ctx = mOwner.lock()) ctx->Count(GlObject::Texture, 1);
    }
    entry.image = image;
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return entry.name;
}

// Adds four vertices in the corner order EnsureIndices() relies on. The caller passes uv
// separately because a label in the atlas needs other coordinates than the quad's own.
void UiRenderer::AppendQuad(const UiQuad& q, const glm::vec4& uv) {
    const glm::vec2 lo = q.rect.min, hi = q.rect.Max();
    // A quad that draws only part of a shape still measures from the whole shape's centre, so its
    // corners and ring stay where they would be in the full shape.
    const UiRect& shape = q.shapeRect ? *q.shapeRect : q.rect;
    const glm::vec2 center = shape.Center();
    // Shape sizes are converted to pixels, the unit in which the shader measures edge distance: a
    // corner radius of 8 units at 2 pixels per unit is sent as 16.
    const glm::vec2 half = shape.size * 0.5f * q.pixelsPerUnit;
    // Corners in node space (y up): lower left, lower right, upper right, upper left.
    const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const glm::vec2 rectUv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    // Node space has y up but v = 0 is the picture's top row, so the lower corners take uv.w and
    // the upper ones uv.y. The fill coordinates above are not flipped and start at the bottom
    // left.
    const glm::vec2 texUv[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    const bool text = q.kind == UiQuad::Kind::Text;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = glm::vec2(q.toScreen * glm::vec3(corners[i], 1.f));
        const glm::vec2 local = (corners[i] - center) * q.pixelsPerUnit;
        Vertex v{};
        v.x = p.x;
        v.y = p.y;
        v.u = texUv[i].x;
        v.v = texUv[i].y;
        v.lx = local.x;
        v.ly = local.y;
        v.rx = rectUv[i].x;
        v.ry = rectUv[i].y;
        v.r = ToByte(q.color.r);
        v.g = ToByte(q.color.g);
        v.b = ToByte(q.color.b);
        v.a = ToByte(q.color.a);
        v.shape[0] = half.x;
        v.shape[1] = half.y;
        v.shape[2] = q.cornerRadius * q.pixelsPerUnit;
        v.shape[3] = q.outlineWidth * q.pixelsPerUnit;
        // Text has no fill, so the same four floats carry its outline colour; the shader tells the
        // two meanings apart by program or by kind.
        if (text) {
            v.fill[0] = q.outlineColor.r;
            v.fill[1] = q.outlineColor.g;
            v.fill[2] = q.outlineColor.b;
            v.fill[3] = q.outlineColor.a;
        } else {
            v.fill[0] = float(int(q.fill));
            v.fill[1] = std::clamp(q.fillAmount, 0.f, 1.f);
            v.fill[2] = float(int(q.fillOrigin));
            v.fill[3] = q.fillClockwise ? 1.f : 0.f;
        }
        v.kind = float(int(q.kind));
        mVertices.push_back(v);
    }
}

// Every quad uses the same pattern, so the buffer is only rewritten when it must grow, with room
// for at least 256 quads. Quad 1, for example, gets 4, 5, 6, 4, 6, 7. The vertex array must be
// bound, or the data would go to another index buffer.
void UiRenderer::EnsureIndices(size_t quads) {
    if (quads * 6 <= mIndexCapacity) return;
    std::vector<uint32_t> indices;
    const size_t capacity = std::max<size_t>(quads * 6, 6 * 256);
    indices.reserve(capacity);
    for (uint32_t i = 0; i < capacity / 6; ++i)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(i * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    mIndexCapacity = indices.size();
}

// Made on first use, so a screen without atlas labels never pays for it. Only the creating call
// binds the texture, which is why Render() binds the result itself.
unsigned UiRenderer::AtlasTexture() {
    if (mAtlasTexture) return mAtlasTexture;
    glGenTextures(1, &mAtlasTexture);
    if (auto ctx = mOwner.lock()) ctx->Count(GlObject::Texture, 1);
    glBindTexture(GL_TEXTURE_2D, mAtlasTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, UiLabelAtlas::kSize, UiLabelAtlas::kSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The new texture holds no labels yet, so each must count as fresh and be uploaded.
    mAtlas.Reset();
    return mAtlasTexture;
}

// Expects the atlas texture to be bound, since new labels are copied straight into it. A false
// result leaves slots partly filled, and the caller has to reset the atlas and run it again.
bool UiRenderer::PlaceLabels(const std::vector<UiDrawItem>& items, const std::vector<UiBatch>& batches,
                             std::vector<std::optional<glm::ivec4>>& slots, bool stopAtFull) {
    for (const UiBatch& batch : batches) {
        if (!batch.atlas) continue;
        for (uint32_t index : batch.items) {
            const std::shared_ptr<const Image>& image = items[index].quad.texture;
            const auto slot = mAtlas.Place(image);
            if (!slot) {
                if (stopAtFull) return false;
                // Clears a place that the first pass may have given this label before the atlas
                // was reset; those texels can now belong to another label.
                slots[index].reset();
                continue;
            }
            slots[index] = slot->rect;
            if (!slot->fresh) continue;
            // The picture with its clear border, so stale texels around it never show.
            const int w = image->width + 2, h = image->height + 2;
            // Zeroed, so the border is transparent. Row y of the picture starts one row down and
            // one texel in, and the block goes to rect minus 1: a 100 by 20 label with its rect at
            // (1, 1) fills 102 by 22 texels from (0, 0).
            std::vector<uint8_t> texels(size_t(w) * size_t(h) * 4, 0);
            for (int y = 0; y < image->height; ++y)
                std::copy_n(image->rgba.data() + size_t(y) * size_t(image->width) * 4,
                            size_t(image->width) * 4, texels.data() + (size_t(y + 1) * size_t(w) + 1) * 4);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, slot->rect.x - 1, slot->rect.y - 1, w, h, GL_RGBA,
                            GL_UNSIGNED_BYTE, texels.data());
        }
    }
    return true;
}

void UiRenderer::Render(const std::vector<UiDrawItem>& items, const std::vector<UiBatch>& batches) {
    if (batches.empty()) return;
    // Every label of the frame that shares the atlas gets its place first; when
    // the atlas is full it starts over with this frame's labels, and a label
    // that still finds no room is drawn from its own picture.
    std::vector<std::optional<glm::ivec4>> slots(items.size());
    if (std::any_of(batches.begin(), batches.end(), [](const UiBatch& b) { return b.atlas; })) {
        // Placement finishes before any draw is issued, so starting the atlas over cannot
        // overwrite texels that a draw of this frame still needs.
        glBindTexture(GL_TEXTURE_2D, AtlasTexture());
        if (!PlaceLabels(items, batches, slots, true)) {
            mAtlas.Reset();
            PlaceLabels(items, batches, slots, false);
        }
    }

    // Every call's quads in one buffer, call after call, uploaded once.
    struct Call {
        int program;
        unsigned texture;
        // Points into `batches`, which outlives the calls. Its address also tells batches apart,
        // so a call never spans two of them.
        const std::optional<UiRect>* scissor;
        size_t first, count;
    };
    std::vector<Call> calls;
    mVertices.clear();
    for (const UiBatch& batch : batches) {
        const unsigned batchTexture = batch.atlas ? mAtlasTexture : TextureFor(batch.texture);
        for (uint32_t index : batch.items) {
            const UiQuad& q = items[index].quad;
            unsigned texture = batchTexture;
            // A label without a slot switches to its own texture, which splits the batch into
            // further calls and keeps the drawing order.
            if (batch.atlas && !slots[index]) texture = TextureFor(q.texture);
            const size_t quad = mVertices.size() / 4;
            if (calls.empty() || &batch.scissor != calls.back().scissor || calls.back().texture != texture ||
                calls.back().program != int(batch.program) || calls.back().first + calls.back().count != quad)
                calls.push_back({int(batch.program), texture, &batch.scissor, quad, 0});
            ++calls.back().count;
            if (batch.atlas && slots[index]) {
                // Texels to 0..1 of the atlas: a rect at x = 1 with width 100 maps u from 1/1024
                // to 101/1024.
                const glm::vec4 r = glm::vec4(*slots[index]) / float(UiLabelAtlas::kSize);
                AppendQuad(q, glm::vec4(r.x + q.uv.x * r.z, r.y + q.uv.y * r.w, r.x + q.uv.z * r.z,
                                        r.y + q.uv.w * r.w));
            } else {
                AppendQuad(q, q.uv);
            }
        }
    }
    EnsureIndices(mVertices.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mVertices.size() * sizeof(Vertex)), mVertices.data(),
                 GL_STREAM_DRAW);

    // A uniform keeps its value in its program, so setting the viewport once per program is
    // enough, even when calls switch back and forth.
    bool viewportSet[kUiProgramCount] = {};
    int program = -1;
    // No call uses texture 0, so the first one always binds and nothing depends on what the
    // uploads above left bound.
    unsigned texture = 0;
    const std::optional<UiRect>* scissor = nullptr;
    glDisable(GL_SCISSOR_TEST);
    for (const Call& call : calls) {
        if (call.program != program) {
            program = call.program;
            glUseProgram(mPrograms[program]);
            if (!viewportSet[program]) {
                glUniform2f(mViewportLocs[program], float(mWidth), float(mHeight));
                viewportSet[program] = true;
            }
        }
        if (call.texture != texture) {
            texture = call.texture;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        // Compared by value here, so neighbouring batches with equal clipping skip the GL calls;
        // the null pointer makes the first call apply its own.
        if (!scissor || *call.scissor != *scissor) {
            scissor = call.scissor;
            ApplyScissor(*scissor);
        }
        // The last argument is a byte offset into the index buffer: a call starting at quad 10
        // skips 10 * 6 * 4 = 240 bytes.
        glDrawElements(GL_TRIANGLES, GLsizei(call.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(call.first * 6 * sizeof(uint32_t)));
    }
}

// Gives back the state Begin() changed that later passes would trip over: depth writes, above all,
// since with them off a depth clear has no effect.
void UiRenderer::End() {
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // Leave straight-alpha blending, as the 3D passes expect.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Pictures not drawn for a while give their GPU copy back.
    if (mFrame % 120 == 0) {
        for (auto it = mTextures.begin(); it != mTextures.end();) {
            // The sweep runs every 120 frames and drops pictures unused for more than 240, or
            // already destroyed. One last drawn in frame 100 goes at frame 360, the first sweep
            // past 340; if drawn again later, TextureFor() uploads it anew.
            if (it->second.lastUsed + 240 < mFrame || it->second.image.expired()) {
                glDeleteTextures(1, &it->second.name);
                if (auto ctx = mOwner.lock()) ctx->Count(GlObject::Texture, -1);
                it = mTextures.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace platform
