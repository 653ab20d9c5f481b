/*
 * Checks the easing functions against a table of known values, then checks rules that hold for the
 * whole enum: ends at 0 and 1, clamped input, and names that parse back to the same value. The
 * last test reads an ease through the JSON layer and shows that an unknown name is reported while
 * the old value stays.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using namespace platform;

namespace {

// One curve with its expected values at t = 0.25, 0.5 and 0.75. InQuad, for instance, is t
// squared: 0.0625, 0.25 and 0.5625.
struct EaseCase {
    Ease ease;
    float quarter, half, threeQuarters;
};

// Reference values of the standard formulas.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::InQuart, 0.00390625f, 0.0625f, 0.31640625f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::OutBack, 0.817410f, 1.087698f, 1.064137f},
    {Ease::OutCirc, 0.661438f, 0.866025f, 0.968246f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::OutSine, 0.382683f, 0.707107f, 0.923880f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutSine, 0.146447f, 0.5f, 0.853553f},
};

}  // namespace

TEST(Ease, MatchesTheStandardCurvesAtQuarterPoints) {
    for (const auto& c : kCases) {
        // Puts the curve's name in a failure message, which would otherwise show bare numbers.
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 0.75f), c.threeQuarters, 1e-5f);
    }
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
    // Walks the enum by number, which relies on its values running without gaps from 0 to
    // InOutBounce. A curve placed after InOutBounce would not be visited.
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
        const Ease e = Ease(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-5f);
        EXPECT_NEAR(Evaluate(e, 1.f), 1.f, 1e-5f);
        // Exact equality is right here: input outside 0..1 is clamped first, so both calls
        // evaluate the same t.
        EXPECT_EQ(Evaluate(e, -0.5f), Evaluate(e, 0.f));
        EXPECT_EQ(Evaluate(e, 7.f), Evaluate(e, 1.f));
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    }
    // Names are case-sensitive: "OutBack" parses and "outback" gives no value.
    EXPECT_EQ(ParseEase("outback"), std::nullopt);
}

// The top lies near t = 0.58, between the quarter points of the table, so the curve is sampled in
// steps of 1/1000 to find it.
TEST(Ease, OutBackOvershootsByAboutTenPercent) {
    float peak = 0.f;
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, Evaluate(Ease::OutBack, i / 1000.f));
    EXPECT_NEAR(peak, 1.0998f, 1e-3f);
}

TEST(Ease, ReadsFromJsonByNameAndReportsUnknownNames) {
    struct Row {
        Ease ease = Ease::Linear;
    };
    Row row;
    JsonErrors errors;
    JsonReadContext ok(errors, "Json/Anim");
    ReadJsonValue(Json("OutBack"), row.ease, ok);
    EXPECT_EQ(row.ease, Ease::OutBack);
    EXPECT_TRUE(errors.Empty());

    // Shares the error list with the first context, so the count of 1 below also shows that the
    // good read added nothing.
    JsonReadContext bad(errors, "Json/Anim", "ease");
    ReadJsonValue(Json("Springy"), row.ease, bad);
    // A failed read leaves the field at OutBack; it does not fall back to Linear.
    EXPECT_EQ(row.ease, Ease::OutBack);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_NE(errors.Text().find("Json/Anim"), std::string::npos);
    EXPECT_NE(errors.Text().find("Springy"), std::string::npos);
}
