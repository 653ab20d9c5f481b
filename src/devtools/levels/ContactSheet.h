#pragma once

#include <string>
#include <vector>

#include "platform/core/Image.h"

namespace carline {

struct CommandLine;

// Sheets of map thumbnails for looking over the level sequence: every
// level rendered from the game's camera with its guide paths shown, five
// columns by four rows to a sheet, each marked with its level number. The
// thumbnails keep the window's shape, so a wide or a tall phone can be
// looked over as it frames the boards.
class ContactSheet {
  public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 4;
    static constexpr int kThumbWidth = 270;

    // Cells for frames of `frameWidth` x `frameHeight` pixels.
    explicit ContactSheet(int frameWidth = 540, int frameHeight = 960);
    int ThumbHeight() const { return mThumbHeight; }
    // Places a frame (scaled down to a thumbnail) in the next cell.
    void Add(int level, const platform::Image* frame);
    bool Full() const { return mCount == kColumns * kRows; }
    bool Empty() const { return mCount == 0; }
    const platform::Image& Sheet() const { return mSheet; }
    int FirstLevel() const { return mFirst; }
    int LastLevel() const { return mLast; }

    // Writes `number` in blocky digits with its top left at (x, y).
    static void DrawNumber(platform::Image& image, int x, int y, int number, int scale);

  private:
    platform::Image mSheet;
    int mThumbHeight = 480;
    int mCount = 0;
    int mFirst = 0, mLast = 0;
};

// `carline --contact-sheet DIR [--levels A-B] [--window WxH] [--safe-area
// T,B,L,R]`: renders the maps that exist in the range (default all levels)
// on that screen into DIR/levels_<first>-<last>.png.
// Needs a GL context; without a display SDL's offscreen driver is used.
int RunContactSheet(const CommandLine& options);

}  // namespace carline
