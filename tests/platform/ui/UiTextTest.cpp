/*
 * Exercises text layout, best-fit sizing and rendered pixels. The parameterised suite builds its
 * own FontLibrary, once from the packaged font bytes and once from null, and runs the same loose
 * checks on both. The best-fit test takes the library from a UiTestScene and calls the Text
 * component directly, without running a frame. Checks that need the real font are skipped when the
 * library reports that it has none.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "UiTestScene.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"

namespace platform::test {
namespace {

// Undoes a wrap at spaces by putting one space between lines: {"the quick", "brown"} gives "the
// quick brown", and no lines give an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? " " : "") + lines[i];
    return out;
}

// The game font as a desktop build packages it.
AssetBytes GameFont() {
    // The error text is dropped; callers ask HasFont() instead and skip the test when it says no.
    std::string error;
    return AssetReader::OpenFolder(AssetReader::FindFolder())->Read(AssetReader::kFontFile, error);
}

// The same checks run with the real font and with the approximate fallback
// used when no font can be opened.
class TextMeasureTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        fonts = std::make_unique<FontLibrary>(log, GetParam() ? GameFont() : nullptr);
        // A skip in SetUp also keeps the test body from running.
        if (GetParam() && !fonts->HasFont()) GTEST_SKIP() << "no font available";
        // For the fallback run this proves that no font was picked up, so the approximation is
        // what gets measured.
        EXPECT_EQ(fonts->HasFont(), GetParam());
    }
    // Declared before the library that is built with it, so it is destroyed after it.
    Log log;
    std::unique_ptr<FontLibrary> fonts;
};

TEST_P(TextMeasureTest, MeasuresAndWrapsWithinTheWidth) {
    const TextBlock one = fonts->Layout("12345", 40.f, false, 0.f);
    ASSERT_EQ(one.lines.size(), 1u);
    // Loose bounds that both fonts can meet: five digits at size 40 must take between 40 and 200,
    // so 8 to 40 each on average.
    EXPECT_GT(one.size.x, 40.f);
    EXPECT_LT(one.size.x, 5 * 40.f);
    // Width grows with the font size, give or take a tenth: if size 40 gives 100, size 80 must
    // give 190 to 210.
    EXPECT_NEAR(fonts->Layout("12345", 80.f, false, 0.f).size.x, 2.f * one.size.x, 0.1f * one.size.x);
    EXPECT_GT(one.size.y, 40.f * 0.9f);

    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    const TextBlock wrapped = fonts->Layout(sentence, 40.f, false, 300.f);
    EXPECT_GT(wrapped.lines.size(), 2u);
    for (float w : wrapped.widths)
        EXPECT_LE(w, 300.f);
    EXPECT_EQ(Join(wrapped.lines), sentence) << "breaks happen at spaces and drop them";
    EXPECT_NEAR(wrapped.size.y, wrapped.lineHeight * float(wrapped.lines.size()), 1e-3f);

    const TextBlock explicitLines = fonts->Layout("LV.\n12", 40.f, false, 0.f);
    // A newline breaks the line even with a width limit of 0, and is itself dropped.
    EXPECT_EQ(explicitLines.lines, (std::vector<std::string>{"LV.", "12"}));

    // A word longer than the line, and text without spaces, break between characters.
    const TextBlock longWord = fonts->Layout("Supercalifragilistic", 40.f, false, 150.f);
    EXPECT_GT(longWord.lines.size(), 1u);
    for (float w : longWord.widths)
        EXPECT_LE(w, 150.f);
    // Joined without a separator, so a lost, repeated or added character would show.
    EXPECT_EQ(std::accumulate(longWord.lines.begin(), longWord.lines.end(), std::string()),
              "Supercalifragilistic");
    const TextBlock cjk = fonts->Layout("当前存在地图，地图创建失败", 40.f, false, 200.f);
    EXPECT_GT(cjk.lines.size(), 1u);
    EXPECT_EQ(std::accumulate(cjk.lines.begin(), cjk.lines.end(), std::string()),
              "当前存在地图，地图创建失败");

    // Broken UTF-8 neither crashes nor loops.
    const TextBlock broken = fonts->Layout(std::string("ab\xE4\xB8", 4), 40.f, false, 30.f);
    // The explicit length of 4 ends the text two bytes into a three-byte character.
    EXPECT_FALSE(broken.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextMeasureTest, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "GameFont" : "Fallback"; });

TEST(UiText, BestFitShrinksUntilTheTextFits) {
    UiTestScene s;
    GameObject& g = s.Node("Label", nullptr, glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {200, 60});
    Text& text = g.AddComponent<Text>();
    text.text = "Collect 1200 coins";
    text.fontSize = 60.f;
    text.wrap = false;
    FontLibrary& fonts = s.ui->Fonts();
    EXPECT_EQ(text.FittedSize(fonts, {200.f, 60.f}), 60.f) << "best fit is off";
    text.bestFit = true;
    text.minFontSize = 8.f;
    const float fitted = text.FittedSize(fonts, {200.f, 60.f});
    EXPECT_LT(fitted, 60.f);
    EXPECT_LE(fonts.Layout(text.text, fitted, false, 0.f).size.x, 200.5f);
    // One unit more must overflow, which pins the result to within one unit of the limit.
    EXPECT_GT(fonts.Layout(text.text, fitted + 1.f, false, 0.f).size.x, 200.f)
        << "the largest size that fits";
    text.minFontSize = 40.f;
    // The minimum wins over fitting, so the text may then be wider than the box.
    EXPECT_EQ(text.FittedSize(fonts, {200.f, 60.f}), 40.f) << "never below the minimum";

    const glm::vec2 preferred = text.PreferredSize();
    EXPECT_GT(preferred.x, 200.f);

    // Judged as drawn: at every screen scale the fitted text fits the box's pixels.
    text.minFontSize = 8.f;
    for (const float scale : {0.5f, 0.6667f, 1.f, 1.1111f}) {
        SCOPED_TRACE(scale);
        const float size = text.FittedSize(fonts, {200.f, 60.f}, scale);
        // The box scales with the text: at 0.5 it is 100 pixels wide, with half a pixel of slack
        // for rounding.
        EXPECT_LE(fonts.Layout(text.text, size * scale, false, 0.f).size.x, 200.f * scale + 0.5f);
        EXPECT_EQ(text.LayoutIn(fonts, {200.f, 60.f}, scale).lines.size(), 1u);
    }
}

TEST(UiText, RenderedBlocksCarryGlyphAndOutlineCoverage) {
    Log log;
    FontLibrary fonts(log, GameFont());
    if (!fonts.HasFont()) GTEST_SKIP() << "no font available";
    const TextBlock block = fonts.Layout("×2 +5% 3/4 1:30", 32.f, false, 0.f);
    auto plain = fonts.Render(block, 32.f, false, 1, 0.f);
    auto outlined = fonts.Render(block, 32.f, false, 1, 3.f);
    ASSERT_TRUE(plain && outlined);
    // Compares the pointers, so an equal but newly rendered image would fail.
    EXPECT_EQ(fonts.Render(block, 32.f, false, 1, 0.f), plain) << "cached";
    // An outline of 3 adds 3 pixels on the left and 3 on the right.
    EXPECT_EQ(outlined->width, plain->width + 6);
    size_t glyph = 0, ring = 0, ringOnly = 0;
    // Four bytes a pixel: the first channel holds glyph coverage and the second outline coverage.
    // ringOnly counts pixels that the outline covers and no glyph touches.
    for (size_t i = 0; i < outlined->rgba.size(); i += 4) {
        glyph += outlined->rgba[i] > 128;
        ring += outlined->rgba[i + 1] > 128;
        ringOnly += outlined->rgba[i + 1] > 128 && outlined->rgba[i] == 0;
    }
    EXPECT_GT(glyph, 100u);
    EXPECT_GT(ring, glyph) << "the outline surrounds the glyphs";
    EXPECT_GT(ringOnly, 50u);
}

}  // namespace
}  // namespace platform::test
