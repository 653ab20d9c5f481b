#pragma once

#include <array>
#include <memory>
#include <unordered_set>

struct SDL_Window;

namespace platform {

// The kinds of GL name the renderer makes, for counting the live ones.
enum class GlObject { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };
inline constexpr int kGlObjectKinds = 6;

// Something that holds GL names of a context. While it holds any it is
// tracked by that context, so a lost context can tell it that the names are
// gone; it then makes new ones from its own source (vertices, a picture,
// shader text) when it is next drawn.
class GpuResource {
  public:
    // The context is gone: forget the names without freeing them.
    virtual void ForgetGpu() = 0;

  protected:
    ~GpuResource() = default;
};

// One OpenGL ES context and the window surface it draws to. GPU objects
// (meshes, textures, render targets) remember the context they were made in
// through a weak pointer: they free their GL names only while that context
// still exists and was not lost, and make new ones when drawn in a
// different context. The context counts the names its objects hold and
// knows the objects, so losing it (Lose) leaves none pointing at dead names.
class GlContext {
  public:
    GlContext(SDL_Window* window, void* context);
    ~GlContext();
    // A context made and deleted by someone else (a tool drawing the
    // interface into its own context): only the bookkeeping is ours.
    static std::shared_ptr<GlContext> Borrow(SDL_Window* window, void* context);
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool MakeCurrent() const;
    SDL_Window* Window() const { return mWindow; }
    void* Native() const { return mContext; }
    int Samples() const { return mSamples; }

    // The context is gone: every tracked object forgets its names and the
    // counts drop to zero. With `deleteNative` the SDL context is deleted
    // now (a loss made on purpose); without, the system already replaced it.
    void Lose(bool deleteNative);
    bool Lost() const { return mLost; }

    // Bookkeeping of the objects that hold names in this context.
    void Track(GpuResource& resource);
    void Untrack(GpuResource& resource);
    size_t TrackedResources() const { return mResources.size(); }
    void Count(GlObject kind, int delta) { mLive[size_t(kind)] += delta; }
    int Live(GlObject kind) const { return mLive[size_t(kind)]; }
    int LiveObjects() const;

  private:
    SDL_Window* mWindow;
    void* mContext;
    int mSamples = 0;
    bool mLost = false;
    bool mOwned = true;
    std::unordered_set<GpuResource*> mResources;
    std::array<int, kGlObjectKinds> mLive{};
};

using GlContextRef = std::weak_ptr<GlContext>;

// The context `owner` names while it lives and was not lost: the one its
// names may be freed in. Null otherwise.
inline std::shared_ptr<GlContext> LiveContext(const GlContextRef& owner) {
    auto locked = owner.lock();
    return locked && !locked->Lost() ? locked : nullptr;
}

// True when `owner` is the still-living context `ctx`.
inline bool SameContext(const GlContextRef& owner, const GlContext* ctx) {
    auto locked = LiveContext(owner);
    return locked && locked.get() == ctx;
}

}  // namespace platform
