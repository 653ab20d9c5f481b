#pragma once

#include <string>
#include <vector>

#include "platform/core/Image.h"

namespace carline {

struct CommandLine;

// Sheets of map thumbnails for looking over the level sequence: every
// level rendered from the game's camera with its guide paths shown, five
// columns by four rows to a sheet, each marked with its level number.
class ContactSheet {
  public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 4;
    static constexpr int kThumbWidth = 270;
    static constexpr int kThumbHeight = 480;

    ContactSheet();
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
    int mCount = 0;
    int mFirst = 0, mLast = 0;
};

// `carline --contact-sheet DIR [--levels A-B]`: renders the maps that exist
// in the range (default all levels) into DIR/levels_<first>-<last>.png.
// Needs a GL context; without a display SDL's offscreen driver is used.
int RunContactSheet(const CommandLine& options);

}  // namespace carline
