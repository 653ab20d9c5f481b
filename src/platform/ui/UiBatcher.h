#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Image.h"
#include "platform/ui/UiQuad.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class GameObject;

// One quad as the interface hands it to the renderer, with the clip (screen
// pixels) it is drawn under.
struct UiDrawItem {
    std::optional<UiRect> clip;
    UiQuad quad;
    const GameObject* node = nullptr;  // the node it belongs to, for reports
};

// What became of one quad of a planned frame.
enum class UiQuadFate : uint8_t { Drawn, Transparent, Outside, Covered };

// The fragment programs of the interface, cheapest first. A software
// rasteriser pays for every instruction of every pixel, so a plain picture
// never runs the shape and fill code.
enum class UiProgram : uint8_t { Plain = 0, Shape = 1, Text = 2, Universal = 3 };
inline constexpr int kUiProgramCount = 4;

// Quads drawn together in one call: same program, picture and scissor.
struct UiBatch {
    UiProgram program = UiProgram::Plain;
    std::shared_ptr<const Image> texture;  // null: plain colour
    std::optional<UiRect> scissor;         // whole pixels, top left origin
    std::vector<uint32_t> items;           // indices into the planned list, in drawing order
    UiRect bounds;                         // screen pixels the batch may touch
};

// What one interface frame cost: how much it filled and how it was cut up.
struct UiFrameStats {
    int quadsSubmitted = 0;
    int quadsDrawn = 0;
    int skippedTransparent = 0;  // nothing visible: zero alpha, empty fill
    int skippedOutside = 0;      // off screen or clipped away entirely
    int skippedCovered = 0;      // hidden under an opaque quad drawn later
    int drawCalls = 0;
    int programSwitches = 0;  // program changes between consecutive draw calls
    int textureSwitches = 0;  // picture changes between consecutive draw calls
    int clipSwitches = 0;     // scissor changes between consecutive draw calls
    int textLayouts = 0;      // labels laid out (measured and broken into lines) this frame
    double pixelsFilled = 0.0;
    double screenPixels = 0.0;

    double FillRatio() const { return screenPixels > 0.0 ? pixelsFilled / screenPixels : 0.0; }
};

// Turns a frame's quads, in drawing order, into draw calls. With `batching`
// on it drops quads that cannot show (transparent, clipped away, or under an
// opaque quad drawn later), cuts linear fills of plain pictures into smaller
// quads, picks the cheapest program for each quad and lets a quad join an
// earlier call with the same program, picture and scissor when it overlaps
// nothing drawn in between, so the picture is the same as drawing the list in
// order. With `batching` off every quad runs the universal program in list
// order, as the interface first drew; it stays for comparisons.
class UiBatcher {
  public:
    bool batching = true;
    // How many calls back a quad looks for one to join.
    int lookBack = 32;

    // Plans `items` for a screen of `width` x `height` pixels. Linear fills
    // are cut in place. `stats` gets everything but textLayouts.
    void Plan(std::vector<UiDrawItem>& items, int width, int height, std::vector<UiBatch>& out,
              UiFrameStats& stats);

    // Per quad of the last plan: drawn or why not.
    const std::vector<UiQuadFate>& Fates() const { return mFates; }

    // The cheapest program that draws `quad`.
    static UiProgram ProgramFor(const UiQuad& quad);
    // Whether `program` draws `quad` as its own program would: the shape
    // program draws plain quads too, the universal one everything.
    static bool CanDraw(UiProgram program, const UiQuad& quad);
    // Screen pixels a quad covers within its scissor and the screen.
    static double CoveredPixels(const UiQuad& quad, const std::optional<UiRect>& scissor, int width,
                                int height);
    // The whole-pixel scissor the renderer sets for a clip.
    static UiRect ScissorFor(const UiRect& clip);
    // A horizontal or vertical fill of a plain rectangle becomes a smaller
    // rectangle with the fill's share of the picture; other quads are left.
    static void CutLinearFill(UiQuad& quad);

    // The part of `quad` between f0 and f1 (0..1 of its rect, y up), with
    // the matching share of the picture.
    static UiQuad SubQuad(const UiQuad& quad, glm::vec2 f0, glm::vec2 f1);
    // A large rounded rectangle or ring becomes corner and edge pieces with
    // the shape program and plain interior pieces (none for a ring); false
    // when the quad is not split.
    static bool SplitShape(const UiDrawItem& item, std::vector<UiDrawItem>& out);
    // A plain screen-aligned quad minus the part under `hole` (screen
    // pixels), as up to four pieces; false when nothing worth cutting.
    static bool CutAround(const UiDrawItem& item, const UiRect& hole, std::vector<UiDrawItem>& out);
    static bool AxisAligned(const UiQuad& quad);

  private:
    // Shapes smaller than this (screen pixels) are not worth splitting.
    static constexpr float kSplitMinPixels = 60000.f;
    // A plain quad smaller than this (screen pixels) may join a call of the
    // shape program: a call costs more than its pixels would save.
    static constexpr double kRidePixels = 20000.0;
    // Less hidden area than this (screen pixels) is not worth cutting around.
    static constexpr float kCutMinPixels = 4000.f;
    // Calls with more quads than this are tested for overlap by their bounds only.
    static constexpr size_t kExactOverlapItems = 64;
    // How often one quad may be cut around occluders.
    static constexpr int kMaxCuts = 3;

    bool IsOpaque(const UiQuad& quad);
    bool TextureOpaque(const std::shared_ptr<const Image>& image);

    struct Opacity {
        std::weak_ptr<const Image> image;
        bool opaque = false;
    };
    std::map<const Image*, Opacity> mOpacity;
    std::vector<UiQuadFate> mFates;
};

}  // namespace platform
