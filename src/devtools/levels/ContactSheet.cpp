/*
 * Turns a range of levels into PNG sheets of small numbered pictures. RunContactSheet starts a
 * whole game on a scratch data folder, has an AutomationServer open each level that has a map, and
 * hands the captured frame to a ContactSheet, which scales it into its next cell. A full sheet, or
 * a part-filled one at the end, is saved and replaced by a blank one. The game's singletons
 * outlive the host, so they are reset before it starts and torn down after it is gone.
 */
#include "devtools/levels/ContactSheet.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "devtools/automation/AutomationServer.h"
#include "devtools/levels/LevelSolver.h"
#include "flow/CommandLine.h"
#include "flow/GameHost.h"
#include "foundation/core/GameSingletons.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/map/MapBuilder.h"
#include "gameplay/support/GameGlobal.h"
#include "gameplay/support/ObjectPoolManager.h"
#include "gameplay/support/TimerManager.h"
#include "gameplay/support/UEffectManager.h"
#include "level_ui/AnalyticsConsentDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace carline {

namespace fs = std::filesystem;

namespace {

// 3x5 digits, one row per entry, the high bit on the left.
constexpr uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// Clips the rectangle to the image, so callers may pass one that hangs over an edge; one wholly
// outside or without area draws nothing.
void Fill(platform::Image& image, int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x) {
            uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
}

}  // namespace

ContactSheet::ContactSheet(int frameWidth, int frameHeight) {
    // The height follows from the fixed width and the frame's shape: 540 x 960 gives 270 * 960 /
    // 540 = 480. The lower bounds prevent a division by zero and a height of 0.
    mThumbHeight = std::max(
        1, int(std::lround(double(kThumbWidth) * std::max(frameHeight, 1) / std::max(frameWidth, 1))));
    mSheet.width = kColumns * kThumbWidth;
    mSheet.height = kRows * mThumbHeight;
    mSheet.rgba.assign(size_t(mSheet.width) * size_t(mSheet.height) * 4, 0);
    Fill(mSheet, 0, 0, mSheet.width, mSheet.height, 40, 40, 40);
}

void ContactSheet::DrawNumber(platform::Image& image, int x, int y, int number, int scale) {
    const std::string text = std::to_string(number);
    // Backdrop with a margin of one scale unit round the digits, which are 3 units wide and set 4
    // apart: 12 at scale 5 covers 45 x 35 pixels behind glyphs of 35 x 25.
    Fill(image, x - scale, y - scale, int(text.size()) * 4 * scale + scale, 7 * scale, 0, 0, 0);
    for (size_t k = 0; k < text.size(); ++k) {
        const auto& rows = kDigits[text[k] - '0'];
        // The bit 4 >> c picks column c from the left: a row of 6, binary 110, lights the first
        // two.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (rows[r] & (4 >> c))
                    Fill(image, x + (int(k) * 4 + c) * scale, y + r * scale, scale, scale, 255, 255, 255);
    }
}

// The caller has to start a new sheet once Full() is true, because the pixel writes below are not
// clipped as Fill is. A frame of another shape than the cell is stretched to it, each axis by its
// own factor.
void ContactSheet::Add(int level, const platform::Image* frame) {
    // Cells fill row by row: with 7 placed, the next is column 2, row 1, at (540, 480) for
    // thumbnails 480 high.
    const int cx = (mCount % kColumns) * kThumbWidth, cy = (mCount / kColumns) * mThumbHeight;
    if (mCount == 0) mFirst = level;
    mLast = level;
    ++mCount;
    if (!frame || frame->Empty()) {
        Fill(mSheet, cx + 4, cy + 4, kThumbWidth - 8, mThumbHeight - 8, 120, 30, 30);
    } else {
        // Box filter over the source pixels of each thumbnail pixel.
        const float sx = float(frame->width) / kThumbWidth, sy = float(frame->height) / mThumbHeight;
        for (int y = 0; y < mThumbHeight; ++y)
            for (int x = 0; x < kThumbWidth; ++x) {
                // At least one source pixel is taken, so a frame smaller than the thumbnail is
                // enlarged without gaps. A frame 1080 wide has sx = 4, and x = 3 averages columns
                // 12 to 15.
                const int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
                const int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
                unsigned sum[3] = {0, 0, 0}, n = 0;
                for (int v = y0; v < y1 && v < frame->height; ++v)
                    for (int u = x0; u < x1 && u < frame->width; ++u) {
                        const int row = v;
                        const uint8_t* p = &frame->rgba[(size_t(row) * size_t(frame->width) + size_t(u)) * 4];
                        sum[0] += p[0];
                        sum[1] += p[1];
                        sum[2] += p[2];
                        ++n;
                    }
                uint8_t* d = &mSheet.rgba[(size_t(cy + y) * size_t(mSheet.width) + size_t(cx + x)) * 4];
                for (int c = 0; c < 3; ++c)
                    d[c] = uint8_t(n ? sum[c] / n : 0);
                d[3] = 255;
            }
    }
    DrawNumber(mSheet, cx + 10, cy + 10, level, 5);
    // A thin frame between the cells.
    Fill(mSheet, cx, cy, kThumbWidth, 1, 0, 0, 0);
    Fill(mSheet, cx, cy, 1, mThumbHeight, 0, 0, 0);
}

int RunContactSheet(const CommandLine& options) {
    int first = 1, last = GameGlobal::LevelCount;
    if (options.levels && !ParseLevelRange(*options.levels, first, last)) {
        std::fprintf(stderr, "carline: --levels needs A-B\n");
        return 2;
    }
    const fs::path dir = *options.contactSheet;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);

    // The process id keeps runs going on at the same time out of each other's folder.
    const fs::path data = fs::temp_directory_path() / ("carline_sheet_" + std::to_string(::getpid()));
    // The screen to look at: the default window, or the phone asked for.
    const std::string window =
        std::to_string(options.windowWidth) + "x" + std::to_string(options.windowHeight);
    std::vector<std::string> args{"--seed", "11", "--data-dir", data.string(), "--window", window};
    if (options.safeArea) args.insert(args.end(), {"--safe-area", *options.safeArea});
    for (std::string& option : options.AssetOptions())
        args.push_back(std::move(option));
    int code = 0;
    {
        ResetGameSingletons();
        GameHost host(CommandLine::Parse(args));
        std::string error;
        if (!host.Start(error)) {
            std::fprintf(stderr, "carline: %s\n", error.c_str());
            return 1;
        }
        host.GetEngine().GetLog().SetStderrEnabled(false);
        // The first-start analytics question would cover every map.
        AnalyticsConsentDialog::SetAskOnStart(false);
        auto* render = host.GetEngine().GetSystem<platform::RenderSystem>();
        if (!render) {
            std::fprintf(stderr, "carline: the contact sheet needs a renderer\n");
            return 1;
        }
        AutomationServer server(host);
        ContactSheet sheet(options.windowWidth, options.windowHeight);
        // Saves under the first and last level added, then begins a blank sheet even when saving
        // failed, so the loop can go on. Levels without a map file take no cell: if 5 and 6 are
        // absent, the first full sheet is levels_001-022.png and still holds 20.
        auto flush = [&] {
            char name[64];
            std::snprintf(name, sizeof name, "levels_%03d-%03d.png", sheet.FirstLevel(), sheet.LastLevel());
            if (!sheet.Sheet().SavePng(dir / name)) {
                std::fprintf(stderr, "carline: cannot write %s\n", (dir / name).string().c_str());
                code = 1;
            } else {
                std::printf("%s\n", (dir / name).string().c_str());
            }
            sheet = ContactSheet(options.windowWidth, options.windowHeight);
        };
        for (int level = first; level <= last; ++level) {
            if (!host.GetEngine().GetResources().Exists(MapBuilder::ResourcePath(level))) continue;
            platform::Json reply = server.Handle(platform::WriteJson({{"cmd", "level"}, {"n", level}}));
            std::optional<platform::Image> frame;
            if (reply.value("ok", false)) {
                // Shown before the two frames run, so that the paths are in the picture when it is
                // captured.
                LevelManager::Instance().ShowMapGuidePaths();
                server.Frames(2);
                frame = render->CaptureFrame();
            } else {
                std::fprintf(stderr, "carline: level %d: %s\n", level, reply.value("error", "").c_str());
                code = 1;
            }
            // A level that would not open still takes its cell, drawn in red with its number.
            sheet.Add(level, frame ? &*frame : nullptr);
            if (sheet.Full()) flush();
        }
        // Saves a last sheet of fewer than 20 cells; without the test a range with no maps would
        // write a blank picture.
        if (!sheet.Empty()) flush();
        // Scenes go while the game's context still answers their destroy hooks.
        host.GetEngine().Scenes().UnloadAll();
    }
    // The block above has ended, so the server and the host are already destroyed when the
    // managers go.
    TimerManager::Instance().Destroy();
    UEffectManager::Instance().Destroy();
    ObjectPoolManager::Instance().Destroy();
    ResetGameSingletons();
    fs::remove_all(data, ec);
    return code;
}

}  // namespace carline
