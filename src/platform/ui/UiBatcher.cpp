/*
 * Turns a frame's list of quads into a short list of draw calls. Plan first rewrites the list: it
 * cuts linear fills and large shapes into cheaper pieces, then walks from the topmost quad down,
 * collecting opaque rectangles and dropping or cutting what they hide. A second pass runs in
 * drawing order and puts each quad left to draw into an earlier matching call or a new one. The
 * item list, mFates and the local reach list share one index, and batches refer to quads by it, so
 * the three must stay in step. The static helpers hold the geometry and program rules that both
 * passes rely on.
 */
#include "platform/ui/UiBatcher.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/glm.hpp>

namespace platform {

namespace {

using Corners = std::array<glm::vec2, 4>;

Corners ScreenCorners(const UiQuad& q) {
    const glm::vec2 lo = q.rect.min, hi = q.rect.Max();
    // The corners go round the rectangle, so neighbours in the array share an edge; the polygon
    // clipping and area code depend on that.
    const glm::vec2 node[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    Corners out;
    for (int i = 0; i < 4; ++i)
        out[size_t(i)] = glm::vec2(q.toScreen * glm::vec3(node[i], 1.f));
    return out;
}

// For a rotated quad these bounds are larger than the quad itself, so they may be used to rule out
// contact but not to prove coverage.
UiRect BoundsOf(const Corners& c) {
    glm::vec2 lo = c[0], hi = c[0];
    for (const glm::vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

bool IsEmpty(const UiRect& r) {
    return r.size.x <= 0.f || r.size.y <= 0.f;
}

// Pixels are shared only when the interiors meet: along a common edge the
// rasteriser gives each pixel centre to one side.
bool Overlaps(const UiRect& a, const UiRect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

bool Inside(const UiRect& inner, const UiRect& outer) {
    // A thousandth of a pixel absorbs float rounding, so a quad with the same edges as its
    // occluder still counts as inside it.
    constexpr float kSlack = 1e-3f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.Max().x <= outer.Max().x + kSlack && inner.Max().y <= outer.Max().y + kSlack;
}

UiRect Union(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::min(a.min, b.min);
    const glm::vec2 hi = glm::max(a.Max(), b.Max());
    return {lo, hi - lo};
}

// The colour's alpha as the vertex carries it: one byte.
int AlphaByte(float a) {
    // Rounds to nearest: 0.001 becomes 0 and counts as invisible, while 0.999 becomes 255 and
    // counts as opaque.
    return int(std::lround(std::clamp(a, 0.f, 1.f) * 255.f));
}

bool Invisible(const UiQuad& q) {
    if (q.rect.size.x <= 0.f || q.rect.size.y <= 0.f) return true;
    // A label with transparent letters can still show its outline, so both alphas have to be zero
    // before it is dropped.
    if (q.kind == UiQuad::Kind::Text) return AlphaByte(q.color.a) == 0 && q.outlineColor.a <= 0.f;
    if (AlphaByte(q.color.a) == 0) return true;
    return q.fill != FillMethod::None && q.fillAmount <= 0.f;
}

UiRect ScreenRect(int width, int height) {
    return {glm::vec2(0.f), glm::vec2(float(width), float(height))};
}

// Where a quad can put pixels: its screen bounds within scissor and screen.
UiRect ReachOf(const Corners& corners, const std::optional<UiRect>& scissor, const UiRect& screen) {
    UiRect r = Intersect(BoundsOf(corners), screen);
    if (scissor) r = Intersect(r, *scissor);
    return r;
}

double PolygonArea(const std::vector<glm::vec2>& poly) {
    double area = 0.0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2& a = poly[i];
        const glm::vec2& b = poly[(i + 1) % poly.size()];
        area += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    // The shoelace sum is negative for one winding direction, and a flipped y axis reverses the
    // winding, hence the absolute value.
    return std::abs(area) * 0.5;
}

// Cuts a convex polygon to the half plane where axis `axis` is on the kept
// side of `limit`.
std::vector<glm::vec2> ClipAxis(const std::vector<glm::vec2>& poly, int axis, float limit, bool keepBelow) {
    std::vector<glm::vec2> out;
    auto inside = [&](const glm::vec2& p) { return keepBelow ? p[axis] <= limit : p[axis] >= limit; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2& a = poly[i];
        const glm::vec2& b = poly[(i + 1) % poly.size()];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        // An edge that crosses the limit adds its crossing point. The two ends lie on different
        // sides, so the divisor is not zero: from -10 to 30 with limit 0, t is 10 / 40 = 0.25.
        if (ia != ib) {
            const float t = (limit - a[axis]) / (b[axis] - a[axis]);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

}  // namespace

// Rounds outwards so that partly covered pixels stay in: a clip from 10.4 to 20.2 becomes 10 to
// 21, a width of 11. A negative size ends up as 0.
UiRect UiBatcher::ScissorFor(const UiRect& clip) {
    const float x = std::floor(clip.min.x);
    const float y = std::floor(clip.min.y);
    const float w = std::max(0.f, std::ceil(clip.Max().x) - x);
    const float h = std::max(0.f, std::ceil(clip.Max().y) - y);
    return {{x, y}, {w, h}};
}

// Larger labels are not marked for the atlas and are batched by their own texture instead.
bool UiBatcher::InAtlas(const UiQuad& q) {
    return q.kind == UiQuad::Kind::Text && q.texture && !q.texture->Empty() &&
           q.texture->width <= kAtlasLabelWidth && q.texture->height <= kAtlasLabelHeight;
}

bool UiBatcher::CanDraw(UiProgram program, const UiQuad& q) {
    const UiProgram needed = ProgramFor(q);
    return program == needed || program == UiProgram::Universal ||
           (program == UiProgram::Shape && needed == UiProgram::Plain);
}

UiProgram UiBatcher::ProgramFor(const UiQuad& q) {
    if (q.kind == UiQuad::Kind::Text) return UiProgram::Text;
    // A fill amount of 1 or more shows the whole rectangle, so it needs no fill code. A rounded
    // rectangle goes to the shape program whatever its fill.
    if (q.kind == UiQuad::Kind::Rect && (q.fill == FillMethod::None || q.fillAmount >= 1.f))
        return UiProgram::Plain;
    return UiProgram::Shape;
}

void UiBatcher::CutLinearFill(UiQuad& q) {
    if (q.kind != UiQuad::Kind::Rect) return;
    if (q.fill != FillMethod::Horizontal && q.fill != FillMethod::Vertical) return;
    const float amount = q.fillAmount;
    // An amount of 0 is left for Invisible to drop, and a full one already counts as plain.
    if (amount <= 0.f || amount >= 1.f) return;
    // The kept share of the rectangle, in 0..1 with y up as the node's.
    glm::vec2 f0(0.f), f1(1.f);
    if (q.fill == FillMethod::Horizontal) {
        if (q.fillOrigin == FillOrigin::Right)
            f0.x = 1.f - amount;
        else
            f1.x = amount;
    } else {
        if (q.fillOrigin == FillOrigin::Top)
            f0.y = 1.f - amount;
        else
            f1.y = amount;
    }
    const glm::vec4 uv = q.uv;  // v0 is the picture's top, at the rectangle's upper edge
    // The picture's v runs down while the rectangle's y runs up, so the lower v comes from f1.y. A
    // bottom fill of 0.25 with v from 0 to 1 keeps v from 0.75 to 1, the picture's lowest quarter.
    q.uv = {glm::mix(uv.x, uv.z, f0.x), glm::mix(uv.w, uv.y, f1.y), glm::mix(uv.x, uv.z, f1.x),
            glm::mix(uv.w, uv.y, f0.y)};
    q.rect = {q.rect.min + q.rect.size * f0, q.rect.size * (f1 - f0)};
    // Clearing the fill is what makes ProgramFor choose the plain program; leaving it would also
    // apply the fill a second time to the smaller rectangle.
    q.fill = FillMethod::None;
    q.fillAmount = 1.f;
}

double UiBatcher::CoveredPixels(const UiQuad& q, const std::optional<UiRect>& scissor, int width,
                                int height) {
    UiRect limit = ScreenRect(width, height);
    if (scissor) limit = Intersect(limit, *scissor);
    if (IsEmpty(limit)) return 0.0;
    const Corners c = ScreenCorners(q);
    std::vector<glm::vec2> poly(c.begin(), c.end());
    // Four cuts, one for each side of the limit, leave the exact visible polygon, so a rotated
    // quad is counted by its area and not by its bounds. Rounded corners and transparent pixels
    // still count as covered.
    poly = ClipAxis(poly, 0, limit.min.x, false);
    poly = ClipAxis(poly, 0, limit.Max().x, true);
    poly = ClipAxis(poly, 1, limit.min.y, false);
    poly = ClipAxis(poly, 1, limit.Max().y, true);
    return poly.size() < 3 ? 0.0 : PolygonArea(poly);
}

bool UiBatcher::TextureOpaque(const std::shared_ptr<const Image>& image) {
    if (!image || image->Empty()) return true;  // drawn with plain white
    auto it = mOpacity.find(image.get());
    // The map is keyed by address, and a freed image's address can be reused. Locking the weak
    // pointer confirms that the entry belongs to this very image before its answer is used.
    if (it != mOpacity.end() && it->second.image.lock() == image) return it->second.opaque;
    bool opaque = true;
    for (size_t i = 3; i < image->rgba.size(); i += 4)
        if (image->rgba[i] != 255) {
            opaque = false;
            break;
        }
    // Entries hold no ownership, so images can expire under them. The sweep removes just those,
    // and the map may stay above 512 while more images are alive.
    if (mOpacity.size() > 512)
        std::erase_if(mOpacity, [](const auto& entry) { return entry.second.image.expired(); });
    mOpacity[image.get()] = {image, opaque};
    return opaque;
}

bool UiBatcher::IsOpaque(const UiQuad& q) {
    if (ProgramFor(q) != UiProgram::Plain || AlphaByte(q.color.a) != 255) return false;
    // Only a quad that stays a screen-aligned rectangle hides what lies under it wholly.
    return AxisAligned(q) && TextureOpaque(q.texture);
}

// Scales position and picture by the same fractions: f0 (0.5, 0) and f1 (1, 1) give the right half
// of both.
UiQuad UiBatcher::SubQuad(const UiQuad& q, glm::vec2 f0, glm::vec2 f1) {
    UiQuad part = q;
    const glm::vec4 uv = q.uv;  // v0 is the picture's top, at the rectangle's upper edge
    part.uv = {glm::mix(uv.x, uv.z, f0.x), glm::mix(uv.w, uv.y, f1.y), glm::mix(uv.x, uv.z, f1.x),
               glm::mix(uv.w, uv.y, f0.y)};
    part.rect = {q.rect.min + q.rect.size * f0, q.rect.size * (f1 - f0)};
    // Remembers the uncut rectangle, so a piece still knows the shape it came from. A quad that
    // already carries one keeps it when cut again.
    if (!part.shapeRect) part.shapeRect = q.rect;
    return part;
}

bool UiBatcher::SplitShape(const UiDrawItem& item, std::vector<UiDrawItem>& out) {
    const UiQuad& q = item.quad;
    // A quad with shapeRect set is already a piece of a larger shape; its own edges are not the
    // shape's edges, so it must not be split as if they were.
    if (q.kind != UiQuad::Kind::RoundedRect || q.shapeRect) return false;
    if (q.fill != FillMethod::None && q.fillAmount < 1.f) return false;
    // Node units per screen pixel, along the node's shorter screen axis.
    const float sx = glm::length(glm::vec2(q.toScreen[0])), sy = glm::length(glm::vec2(q.toScreen[1]));
    const float scale = std::min(sx, sy);
    // A collapsed transform would make the divisions by scale below fail.
    if (scale <= 0.f) return false;
    const glm::vec2 size = q.rect.size;
    if (size.x * sx * size.y * sy < kSplitMinPixels) return false;
    // Two pixels clear the antialiased ramp of any straight edge.
    const float edge = 2.f / scale + std::max(0.f, q.outlineWidth);
    // The radius cannot exceed half the shorter side, which matches the largest corner that fits.
    const float radius = std::clamp(q.cornerRadius, 0.f, std::min(size.x, size.y) * 0.5f);
    const float corner = radius + edge;
    // At least a pixel must remain between opposite corner patches, or the cuts below would cross
    // and yield inverted pieces.
    if (size.x <= 2.f * corner + 1.f / scale || size.y <= 2.f * corner + 1.f / scale) return false;

    // Cuts in 0..1 of the rect: the edge strip, the corner patch, mirrored.
    const glm::vec2 e = glm::vec2(edge) / size, c = glm::vec2(corner) / size;
    // For a 400 unit width at scale 1 with radius 20 and no outline, edge is 2 and corner is 22,
    // so the cuts fall at 0, 0.005, 0.055, 0.945, 0.995 and 1.
    const float xs[6] = {0.f, e.x, c.x, 1.f - c.x, 1.f - e.x, 1.f};
    const float ys[6] = {0.f, e.y, c.y, 1.f - c.y, 1.f - e.y, 1.f};
    const bool ring = q.outlineWidth > 0.f;
    auto emit = [&](int x0, int y0, int x1, int y1, bool interior) {
        // A ring's interior shows nothing; a filled shape's interior is a plain picture.
        if (interior && ring) return;
        UiDrawItem part{item.clip, SubQuad(q, {xs[x0], ys[y0]}, {xs[x1], ys[y1]}), item.node};
        // Changing the kind moves the piece to the plain program; the fill check above ensures no
        // partial fill is left on it.
        if (interior) part.quad.kind = UiQuad::Kind::Rect;
        out.push_back(std::move(part));
    };
    // Middle band: edge strips and the interior between them.
    emit(0, 2, 1, 3, false);
    emit(1, 2, 4, 3, true);
    emit(4, 2, 5, 3, false);
    // Bottom and top bands: corners, the edge strip and the interior above or below it.
    emit(0, 0, 2, 2, false);
    emit(2, 0, 3, 1, false);
    emit(2, 1, 3, 2, true);
    emit(3, 0, 5, 2, false);
    emit(0, 3, 2, 5, false);
    emit(2, 3, 3, 4, true);
    emit(2, 4, 3, 5, false);
    emit(3, 3, 5, 5, false);
    // The pieces tile the rectangle without overlapping, eleven for a filled shape and eight for a
    // ring, so their order among themselves does not matter. The caller must drop the original
    // item once this returns true.
    return true;
}

bool UiBatcher::AxisAligned(const UiQuad& q) {
    // The tolerance grows with the scale, so rounding in a large transform is not taken for
    // rotation. A quarter turn fails the test, because callers divide by the diagonal terms.
    const float tolerance = 1e-6f * std::max(1.f, std::abs(q.toScreen[0][0]) + std::abs(q.toScreen[1][1]));
    return std::abs(q.toScreen[0][1]) <= tolerance && std::abs(q.toScreen[1][0]) <= tolerance;
}

bool UiBatcher::CutAround(const UiDrawItem& item, const UiRect& hole, std::vector<UiDrawItem>& out) {
    const UiQuad& q = item.quad;
    if (ProgramFor(q) != UiProgram::Plain || !AxisAligned(q)) return false;
    const UiRect box = BoundsOf(ScreenCorners(q));
    const UiRect cut = Intersect(box, hole);
    if (IsEmpty(cut) || cut.size.x * cut.size.y < kCutMinPixels) return false;
    // Screen position to 0..1 of the node rect (the screen's y runs down,
    // the node's may run either way).
    auto toUnit = [&](glm::vec2 p) {
        // Inverts the transform by dividing by its diagonal alone, which holds because AxisAligned
        // was checked first.
        const glm::vec2 node = (p - glm::vec2(q.toScreen[2])) / glm::vec2(q.toScreen[0][0], q.toScreen[1][1]);
        return (node - q.rect.min) / q.rect.size;
    };
    auto emit = [&](glm::vec2 lo, glm::vec2 hi) {
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        const glm::vec2 a = toUnit(lo), b = toUnit(hi);
        // With a flipped y axis the two corners change places, so min and max put them back in
        // order; the clamp trims rounding past the rectangle's ends.
        UiDrawItem part{
            item.clip, SubQuad(q, glm::clamp(glm::min(a, b), 0.f, 1.f), glm::clamp(glm::max(a, b), 0.f, 1.f)),
            item.node};
        part.quad.shapeRect.reset();
        out.push_back(std::move(part));
    };
    // The first two strips span the full width and the last two just the height of the cut, so no
    // pixel is drawn twice. For a 200 by 200 box with a cut at x 50 to 150 and y 0 to 100, the
    // first strip is empty and the others cover 20000 + 5000 + 5000 pixels, which is 40000 less
    // the 10000 cut.
    emit(box.min, {box.Max().x, cut.min.y});
    emit({box.min.x, cut.Max().y}, box.Max());
    emit({box.min.x, cut.min.y}, {cut.min.x, cut.Max().y});
    emit({cut.Max().x, cut.min.y}, {box.Max().x, cut.Max().y});
    return true;
}

void UiBatcher::Plan(std::vector<UiDrawItem>& items, int width, int height, std::vector<UiBatch>& out,
                     UiFrameStats& stats) {
    // The layout count is gathered outside this method, so it is carried across the reset.
    const int layouts = stats.textLayouts;
    stats = UiFrameStats{};
    stats.textLayouts = layouts;
    stats.quadsSubmitted = int(items.size());
    stats.screenPixels = double(width) * double(height);
    out.clear();
    const UiRect screen = ScreenRect(width, height);
    auto scissorOf = [](const UiDrawItem& item) {
        return item.clip ? std::optional(ScissorFor(*item.clip)) : std::nullopt;
    };

    // The final list, each quad with its fate; batches index into it.
    std::vector<UiDrawItem> planned;
    std::vector<UiRect> reach;
    mFates.clear();
    if (batching) {
        // Large shapes lose their plain interior to the cheap program.
        std::vector<UiDrawItem> expanded;
        expanded.reserve(items.size());
        for (UiDrawItem& item : items) {
            CutLinearFill(item.quad);
            // SplitShape leaves the item untouched when it returns false, so it can still be moved
            // here.
            if (!SplitShape(item, expanded)) expanded.push_back(std::move(item));
        }
        // From the top down: what an opaque quad hides is not drawn under it.
        std::vector<UiRect> occluders;  // opaque screen rectangles drawn later than the quad at hand
        // Each quad is compared with all the occluders, so the cap bounds the cost per quad.
        constexpr size_t kMaxOccluders = 8;
        struct Work {
            UiDrawItem item;
            int cuts;
        };
        std::vector<Work> work;
        for (size_t n = expanded.size(); n-- > 0;) {
            work.push_back({std::move(expanded[n]), 0});
            while (!work.empty()) {
                Work w = std::move(work.back());
                work.pop_back();
                const UiQuad& q = w.item.quad;
                // Moves the item out of `w`, which leaves `q` referring to a moved-from quad;
                // nothing may read `q` after this call. The three pushes keep the parallel lists
                // the same length.
                auto keep = [&](UiQuadFate fate, const UiRect& r) {
                    planned.push_back(std::move(w.item));
                    mFates.push_back(fate);
                    reach.push_back(r);
                };
                if (Invisible(q)) {
                    ++stats.skippedTransparent;
                    keep(UiQuadFate::Transparent, {});
                    continue;
                }
                const std::optional<UiRect> scissor = scissorOf(w.item);
                const UiRect r = ReachOf(ScreenCorners(q), scissor, screen);
                if (IsEmpty(r)) {
                    ++stats.skippedOutside;
                    keep(UiQuadFate::Outside, r);
                    continue;
                }
                // One occluder must hide the whole reach by itself; two that cover it jointly do
                // not count.
                if (std::any_of(occluders.begin(), occluders.end(),
                                [&](const UiRect& o) { return Inside(r, o); })) {
                    ++stats.skippedCovered;
                    keep(UiQuadFate::Covered, r);
                    continue;
                }
                // A large plain quad partly under an opaque one is drawn around it.
                if (w.cuts < kMaxCuts) {
                    // Around the occluder that hides the most of it.
                    const UiRect* best = nullptr;
                    float bestArea = 0.f;
                    for (const UiRect& o : occluders) {
                        const UiRect common = Intersect(r, o);
                        const float area = common.size.x * common.size.y;
                        if (area > bestArea) {
                            best = &o;
                            bestArea = area;
                        }
                    }
                    std::vector<UiDrawItem> pieces;
                    // Cutting can fail, for a shape or for a small overlap. The list then stays
                    // empty and the quad goes on to be kept whole.
                    if (best) CutAround(w.item, *best, pieces);
                    if (!pieces.empty()) {
                        // Pieces go back on the stack, in drawing order from the top.
                        for (UiDrawItem& piece : pieces)
                            work.push_back({std::move(piece), w.cuts + 1});
                        // The pieces replace the quad, and each is tested again from the start, so
                        // one may prove covered or be cut around another occluder until kMaxCuts
                        // is reached.
                        continue;
                    }
                }
                // Recorded after the tests above, so a quad cannot hide itself and affects just
                // those drawn before it. The stored rectangle is already limited to scissor and
                // screen.
                if (IsOpaque(q)) {
                    const float area = r.size.x * r.size.y;
                    if (occluders.size() < kMaxOccluders) {
                        occluders.push_back(r);
                    } else {
                        auto smallest = std::min_element(
                            occluders.begin(), occluders.end(),
                            [](auto& a, auto& b) { return a.size.x * a.size.y < b.size.x * b.size.y; });
                        // When the list is full, a larger rectangle replaces the smallest one,
                        // since it is likely to hide more.
                        if (smallest->size.x * smallest->size.y < area) *smallest = r;
                    }
                }
                keep(UiQuadFate::Drawn, r);
            }
        }
        // The walk ran from the top down, so all three lists are turned back into drawing order
        // together.
        std::reverse(planned.begin(), planned.end());
        std::reverse(mFates.begin(), mFates.end());
        std::reverse(reach.begin(), reach.end());
    } else {
        for (UiDrawItem& item : items) {
            const UiQuad& q = item.quad;
            // Without batching, zero size is the one reason to skip a quad; transparent, clipped
            // and covered ones are still drawn.
            const bool empty = q.rect.size.x <= 0.f || q.rect.size.y <= 0.f;
            if (empty) ++stats.skippedTransparent;
            mFates.push_back(empty ? UiQuadFate::Transparent : UiQuadFate::Drawn);
            reach.push_back(ReachOf(ScreenCorners(q), scissorOf(item), screen));
            planned.push_back(std::move(item));
        }
    }
    // The caller's list is replaced, skipped quads included, because batch items and Fates() index
    // into this new list and not the submitted one.
    items = std::move(planned);

    for (size_t n = 0; n < items.size(); ++n) {
        if (mFates[n] != UiQuadFate::Drawn) continue;
        const UiQuad& q = items[n].quad;
        const std::optional<UiRect> scissor = scissorOf(items[n]);
        // Counts pieces, so after splitting and cutting it can exceed quadsSubmitted.
        ++stats.quadsDrawn;
        const double pixels = CoveredPixels(q, scissor, width, height);
        stats.pixelsFilled += pixels;
        const UiProgram program = batching ? ProgramFor(q) : UiProgram::Universal;
        // A small plain quad rides along with shapes rather than costing a call of its own.
        const bool rides = program == UiProgram::Plain && pixels < kRidePixels;
        const bool atlas = batching && InAtlas(q);
        // Atlas labels share a call whatever their own picture is, so theirs is ignored here. An
        // empty picture counts as none.
        const Image* picture = !atlas && q.texture && !q.texture->Empty() ? q.texture.get() : nullptr;
        auto sameCall = [&](const UiBatch& b) {
            const Image* other = b.texture && !b.texture->Empty() ? b.texture.get() : nullptr;
            // Riding works one way: a small plain quad may enter a shape call, but a shape cannot
            // enter a plain one.
            const bool drawable = b.program == program || (rides && b.program == UiProgram::Shape);
            return drawable && b.atlas == atlas && other == picture && b.scissor == scissor;
        };
        UiBatch* join = nullptr;
        if (batching) {
            // Walk back over later calls the quad does not touch.
            const size_t floor = out.size() > size_t(lookBack) ? out.size() - size_t(lookBack) : 0;
            // With 40 calls and a lookBack of 32, this tests calls 39 down to 8.
            for (size_t b = out.size(); b-- > floor;) {
                // Tested before overlap on purpose: a quad may join a call it overlaps, since it
                // is appended after that call's quads. Passing a different call that it overlaps
                // would draw it beneath something it should cover, so the walk stops there.
                if (sameCall(out[b])) {
                    join = &out[b];
                    break;
                }
                // Quad by quad for small calls; a long call answers by its bounds, so a
                // screen of many quads stays cheap to plan.
                if (Overlaps(out[b].bounds, reach[n]) &&
                    (out[b].items.size() > kExactOverlapItems ||
                     std::any_of(out[b].items.begin(), out[b].items.end(),
                                 [&](uint32_t i) { return Overlaps(reach[i], reach[n]); })))
                    break;
            }
        } else if (!out.empty() && sameCall(out.back())) {
            // Joining just the last call keeps strict list order.
            join = &out.back();
        }
        if (join) {
            join->items.push_back(uint32_t(n));
            // The bounds must grow with the call, as later quads use them to decide whether they
            // may pass it.
            join->bounds = Union(join->bounds, reach[n]);
            continue;
        }
        UiBatch batch;
        batch.program = program;
        batch.atlas = atlas;
        // Atlas calls leave the texture null, so code reading a batch has to check `atlas` before
        // taking null to mean plain colour.
        if (!atlas) batch.texture = q.texture;
        batch.scissor = scissor;
        batch.items.push_back(uint32_t(n));
        batch.bounds = reach[n];
        out.push_back(std::move(batch));
    }

    stats.drawCalls = int(out.size());
    // Starts at the second call, since a switch is a difference between neighbours; each true
    // comparison adds 1.
    for (size_t b = 1; b < out.size(); ++b) {
        stats.programSwitches += out[b].program != out[b - 1].program;
        stats.textureSwitches += out[b].texture != out[b - 1].texture || out[b].atlas != out[b - 1].atlas;
        stats.clipSwitches += out[b].scissor != out[b - 1].scissor;
    }
}

}  // namespace platform
