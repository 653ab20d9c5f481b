/*
 * Checks the text helpers and the key chest rule against tables of inputs and expected results.
 */
#include <gtest/gtest.h>

#include "gameplay/support/GameGlobal.h"
#include "gameplay/support/GameHelper.h"

namespace carline::test {

// Digits past the first decimal are cut, not rounded, and a zero decimal is dropped: 99.99 gives
// "99.9" and 56.04 gives "56".
TEST(LevelTextTest, LengthTextTable) {
    const struct {
        float length;
        const char* text;
    } cases[] = {
        {37.82514f, "37.8"}, {7.25f, "7.2"},   {5.f, "5"},     {1234.5f, "1234"}, {123.456f, "123"},
        {119.5f, "119"},     {123.45f, "123"}, {0.f, "0"},     {0.05f, "0"},      {12345.f, "1234"},
        {99.99f, "99.9"},    {1e-5f, "0"},     {56.04f, "56"}, {2.5e7f, "2500"},  {10.f, "10"},
        {100.f, "100"},      {0.3f, "0.3"},
    };
    for (auto& c : cases)
        EXPECT_EQ(GameHelper::GetLengthText(c.length), c.text) << c.length;
}

// Seven significant digits are kept, so a third ends after seven threes, and small or large values
// are written out in full.
TEST(LevelTextTest, GeneralFormatHasSevenDigitsAndNoExponent) {
    EXPECT_EQ(GameHelper::FormatGeneral(37.82514f), "37.82514");
    EXPECT_EQ(GameHelper::FormatGeneral(1.f / 3.f), "0.3333333");
    EXPECT_EQ(GameHelper::FormatGeneral(1e-5f), "0.00001");
    EXPECT_EQ(GameHelper::FormatGeneral(25000000.f), "25000000");
}

// 3725.9 splits into 1 * 3600 + 2 * 60 + 5, with the fraction dropped. Hours do not wrap: 360000 /
// 3600 gives 100.
TEST(LevelTextTest, TimeTextTruncatesEachPart) {
    EXPECT_EQ(GameHelper::GetFormatTimeFromFloat(3725.9f), "01:02:05");
    EXPECT_EQ(GameHelper::GetFormatTimeFromFloat(0.f), "00:00:00");
    EXPECT_EQ(GameHelper::GetFormatTimeFromFloat(59.99f), "00:00:59");
    EXPECT_EQ(GameHelper::GetFormatTimeFromFloat(360000.f), "100:00:00");
}

// The two counts are added: 1 + 1 stays shut, 1 + 2 opens.
TEST(LevelTextTest, KeyChestOpensFromThreeKeys) {
    const struct {
        int have, get;
        bool opens;
    } cases[] = {{0, 0, false}, {2, 0, false}, {1, 1, false}, {1, 2, true}, {0, 3, true}, {3, 0, true}};
    for (auto& c : cases)
        EXPECT_EQ(GameGlobal::DoesVictoryEjectKeyChest(c.have, c.get), c.opens) << c.have << "+" << c.get;
}

}  // namespace carline::test
