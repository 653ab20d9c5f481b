/*
 * Turns the argument list into a CommandLine value in one left-to-right pass, and keeps the help
 * text beside it. Options with an operand take the argument after them; numbers, sizes and fixed
 * words are checked before they are stored. The first problem fills the error field and ends the
 * pass, so a caller must look at that field first, since the other values may be only partly
 * filled. Level ranges, safe-area insets and paths stay plain text here for their users to
 * interpret. AssetOptions goes the other way and turns the parsed asset choice back into
 * arguments.
 */
#include "app/flow/CommandLine.h"

#include <charconv>

#include "app/clock/DateTimeEx.h"
#include "app/data/LevelNumber.h"
#include "platform/render/RenderQuality.h"

namespace carline {

// Splits at the first 'x' and reads each side as a whole decimal int. "540x960" gives 540 and 960,
// while "x960", "540 x960" and "540x960px" fail. The outputs are written only after every check
// has passed, so a failed parse leaves the caller's defaults untouched.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int a = 0, b = 0;
    auto r1 = std::from_chars(text.data(), text.data() + x, a);
    auto r2 = std::from_chars(text.data() + x + 1, text.data() + text.size(), b);
    // The error code catches a missing or overflowing number; the end pointer catches characters
    // left over after a valid one.
    if (r1.ec != std::errc() || r1.ptr != text.data() + x) return false;
    if (r2.ec != std::errc() || r2.ptr != text.data() + text.size()) return false;
    // A minus sign parses as part of an int, so negative sides are turned away here. 16384 passes,
    // 0 and 16385 do not.
    if (a <= 0 || b <= 0 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}

// Succeeds only when the whole text is one number that fits T; empty text fails. from_chars takes
// no leading space or plus sign, and no minus for an unsigned T, so a seed of "-1" is refused and
// not wrapped round. A failed call can still change out: "12ab" stores 12 and returns false, which
// is why the callers parse into a local first.
template <class T>
static bool ParseNumber(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Expects the arguments without the program name, which would be reported as an unknown option.
// When an option with an operand is repeated, the later one wins: "--level 3 --level 5" gives 5.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the operand by moving i forward, so the loop's own increment then lands on the
        // next option. The operand is not tested for dashes: "--assets --headless" names a folder
        // "--headless" and leaves the headless flag off. When no argument is left, the error is
        // set and the empty result skips the caller's block. The reference a still names the
        // option after i has moved, so later messages quote the right one.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                c.error = a + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--automation") {
            c.automation = true;
        } else if (a == "--showcase") {
            c.showcase = true;
        } else if (a == "--sample-scene") {
            c.sampleScene = true;
        } else if (a == "--validate-content") {
            c.validateContent = true;
        } else if (a == "--data-dir") {
            if (auto v = value("a folder")) {
                // An empty folder name would quietly fall back to the player's real data.
                if (v->empty())
                    c.error = "--data-dir needs a folder, got an empty name";
                else
                    c.dataDir = *v;
            }
        } else if (a == "--assets") {
            if (auto v = value("a folder")) c.assetsDir = *v;
        } else if (a == "--assets-archive") {
            if (auto v = value("a zip file")) c.assetsArchive = *v;
        } else if (a == "--seed") {
            if (auto v = value("a number")) {
                uint64_t s = 0;
                // The seed may use the full unsigned 64-bit range, 0 included; leaving the option
                // out is told apart by the empty optional.
                if (ParseNumber(*v, s))
                    c.seed = s;
                else
                    c.error = "--seed needs a whole number, got \"" + *v + "\"";
            }
        } else if (a == "--level") {
            if (auto v = value("a level number")) {
                int n = 0;
                // The range is tested only after a complete parse, so "5x" fails even though n
                // already holds 5.
                if (ParseNumber(*v, n) && n >= 1 && n <= LevelNumber::kMax)
                    c.level = n;
                else
                    c.error = "--level needs a level number from 1 to " + std::to_string(LevelNumber::kMax) +
                              ", got \"" + *v + "\"";
            }
        } else if (a == "--frames") {
            if (auto v = value("a frame count")) {
                int n = 0;
                if (ParseNumber(*v, n) && n >= 1)
                    c.frames = n;
                else
                    c.error = "--frames needs a positive count, got \"" + *v + "\"";
            }
        } else if (a == "--window") {
            if (auto v = value("WxH")) {
                // ParseSize may write straight into the fields because it changes neither on
                // failure. The flag lets an explicit "540x960" be told from the identical default.
                if (ParseSize(*v, c.windowWidth, c.windowHeight))
                    c.windowGiven = true;
                else
                    c.error = "--window needs WxH, got \"" + *v + "\"";
            }
        } else if (a == "--screen") {
            if (auto v = value("WxH"))
                if (!ParseSize(*v, c.screenWidth, c.screenHeight))
                    c.error = "--screen needs WxH, got \"" + *v + "\"";
        } else if (a == "--safe-area") {
            if (auto v = value("top,bottom,left,right")) c.safeArea = *v;
        } else if (a == "--solve-levels") {
            if (auto v = value("a level range A-B")) c.solveLevels = *v;
        } else if (a == "--depth-levels") {
            if (auto v = value("a level range A-B")) c.depthLevels = *v;
        } else if (a == "--jitter-seeds") {
            if (auto v = value("a count from 0 to 100")) {
                // Zero is a valid count here, unlike for --frames.
                int n = -1;
                auto r = std::from_chars(v->data(), v->data() + v->size(), n);
                if (r.ec != std::errc() || r.ptr != v->data() + v->size() || n < 0 || n > 100)
                    c.error = "--jitter-seeds needs a count from 0 to 100, got \"" + *v + "\"";
                else
                    c.jitterSeeds = n;
            }
        } else if (a == "--write") {
            c.write = true;
        } else if (a == "--contact-sheet") {
            if (auto v = value("a folder")) c.contactSheet = *v;
        } else if (a == "--levels") {
            if (auto v = value("a level range A-B")) c.levels = *v;
        } else if (a == "--screenshot") {
            if (auto v = value("a PNG file")) c.screenshot = *v;
        } else if (a == "--clock") {
            if (auto v = value("\"YYYY-MM-DD HH:MM:SS\"")) {
                // The date is parsed only to check it, and the text itself is what gets stored.
                // Unreadable text and a readable date outside the kept range get separate
                // messages, the second one naming the range.
                const auto local = DateTimeEx::Parse(*v);
                if (!local)
                    c.error = "--clock needs a local date-time \"YYYY-MM-DD HH:MM:SS\", got \"" + *v + "\"";
                else if (!DateTimeEx::IsSafe(*local))
                    c.error = "--clock: \"" + *v + "\" is outside the dates the game can keep (" +
                              DateTimeEx::SafeRangeText() + ")";
                else
                    c.clock = *v;
            }
        } else if (a == "--quality") {
            if (auto v = value("low, medium, high or auto")) {
                // "auto" is compared on its own ahead of the names ParseQuality accepts. The word
                // is stored as typed, not as a parsed level.
                if (*v == "auto" || platform::ParseQuality(*v))
                    c.quality = *v;
                else
                    c.error = "--quality needs low, medium, high or auto, got \"" + *v + "\"";
            }
        } else if (a == "--analytics") {
            if (auto v = value("allow or deny")) {
                // "deny" stores false, which is an answer too; only an empty optional means that
                // none was given. Test for a value before reading it.
                if (*v == "allow" || *v == "deny")
                    c.analytics = *v == "allow";
                else
                    c.error = "--analytics needs allow or deny, got \"" + *v + "\"";
            }
        } else if (a == "--sdk-video") {
            if (auto v = value("normal, unavailable or fail")) {
                if (*v == "normal" || *v == "unavailable" || *v == "fail")
                    c.sdkVideo = *v;
                else
                    c.error = "--sdk-video needs normal, unavailable or fail, got \"" + *v + "\"";
            }
        } else if (a == "--save-space") {
            if (auto v = value("a number of bytes")) {
                int64_t bytes = -1;
                const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), bytes);
                // Zero is accepted and means that the save may not grow at all.
                if (ec == std::errc() && end == v->data() + v->size() && bytes >= 0)
                    c.saveSpace = bytes;
                else
                    c.error = "--save-space needs a number of bytes, got \"" + *v + "\"";
            }
        } else if (a == "--save-read-only") {
            c.saveReadOnly = true;
        } else {
            // Stray words end up here as well, such as a bare "3" that no option has taken.
            c.error = "unknown option \"" + a + "\"";
        }
        // Stopping at once keeps a later problem from overwriting the first message.
        if (!c.error.empty()) break;
    }
    // Checked after the loop so that the order of the two options does not matter, and only
    // without an earlier error so that its message survives.
    if (c.error.empty() && c.assetsDir && c.assetsArchive)
        c.error = "--assets and --assets-archive exclude each other";
    return c;
}

// Gives the option and its value as two separate items, the form Parse reads, so a path with
// spaces needs no quoting. The list is empty when neither was chosen. Parse reports an error when
// both are set, so the archive coming first decides nothing after a clean parse.
std::vector<std::string> CommandLine::AssetOptions() const {
    if (assetsArchive) return {"--assets-archive", *assetsArchive};
    if (assetsDir) return {"--assets", *assetsDir};
    return {};
}

// Returns a string literal, which the caller must not free. The defaults in the text (540x960,
// 1080x1920, 3) repeat the initialisers in CommandLine by hand, so change both together. A new
// option likewise needs its own branch in Parse as well as its entry here.
const char* CommandLine::Usage() {
    return "usage: carline [options]\n"
           "\n"
           "  --help                 show this text\n"
           "  --version              print the version\n"
           "  --headless             run without a window, GPU or sound device\n"
           "  --data-dir DIR         keep the player's data in DIR (default: XDG data folder)\n"
           "  --assets DIR           read the game's assets from DIR\n"
           "  --assets-archive FILE  read the game's assets only from the zip FILE, as a phone\n"
           "                         reads them from its package (no folder is looked at)\n"
           "  --seed N               seed the random numbers\n"
           "  --window WxH           window size in pixels (default 540x960)\n"
           "  --screen WxH           headless screen size (default 1080x1920)\n"
           "  --safe-area T,B,L,R    safe-area insets in pixels, to try notched phones\n"
           "  --frames N             run N frames, then quit\n"
           "  --screenshot FILE      write the last frame as PNG before quitting\n"
           "  --clock \"Y-M-D h:m:s\"  start the wall clock at this local time; it runs on from there\n"
           "  --sdk-video MODE       development ad videos: normal, unavailable or fail\n"
           "  --quality Q            picture quality low, medium or high, kept for later runs;\n"
           "                         auto (the default) chooses what suits the device\n"
           "  --analytics A          answer the first-start analytics question: allow or deny,\n"
           "                         kept as the player's answer (the question then stays away)\n"
           "  --save-space BYTES     let the save grow by only BYTES, as on a nearly full device\n"
           "  --save-read-only       open the save read-only, as on a device that cannot write it\n"
           "  --level N              play level N\n"
           "  --automation           with --headless: read JSON commands from standard input\n"
           "                         (see docs/automation.md)\n"
           "  --validate-content     check every map, prefab and table, then quit\n"
           "  --solve-levels A-B     find and check the guide paths of levels A to B, one JSON\n"
           "                         line per level (see docs/levels.md)\n"
           "  --write                with --solve-levels: rewrite the guide files\n"
           "  --depth-levels A-B     play the obvious answer of levels A to B in two drawing styles\n"
           "                         and their guides drawn imprecisely, one JSON line per level\n"
           "  --jitter-seeds N       with --depth-levels: imprecise plays of each guide (default 3)\n"
           "  --contact-sheet DIR    render every map with its guide paths into PNG sheets in DIR,\n"
           "                         on the screen --window and --safe-area give\n"
           "  --levels A-B           with --contact-sheet: only these levels\n"
           "  --showcase             show the engine showcase scene\n"
           "  --sample-scene         run the headless sample scene and print what happened\n";
}

}  // namespace carline
