/*
 * Tests the planning side of UI drawing without a GL context: quads go in, and batches, a fate for
 * each quad and fill statistics come out. Most batcher tests run through the Plan helper, which
 * keeps the planned items beside the batches that index them, and they recognise a quad by an id
 * hidden in its red channel, because planning may cut one quad into pieces. The same scene is
 * planned with batching off where a baseline is needed. Two further tests cover the label atlas,
 * which packs pictures and reports when it is full, and the text picture cache, watched through
 * the font library's layout counter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetReader.h"
#include "platform/core/Log.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiLabelAtlas.h"

namespace platform::test {
namespace {

// The screen every plan is made for. Cases below count on its width: a quad starting at x = 600 is
// outside.
constexpr int kW = 540, kH = 960;

// Makes a white picture whose texels all share one alpha. That alpha decides whether a quad
// showing it can hide what lies beneath: 255 can, 200 cannot.
std::shared_ptr<const Image> Picture(int w, int h, uint8_t alpha) {
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    image->rgba.assign(size_t(w) * size_t(h) * 4, 255);
    // RGBA order puts alpha in every fourth byte, starting at index 3.
    for (size_t i = 3; i < image->rgba.size(); i += 4)
        image->rgba[i] = alpha;
    return image;
}

// A quad in screen pixels (node space = screen space). Its red channel is
// its identity, so pieces can be traced back to the quad they came from.
UiDrawItem Quad(int id, float x, float y, float w, float h, float alpha = 1.f,
                UiQuad::Kind kind = UiQuad::Kind::Rect, std::shared_ptr<const Image> texture = nullptr) {
    UiDrawItem item;
    item.quad.rect = {{x, y}, {w, h}};
    // One id is one step of an 8-bit channel, so ids must stay within 0 to 255 to keep the colour
    // in range.
    item.quad.color = {float(id) / 255.f, 0.5f, 0.5f, alpha};
    item.quad.kind = kind;
    item.quad.texture = std::move(texture);
    if (kind == UiQuad::Kind::RoundedRect) item.quad.cornerRadius = 12.f;
    // The outline is opaque whatever alpha was passed, so a text quad with alpha 0 still shows
    // unless the caller clears the outline too.
    if (kind == UiQuad::Kind::Text) item.quad.outlineColor = {0.f, 0.f, 0.f, 1.f};
    return item;
}

// Undoes the division by 255 in Quad. Rounding matters because the float product can land just
// under the whole number, and plain truncation would then give the id before it.
int IdOf(const UiDrawItem& item) {
    return int(std::lround(item.quad.color.r * 255.f));
}

// Maps two opposite corners to the screen. The minimum and the absolute difference keep the size
// positive when the transform flips an axis. The result is the true area only for transforms
// without rotation or skew.
UiRect ScreenBounds(const UiQuad& q) {
    const glm::vec2 a = glm::vec2(q.toScreen * glm::vec3(q.rect.min, 1.f));
    const glm::vec2 b = glm::vec2(q.toScreen * glm::vec3(q.rect.Max(), 1.f));
    return {glm::min(a, b), glm::abs(b - a)};
}

// The comparisons are strict, so rectangles that merely touch along an edge do not overlap. The
// pieces of a cut quad rely on this, since they share edges with the panel they surround.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

// One planning result. The numbers in a batch index items, and fates runs parallel to items, so
// items must not be reordered or resized afterwards.
struct Planned {
    std::vector<UiDrawItem> items;
    std::vector<UiBatch> batches;
    UiFrameStats stats;
    std::vector<UiQuadFate> fates;
    // Drawn quads in the order the calls draw them.
    std::vector<const UiDrawItem*> Sequence() const {
        // The pointers lead into this object's items and are good only while it lives unchanged.
        std::vector<const UiDrawItem*> out;
        for (const UiBatch& b : batches)
            for (uint32_t i : b.items)
                out.push_back(&items[i]);
        return out;
    }
    std::map<int, UiQuadFate> FateById() const {
        std::map<int, UiQuadFate> out;
        for (size_t i = 0; i < items.size(); ++i) {
            // Pieces of one quad share an id. Drawn wins over any other fate, so a quad counts as
            // drawn once a single piece shows; otherwise the first piece's fate stands.
            auto [it, fresh] = out.emplace(IdOf(items[i]), fates[i]);
            if (!fresh && fates[i] == UiQuadFate::Drawn) it->second = UiQuadFate::Drawn;
        }
        return out;
    }
};

// Takes the items by value because planning works on the list it keeps, which leaves the caller's
// quads fit for a second plan. Each call uses a new batcher, so nothing carries over between
// plans, and the fates are copied out before that batcher goes away.
Planned Plan(std::vector<UiDrawItem> items, bool batching = true) {
    UiBatcher batcher;
    batcher.batching = batching;
    Planned p;
    p.items = std::move(items);
    batcher.Plan(p.items, kW, kH, p.batches, p.stats);
    p.fates = batcher.Fates();
    return p;
}

// Batching may move a quad past others only where the picture stays the same. The scene mixes
// three kinds of quad that repeat in every button, so there is much to merge, and adds overlaps
// that forbid some merges.
TEST(UiBatcher, BatchingKeepsTheOrderOfOverlappingQuads) {
    const auto glyphs = Picture(4, 4, 128);
    const auto icon = Picture(4, 4, 128);
    // Rows of buttons: a face, a label on it, an icon on it; a translucent
    // banner across the rows, a big rounded panel under everything and a
    // ring on top of one button.
    std::vector<UiDrawItem> items;
    int id = 1;
    items.push_back(Quad(id++, 20, 20, 500, 900, 0.9f, UiQuad::Kind::RoundedRect));
    for (int row = 0; row < 4; ++row) {
        const float y = 60.f + float(row) * 200.f;
        for (int col = 0; col < 3; ++col) {
            const float x = 40.f + float(col) * 160.f;
            items.push_back(Quad(id++, x, y, 140, 120, 1.f, UiQuad::Kind::RoundedRect));
            items.push_back(Quad(id++, x + 10, y + 70, 120, 40, 1.f, UiQuad::Kind::Text, glyphs));
            items.push_back(Quad(id++, x + 40, y + 10, 60, 60, 1.f, UiQuad::Kind::Rect, icon));
        }
        // The banner spans y 310 to 370 and crosses the faces, labels and icons of the second row,
        // so it must come after them. Being translucent, it cannot hide them.
        if (row == 1) items.push_back(Quad(id++, 0, y + 50, 540, 60, 0.5f));
    }
    // The ring surrounds the first button, 10 pixels out on the left and top, and comes last with
    // the highest id.
    items.push_back(Quad(id++, 30, 50, 170, 150, 1.f, UiQuad::Kind::RoundedRect));
    items.back().quad.outlineWidth = 6.f;
    // One panel, 4 x 3 x 3 button quads, the banner and the ring make 39.
    const int count = id - 1;

    const Planned legacy = Plan(items, false);
    const Planned batched = Plan(items);
    EXPECT_LT(batched.stats.drawCalls, legacy.stats.drawCalls / 2);
    EXPECT_EQ(batched.stats.quadsSubmitted, count);

    // Wherever two quads from different sources overlap, the one given
    // later is drawn later.
    const auto sequence = batched.Sequence();
    for (size_t a = 0; a < sequence.size(); ++a)
        for (size_t b = a + 1; b < sequence.size(); ++b) {
            // Pieces of the same quad may come in any order among themselves. For different quads
            // the ids rise in the order given, so comparing ids compares the submission order.
            const int ia = IdOf(*sequence[a]), ib = IdOf(*sequence[b]);
            if (ia == ib || !Overlap(ScreenBounds(sequence[a]->quad), ScreenBounds(sequence[b]->quad)))
                continue;
            EXPECT_LT(ia, ib) << "quad " << ib << " is drawn before quad " << ia << " although they overlap";
        }
    // Every quad still shows somewhere.
    for (int i = 1; i <= count; ++i)
        EXPECT_EQ(batched.FateById().at(i), UiQuadFate::Drawn) << "quad " << i;
    // One picture (or the label atlas) per call, and a program that draws each of its quads.
    int labelCalls = 0;
    for (const UiBatch& b : batched.batches) {
        labelCalls += b.atlas;
        // Outside the atlas the batch's texture must equal the quad's, so a quad without a picture
        // needs a batch without one.
        for (uint32_t i : b.items) {
            EXPECT_TRUE(UiBatcher::CanDraw(b.program, batched.items[i].quad));
            if (b.atlas)
                EXPECT_TRUE(UiBatcher::InAtlas(batched.items[i].quad));
            else
                EXPECT_EQ(batched.items[i].quad.texture, b.texture);
        }
    }
    EXPECT_LE(labelCalls, 2) << "the labels share the atlas: the banner splits them in two at most";
}

// Follows the atlas through its whole life: filling, finding a known picture again, refusing what
// does not fit, and starting over.
TEST(UiLabelAtlas, PlacesPicturesApartAndStartsOverWhenFull) {
    UiLabelAtlas atlas;
    std::vector<std::shared_ptr<const Image>> labels;
    std::vector<glm::ivec4> rects;
    for (int i = 0; i < 40; ++i) {
        // Widths run from 100 to 373 and heights cycle from 30 to 70, so neighbours rarely match.
        // Keeping the pictures in labels also keeps them alive, and no later one can reuse an
        // earlier address.
        labels.push_back(Picture(100 + 7 * i, 30 + (i % 5) * 10, 255));
        const auto slot = atlas.Place(labels.back());
        // An assertion that stops the test, because the slot is dereferenced right after.
        ASSERT_TRUE(slot) << i;
        EXPECT_TRUE(slot->fresh);
        rects.push_back(slot->rect);
    }
    // No two pictures, borders included, share a texel.
    for (size_t a = 0; a < rects.size(); ++a) {
        // A slot's rect is x, y, width and height of the picture itself, without its border.
        EXPECT_EQ(rects[a].z, labels[a]->width);
        EXPECT_EQ(rects[a].w, labels[a]->height);
        // Column 0 stays free for the left border, and one more texel must fit past the right
        // edge.
        EXPECT_GE(rects[a].x, 1);
        EXPECT_LE(rects[a].x + rects[a].z + 1, UiLabelAtlas::kSize);
        for (size_t b = a + 1; b < rects.size(); ++b) {
            // Grows each rect by its one-texel border: a 100-wide picture at x = 1 becomes 102
            // wide at x = 0.
            const UiRect ra{{rects[a].x - 1, rects[a].y - 1}, {rects[a].z + 2, rects[a].w + 2}};
            const UiRect rb{{rects[b].x - 1, rects[b].y - 1}, {rects[b].z + 2, rects[b].w + 2}};
            EXPECT_FALSE(Overlap(ra, rb)) << a << " and " << b;
        }
    }
    // Placed again: the same slot, nothing to upload.
    const auto again = atlas.Place(labels[3]);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->fresh);
    EXPECT_EQ(again->rect, rects[3]);
    // Too big for it at all, and full.
    EXPECT_FALSE(atlas.Place(Picture(UiLabelAtlas::kSize, 10, 255)));
    std::optional<UiLabelAtlas::Slot> slot;
    std::vector<std::shared_ptr<const Image>> filler;
    // The count is merely an upper bound; the loop ends at the first refusal. Filler holds on to
    // each picture, so every pass offers a different one and not one already placed. If no refusal
    // comes, the slot is still set and the check below fails.
    for (int i = 0; i < 1000; ++i) {
        filler.push_back(Picture(600, 150, 255));
        slot = atlas.Place(filler.back());
        if (!slot) break;
    }
    EXPECT_FALSE(slot) << "a full atlas says so";
    // labels[3] already had a slot, so only forgetting it can make the next placement fresh.
    atlas.Reset();
    const auto fresh = atlas.Place(labels[3]);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->fresh) << "after starting over every picture is uploaded again";
}

// Each case looks at the fate of quad 1. A quad may be skipped when it is invisible, lies outside
// the screen or its clip, or is wholly hidden by a later opaque one; the cases come in near pairs
// to mark where each reason ends.
TEST(UiBatcher, QuadsThatCannotShowAreLeftOut) {
    const auto solid = Picture(2, 2, 255);
    const auto holes = Picture(2, 2, 200);
    glm::mat3 turned(1.f);  // a slight rotation about the origin
    // glm matrices are stored by column, so these lines give the images of the x and y axes. The
    // angle of 0.05 radians is just under 3 degrees.
    turned[0] = glm::vec3(std::cos(0.05f), std::sin(0.05f), 0.f);
    turned[1] = glm::vec3(-std::sin(0.05f), std::cos(0.05f), 0.f);

    struct Case {
        const char* what;
        std::vector<UiDrawItem> items;  // quad 1 is the one looked at
        UiQuadFate fate;
    };
    std::vector<Case> cases;
    cases.push_back({"zero alpha", {Quad(1, 10, 10, 50, 50, 0.f)}, UiQuadFate::Transparent});
    // 0.001 x 255 is about 0.26, less than one step of an 8-bit channel, while 0.004 x 255 = 1.02
    // in the next case reaches one.
    cases.push_back({"alpha below one step", {Quad(1, 10, 10, 50, 50, 0.001f)}, UiQuadFate::Transparent});
    cases.push_back({"lowest visible alpha", {Quad(1, 10, 10, 50, 50, 0.004f)}, UiQuadFate::Drawn});
    {
        UiDrawItem text = Quad(1, 10, 10, 50, 50, 0.f, UiQuad::Kind::Text, solid);
        // Quad made this outline opaque, so both alphas must be zero before the text counts as
        // invisible.
        text.quad.outlineColor.a = 0.f;
        cases.push_back({"text with no colour and no outline", {text}, UiQuadFate::Transparent});
        text.quad.outlineColor.a = 1.f;
        cases.push_back({"text showing only its outline", {text}, UiQuadFate::Drawn});
    }
    {
        UiDrawItem empty = Quad(1, 10, 10, 50, 50);
        // The colour is opaque here; it is the zero fill amount that leaves nothing to draw.
        empty.quad.fill = FillMethod::Radial360;
        empty.quad.fillAmount = 0.f;
        cases.push_back({"empty fill", {empty}, UiQuadFate::Transparent});
    }
    cases.push_back({"off screen", {Quad(1, 600, 10, 50, 50)}, UiQuadFate::Outside});
    {
        UiDrawItem clipped = Quad(1, 10, 10, 50, 50);
        // The clip starts at 100 and the quad ends at 60 on both axes, so nothing is left although
        // the quad is on the screen.
        clipped.clip = UiRect{{100, 100}, {50, 50}};
        cases.push_back({"outside its clip", {clipped}, UiQuadFate::Outside});
    }
    cases.push_back({"under a later opaque quad",
                     {Quad(1, 10, 10, 50, 50), Quad(2, 0, 0, 100, 100)},
                     UiQuadFate::Covered});
    cases.push_back({"under a later opaque picture",
                     {Quad(1, 10, 10, 50, 50), Quad(2, 0, 0, 100, 100, 1.f, UiQuad::Kind::Rect, solid)},
                     UiQuadFate::Covered});
    // The covered quad spans 100 to 150, far from the 12-pixel corners of the 400-pixel panel.
    // Near a corner the panel could not count as a cover.
    cases.push_back({"under the plain inside of a later rounded panel",
                     {Quad(1, 100, 100, 50, 50), Quad(2, 0, 0, 400, 400, 1.f, UiQuad::Kind::RoundedRect)},
                     UiQuadFate::Covered});
    cases.push_back({"under a later nearly opaque quad",
                     {Quad(1, 10, 10, 50, 50), Quad(2, 0, 0, 100, 100, 0.99f)},
                     UiQuadFate::Drawn});
    cases.push_back({"under a later picture with see-through texels",
                     {Quad(1, 10, 10, 50, 50), Quad(2, 0, 0, 100, 100, 1.f, UiQuad::Kind::Rect, holes)},
                     UiQuadFate::Drawn});
    {
        // Even tilted, this quad hides the whole 20 to 60 square, yet Drawn is expected: a rotated
        // quad is not taken as a cover.
        UiDrawItem tilted = Quad(2, 0, 0, 100, 100);
        tilted.quad.toScreen = turned;
        cases.push_back({"under a later rotated quad", {Quad(1, 20, 20, 40, 40), tilted}, UiQuadFate::Drawn});
    }
    cases.push_back({"over an earlier opaque quad",
                     {Quad(2, 0, 0, 100, 100), Quad(1, 10, 10, 50, 50)},
                     UiQuadFate::Drawn});
    // Quad 1 reaches x = 110 and the cover ends at 100, so a strip 10 pixels wide still shows.
    cases.push_back({"sticking out of a later opaque quad",
                     {Quad(1, 10, 10, 100, 50), Quad(2, 0, 0, 100, 100)},
                     UiQuadFate::Drawn});
    {
        // What counts is the clipped part of the cover: it hides x 10 to 30 of a quad that runs to
        // 60.
        UiDrawItem clippedCover = Quad(2, 0, 0, 100, 100);
        clippedCover.clip = UiRect{{0, 0}, {30, 100}};
        cases.push_back({"under a later quad clipped short of it",
                         {Quad(1, 10, 10, 50, 50), clippedCover},
                         UiQuadFate::Drawn});
    }

    for (Case& c : cases) {
        const Planned p = Plan(c.items);
        EXPECT_EQ(int(p.FateById().at(1)), int(c.fate)) << c.what;
        // Every planned item, pieces included, must land in exactly one count, so the four add up
        // to the length of the list after planning.
        const int skipped = p.stats.skippedTransparent + p.stats.skippedOutside + p.stats.skippedCovered;
        EXPECT_EQ(p.stats.quadsDrawn + skipped, int(p.items.size())) << c.what;
    }
}

TEST(UiBatcher, TranslucentLayerIsDrawnAroundAnOpaquePanel) {
    // A full-screen dimming layer, then an opaque panel over most of it.
    const Planned legacy = Plan({Quad(1, 0, 0, kW, kH, 0.8f), Quad(2, 40, 100, 460, 700)}, false);
    const Planned p = Plan({Quad(1, 0, 0, kW, kH, 0.8f), Quad(2, 40, 100, 460, 700)});
    // The panel holds 460 x 700 = 322000 of the screen's 518400 pixels, so drawing both quads
    // whole fills about 1.62 screens.
    EXPECT_NEAR(legacy.stats.FillRatio(), 1.0 + 460.0 * 700.0 / (kW * kH), 1e-3);
    EXPECT_NEAR(p.stats.FillRatio(), 1.0, 1e-3) << "each pixel is filled once";
    // The layer's pieces tile the screen around the panel exactly.
    double layer = 0.0;
    for (size_t i = 0; i < p.items.size(); ++i) {
        // Leaves out the panel itself and any piece of the layer that was skipped.
        if (IdOf(p.items[i]) != 1 || p.fates[i] != UiQuadFate::Drawn) continue;
        const UiRect r = ScreenBounds(p.items[i].quad);
        EXPECT_FALSE(Overlap(r, {{40, 100}, {460, 700}})) << "a piece lies under the panel";
        layer += double(r.size.x) * r.size.y;
    }
    // A gap or an overlap between pieces would move the sum away from 518400 - 322000 = 196400.
    // Together with the check for pieces under the panel, this shows the tiling is exact.
    EXPECT_NEAR(layer, double(kW) * kH - 460.0 * 700.0, 1.0);
}

// A straight fill can be cut into a smaller rect with matching uv, which lets the plain program
// draw it.
TEST(UiBatcher, CutFillShowsTheSameShareOfThePicture) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        UiRect rect;   // expected, of a 100x50 rect at (10, 20)
        glm::vec4 uv;  // expected, of uv (0, 0, 1, 1)
    };
    // A quarter fill from the right keeps x from 10 + 75 = 85 and u from 0.75. For the vertical
    // fills v runs against y: the bottom quarter, at the low y end, shows v from 0.75 to 1.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {{10, 20}, {25, 50}}, {0.f, 0.f, 0.25f, 1.f}},
        {FillMethod::Horizontal, FillOrigin::Right, {{85, 20}, {25, 50}}, {0.75f, 0.f, 1.f, 1.f}},
        {FillMethod::Vertical, FillOrigin::Bottom, {{10, 20}, {100, 12.5f}}, {0.f, 0.75f, 1.f, 1.f}},
        {FillMethod::Vertical, FillOrigin::Top, {{10, 57.5f}, {100, 12.5f}}, {0.f, 0.f, 1.f, 0.25f}},
    };
    for (const Case& c : cases) {
        UiQuad q = Quad(1, 10, 20, 100, 50).quad;
        q.fill = c.method;
        q.fillOrigin = c.origin;
        q.fillAmount = 0.25f;
        UiBatcher::CutLinearFill(q);
        // The fill must be cleared after the cut, or the quarter would be filled by a quarter
        // again.
        EXPECT_EQ(q.fill, FillMethod::None);
        EXPECT_EQ(UiBatcher::ProgramFor(q), UiProgram::Plain);
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(q.rect.min[k], c.rect.min[k], 1e-4f) << int(c.method) << "/" << int(c.origin);
            EXPECT_NEAR(q.rect.size[k], c.rect.size[k], 1e-4f) << int(c.method) << "/" << int(c.origin);
        }
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(q.uv[k], c.uv[k], 1e-5f) << int(c.method) << "/" << int(c.origin);
    }
    // Radial fills and shapes keep their fill for the shader.
    UiQuad radial = Quad(1, 10, 20, 100, 50).quad;
    radial.fill = FillMethod::Radial360;
    radial.fillAmount = 0.25f;
    UiBatcher::CutLinearFill(radial);
    EXPECT_EQ(radial.fill, FillMethod::Radial360);
    EXPECT_EQ(UiBatcher::ProgramFor(radial), UiProgram::Shape);
}

// Uses the font library's layout counter to tell a cached picture from a new one.
TEST(UiTextPicture, LaysOutOnlyWhenTheLabelChanges) {
    Log log;
    std::string error;
    FontLibrary fonts(
        log, AssetReader::OpenFolder(AssetReader::FindFolder())->Read(AssetReader::kFontFile, error));
    Text text;
    text.text = "Level 12";
    text.fontSize = 40.f;
    const glm::vec2 box(300.f, 80.f);
    // Held to the end of the test: it is compared by pointer, and while it lives no other picture
    // can have its address.
    const auto first = text.Picture(fonts, box, 0.5f, 0.f);
    const int layouts = fonts.LayoutCount();
    EXPECT_GT(layouts, 0);
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(text.Picture(fonts, box, 0.5f, 0.f), first);
    EXPECT_EQ(fonts.LayoutCount(), layouts) << "an unchanged label is not measured again";

    struct Change {
        const char* what;
        void (*apply)(Text&);
    };
    const Change changes[] = {
        {"text", [](Text& t) { t.text = "Level 13"; }},
        {"font size", [](Text& t) { t.fontSize = 44.f; }},
        {"bold", [](Text& t) { t.bold = true; }},
        {"alignment", [](Text& t) { t.alignment = TextAlign::MiddleLeft; }},
        {"line spacing", [](Text& t) { t.lineSpacing = 1.5f; }},
        {"best fit", [](Text& t) { t.bestFit = true; }},
    };
    // The changes pile up on the same label, so each one is measured against the label as the
    // previous change left it. The second request must then find the new picture cached.
    for (const Change& change : changes) {
        const int before = fonts.LayoutCount();
        change.apply(text);
        text.Picture(fonts, box, 0.5f, 0.f);
        EXPECT_GT(fonts.LayoutCount(), before) << change.what;
        const int after = fonts.LayoutCount();
        text.Picture(fonts, box, 0.5f, 0.f);
        EXPECT_EQ(fonts.LayoutCount(), after) << change.what << ", asked again";
    }
    // Each entry differs from the request before it in a single argument: the width falls from 300
    // to 200, then the scale rises from 0.5 to 1, then the outline from 0 to 2.
    const std::pair<glm::vec2, glm::vec2> boxes[] = {{{200.f, 80.f}, {0.5f, 0.f}},  // box
                                                     {{200.f, 80.f}, {1.f, 0.f}},   // scale
                                                     {{200.f, 80.f}, {1.f, 2.f}}};  // outline
    for (const auto& [size, scaleAndOutline] : boxes) {
        const int before = fonts.LayoutCount();
        text.Picture(fonts, size, scaleAndOutline.x, scaleAndOutline.y);
        EXPECT_GT(fonts.LayoutCount(), before) << "box, scale and outline each lay out again";
    }
    // Comparing pictures makes sense only with a font loaded; the counter checks above run either
    // way.
    if (fonts.HasFont()) {
        text.text = "Level 14";
        const auto wider = text.Picture(fonts, {200.f, 80.f}, 1.f, 2.f);
        EXPECT_NE(wider, first);
    }
}

}  // namespace
}  // namespace platform::test
