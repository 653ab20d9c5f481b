/*
 * Measures, wraps and rasterises text with SDL_ttf, falling back to estimated widths when no font
 * can be opened. Layout splits text into lines and records their widths, measuring candidates with
 * Measure; Render then turns that block into a coverage image, so it must be given the same size
 * and bold flag as Layout. Both get their fonts from Font, which caches them by size, weight and
 * outline. Finished images are cached too, and EndFrame, meant to be called once a frame, advances
 * the counter that ages them.
 */
#include "platform/ui/FontLibrary.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Length of the UTF-8 sequence starting with `lead` (1 for stray bytes, so
// broken text still advances).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // Bytes from 0xF8 up also land here and get 1, since they cannot start a sequence.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

uint32_t DecodeAt(std::string_view s, size_t i, size_t len) {
    const auto b = [&](size_t k) { return uint32_t(static_cast<unsigned char>(s[i + k])); };
    // A sequence cut off by the end of the text yields its lead byte instead of reading past the
    // view. Otherwise the payload bits are joined: E4 B8 AD gives 0x4000 | 0xE00 | 0x2D = 0x4E2D.
    // Continuation bytes are masked but not verified.
    if (i + len > s.size()) return b(0);
    switch (len) {
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        case 4:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        default:
            return b(0);
    }
}

// Scripts written without spaces may break between any two characters.
bool IsWide(uint32_t cp) {
    // The variation selectors FE00 to FE0F are left out because they have no width of their own to
    // break around. Code points from 0xFFFF up count as word characters.
    return cp >= 0x2E80 && cp < 0xFFFF && !(cp >= 0xFE00 && cp < 0xFE10);
}

std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            // The rest is pushed even when empty, so empty text gives one part and a trailing
            // separator gives an empty last part.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

FontLibrary::FontLibrary(Log& log, AssetBytes font) : mLog(log), mFont(std::move(font)) {
    if (TTF_Init() != 0) {
        mLog.Warningf("ui: font engine unavailable ({}); text is measured approximately", TTF_GetError());
        return;
    }
    // Must be set before the probe, because Font returns null without it.
    mTtfInit = true;
    if (TTF_Font* probe = Font(32, false, 0)) {
        (void)probe;
        mReady = true;
    } else {
        mLog.Warningf("ui: cannot open the font ({}); text is measured approximately",
                      mFont ? TTF_GetError() : "no font file");
    }
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit, and while mFont, whose bytes their streams read,
    // still exists. Sizes that failed to open are null entries here.
    for (auto& [key, font] : mFonts)
        if (font) TTF_CloseFont(font);
    mFonts.clear();
    if (mTtfInit) TTF_Quit();
}

TTF_Font* FontLibrary::Font(int size, bool bold, int outline) {
    if (!mTtfInit) return nullptr;
    // Clamping comes before the key is built, so all sizes above 512 share one cached font.
    size = std::clamp(size, 1, 512);
    const auto key = std::make_tuple(size, bold, outline);
    if (auto it = mFonts.find(key); it != mFonts.end()) return it->second;
    // Each size opens its own stream over the same bytes.
    TTF_Font* font = mFont ? TTF_OpenFontRW(AssetReader::RWFromBytes(mFont), 1, size) : nullptr;
    if (font) {
        if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    mFonts[key] = font;  // a failure is remembered, so it is not retried every frame
    return font;
}

float FontLibrary::Measure(std::string_view text, int size, bool bold) {
    if (text.empty()) return 0.f;
    if (mReady) {
        if (TTF_Font* font = Font(size, bold, 0)) {
            int w = 0, h = 0;
            // The copy supplies the terminating null that a string_view lacks. If sizing fails,
            // the estimate below is used.
            if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) == 0) return float(w);
        }
    }
    float width = 0.f;
    for (size_t i = 0; i < text.size();) {
        const size_t len = SequenceLength(static_cast<unsigned char>(text[i]));
        const uint32_t cp = DecodeAt(text, i, len);
        // At size 20 the estimate for "ab c" is 12 + 12 + 6.4 + 12 = 42.4.
        width += (IsWide(cp) ? 1.f : (cp == ' ' ? 0.32f : 0.6f)) * float(size);
        i += len;
    }
    return width;
}

TextBlock FontLibrary::Layout(std::string_view text, float size, bool bold, float wrapWidth,
                              float lineSpacing) {
    ++mLayouts;
    const int px = std::max(1, int(std::lround(size)));
    TextBlock block;
    // Without a font, size 20 gives a skip of 23.4, and a lineSpacing of 1.5 makes lineHeight
    // 35.1.
    float skip = 1.17f * float(px);
    if (mReady)
        if (TTF_Font* font = Font(px, bold, 0)) skip = float(TTF_FontLineSkip(font));
    block.lineHeight = skip * lineSpacing;

    for (std::string_view paragraph : Split(text, '\n')) {
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (wrapWidth <= 0.f) {
            block.lines.emplace_back(paragraph);
            continue;
        }
        // Units a line may break before: a word with the spaces before it, or
        // a single wide character.
        std::vector<std::string_view> units;
        size_t start = 0;
        bool inWord = false;
        for (size_t i = 0; i < paragraph.size();) {
            const size_t len = SequenceLength(static_cast<unsigned char>(paragraph[i]));
            const uint32_t cp = DecodeAt(paragraph, i, len);
            if (IsWide(cp)) {
                // A wide character first closes whatever precedes it, a pending word or loose
                // spaces, as a unit of its own.
                if (i > start) units.push_back(paragraph.substr(start, i - start));
                units.push_back(paragraph.substr(i, len));
                start = i + len;
                inWord = false;
            } else if (cp == ' ') {
                // Only the first space after a word ends a unit; further spaces join the next one,
                // so "ab  cd" becomes "ab" and "  cd".
                if (inWord) {
                    units.push_back(paragraph.substr(start, i - start));
                    start = i;
                    inWord = false;
                }
            } else {
                inWord = true;
            }
            i += len;
        }
        if (start < paragraph.size()) units.push_back(paragraph.substr(start));

        std::string line;
        for (std::string_view unit : units) {
            std::string candidate = line + std::string(unit);
            // Spaces at the start of a line are dropped, so a wrapped line does not begin indented
            // by the gap it was broken at.
            if (line.empty()) {
                const size_t first = unit.find_first_not_of(' ');
                candidate = first == std::string_view::npos ? std::string() : std::string(unit.substr(first));
            }
            // The first unit is accepted even when too wide, which avoids emitting an empty line
            // before it; the loop below then breaks it up.
            if (Measure(candidate, px, bold) <= wrapWidth || line.empty()) {
                line = std::move(candidate);
            } else {
                block.lines.push_back(line);
                const size_t first = unit.find_first_not_of(' ');
                line = first == std::string_view::npos ? std::string() : std::string(unit.substr(first));
            }
            // A word wider than the line is broken between characters.
            while (Measure(line, px, bold) > wrapWidth) {
                // Finds the longest prefix that fits, but at least one character. With estimated
                // widths of 12 and a wrapWidth of 30, "abcd" is cut after "ab" (24), as "abc"
                // would need 36.
                size_t cut = 0;
                for (size_t i = 0; i < line.size();) {
                    const size_t next = i + SequenceLength(static_cast<unsigned char>(line[i]));
                    if (cut > 0 && Measure(std::string_view(line).substr(0, next), px, bold) > wrapWidth)
                        break;
                    cut = next;
                    i = next;
                }
                // A single character wider than the line stays whole and overflows; cutting it off
                // would leave an empty line after it.
                if (cut == 0 || cut >= line.size()) break;
                block.lines.push_back(line.substr(0, cut));
                line.erase(0, cut);
            }
        }
        // Empty paragraphs are pushed as well, so blank lines keep their height.
        block.lines.push_back(line);
    }

    for (auto& line : block.lines) {
        const float w = Measure(line, px, bold);
        // Kept parallel to lines, as Render looks up the width of line i by index to align it.
        block.widths.push_back(w);
        block.size.x = std::max(block.size.x, w);
    }
    block.size.y = block.lineHeight * float(block.lines.size());
    return block;
}

std::shared_ptr<const Image> FontLibrary::Render(const TextBlock& block, float size, bool bold, int halign,
                                                 float outline) {
    if (!mReady || block.lines.empty()) return nullptr;
    const int px = std::max(1, int(std::lround(size)));
    const int o = std::max(0, int(std::lround(outline)));
    // The key holds what shapes the picture. Lines contain no newline after Layout, so ending each
    // with one keeps "ab" distinct from "a" and "b".
    std::string key = fmt::format("{}|{}|{}|{}|{:.2f}|", px, bold, halign, o, block.lineHeight);
    for (auto& line : block.lines)
        key += line + '\n';
    if (auto it = mBlocks.find(key); it != mBlocks.end()) {
        it->second.lastUsed = mFrame;
        return it->second.image;
    }

    auto image = std::make_shared<Image>();
    // Leaves room for the outline plus one pixel on each side: a width of 100.3 with an outline of
    // 3 gives 101 + 6 + 2 = 109.
    image->width = int(std::ceil(block.size.x)) + 2 * o + 2;
    image->height = int(std::ceil(block.size.y)) + 2 * o + 2;
    image->rgba.assign(size_t(image->width) * size_t(image->height) * 4, 0);
    TTF_Font* fill = Font(px, bold, 0);
    TTF_Font* ring = o > 0 ? Font(px, bold, o) : nullptr;

    // Keeps the larger coverage where glyphs overlap.
    auto blit = [&](SDL_Surface* s, int x0, int y0, int channel) {
        // Takes ownership of the surface and frees it on every path; a failed render arrives as
        // null and is skipped.
        if (!s) return;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) return;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const int ty = y0 + y;
            if (ty < 0 || ty >= image->height) continue;
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                size_t(y) * size_t(argb->pitch));
            for (int x = 0; x < argb->w; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= image->width) continue;
                // Only the alpha, the top byte of an ARGB8888 pixel, is kept as coverage. Fill
                // goes to channel 0 and outline to channel 1; the other two stay zero.
                const uint8_t a = uint8_t(row[x] >> 24);
                uint8_t& dst =
                    image->rgba[(size_t(ty) * size_t(image->width) + size_t(tx)) * 4 + size_t(channel)];
                dst = std::max(dst, a);
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    };

    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const std::string& line = block.lines[i];
        if (line.empty()) continue;
        const float free = block.size.x - block.widths[i];
        // With a block 100 wide and a line of 60, free is 40 and x becomes 1, 21 or 41 for left,
        // centre and right.
        const int x = 1 + int(std::lround(halign == 0 ? 0.f : halign == 1 ? free * 0.5f : free));
        const int y = 1 + int(std::lround(block.lineHeight * float(i) +
                                          (block.lineHeight - float(TTF_FontLineSkip(fill))) * 0.5f));
        // The outlined surface extends o pixels beyond the plain one on each side, so the fill is
        // shifted by o to sit in its middle.
        if (ring) blit(TTF_RenderUTF8_Blended(ring, line.c_str(), white), x, y, 1);
        blit(TTF_RenderUTF8_Blended(fill, line.c_str(), white), x + o, y + o, 0);
    }
    mBlocks[key] = {image, mFrame};
    return image;
}

void FontLibrary::EndFrame() {
    ++mFrame;
    if (mFrame % 60 != 0) return;
    // An image last used in frame 10 survives the sweep at 300 and goes at 360, the first with 310
    // < mFrame. Holders of the shared pointer keep theirs.
    std::erase_if(mBlocks, [&](const auto& entry) { return entry.second.lastUsed + 300 < mFrame; });
}

}  // namespace platform
