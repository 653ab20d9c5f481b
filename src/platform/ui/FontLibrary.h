#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/AssetReader.h"
#include "platform/core/Image.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class Log;

// A block of text broken into lines, measured in the units of its font size.
struct TextBlock {
    std::vector<std::string> lines;
    std::vector<float> widths;
    float lineHeight = 0.f;
    glm::vec2 size{0.f};
};

// The interface's font: opens the game font (the bytes of the packaged
// font file) with SDL_ttf at each size asked for, breaks UTF-8 text into lines (at spaces, between CJK
// characters, and inside words longer than a line), measures it and renders blocks into coverage images. It
// needs no GL context; when the font cannot be opened it measures with approximate glyph widths and renders
// nothing, so headless runs never fail on text. Rendered blocks are cached by their content and dropped after
// a while unused.
class FontLibrary {
  public:
    // `font` is the font file's bytes; null measures approximately.
    FontLibrary(Log& log, AssetBytes font);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool HasFont() const { return mReady; }

    // Lines of `text` at `size` units; wrapWidth <= 0 breaks only at '\n'.
    TextBlock Layout(std::string_view text, float size, bool bold, float wrapWidth, float lineSpacing = 1.f);

    // Coverage of a laid-out block: red is the glyphs, green the outline
    // (`outline` units around them), blue and alpha are unused. Lines are
    // aligned left (0), centred (1) or right (2). Null without a font.
    std::shared_ptr<const Image> Render(const TextBlock& block, float size, bool bold, int halign,
                                        float outline);

    // Frame housekeeping: forgets rendered blocks unused for a while.
    void EndFrame();
    size_t CachedBlocks() const { return mBlocks.size(); }
    // Forgets every rendered block now (memory runs short); they render again when drawn.
    void DropCache() { mBlocks.clear(); }
    // Layouts made so far: what the interface's label cache saves shows here.
    int LayoutCount() const { return mLayouts; }

  private:
    TTF_Font* Font(int size, bool bold, int outline);
    float Measure(std::string_view text, int size, bool bold);

    Log& mLog;
    bool mTtfInit = false;
    bool mReady = false;
    AssetBytes mFont;
    std::map<std::tuple<int, bool, int>, TTF_Font*> mFonts;
    struct CachedBlock {
        std::shared_ptr<const Image> image;
        uint64_t lastUsed = 0;
    };
    std::map<std::string, CachedBlock, std::less<>> mBlocks;
    uint64_t mFrame = 0;
    int mLayouts = 0;
};

}  // namespace platform
