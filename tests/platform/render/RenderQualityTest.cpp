/*
 * Pins down the quality levels as plain data, with no graphics context: names must read back
 * exactly, and each level's profile must cost less than the one above it where the tests compare
 * them strictly. A level is applied onto existing settings, so the tests also watch that an
 * unrelated setting survives. Hand-filled device reports then drive the choice of a default level
 * and of a sample count.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderQuality.h"

using namespace platform;

namespace {

TEST(RenderQuality, NamesReadBackAndNothingElseIsTaken) {
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        EXPECT_EQ(ParseQuality(QualityName(q)), q);
    // Matching is exact: a capital, a trailing blank or a trailing newline is enough to be
    // refused.
    for (const char* text : {"", "Low", "ultra", "high ", "medium\n"})
        EXPECT_FALSE(ParseQuality(text)) << '"' << text << '"';
}

TEST(RenderQuality, LevelsCostLessGoingDown) {
    const QualityProfile low = ProfileOf(RenderQuality::Low), medium = ProfileOf(RenderQuality::Medium),
                         high = ProfileOf(RenderQuality::High);
    EXPECT_EQ(low.msaaSamples, 0);
    EXPECT_EQ(medium.msaaSamples, 2);
    EXPECT_EQ(high.msaaSamples, 4);
    EXPECT_LT(low.shadowMapSize, high.shadowMapSize);
    // Medium may share High's map size; the strict step is between Low and High.
    EXPECT_LE(medium.shadowMapSize, high.shadowMapSize);
    EXPECT_TRUE(high.softShadows);
    EXPECT_LT(low.particleDensity, medium.particleDensity);
    EXPECT_LT(medium.particleDensity, high.particleDensity);
    EXPECT_EQ(high.particleDensity, 1.f);

    RenderSettings settings;
    // A marker value set beforehand, so an overwrite would show.
    settings.restingFrameRate = 7.0;
    ApplyQuality(RenderQuality::Low, settings);
    EXPECT_EQ(settings.shadowMapSize, low.shadowMapSize);
    EXPECT_FALSE(settings.softShadows);
    EXPECT_EQ(settings.particleDensity, low.particleDensity);
    EXPECT_EQ(settings.restingFrameRate, 7.0) << "only the picture's own switches change";
}

TEST(RenderQuality, DefaultFollowsWhatTheDeviceReports) {
    // The software renderers, known by name, get Low whatever samples they offer; an empty report
    // gets Medium.
    const struct {
        GraphicsCaps caps;
        RenderQuality expected;
    } cases[] = {
        {{"llvmpipe (LLVM 15.0.6, 256 bits)", 4, {4}, 1080, 1920}, RenderQuality::Low},
        {{"softpipe", 4, {4}, 540, 960}, RenderQuality::Low},
        {{"Google SwiftShader", 4, {4}, 1080, 1920}, RenderQuality::Low},
        {{"Mali-G78", 16, {2, 4, 8, 16}, 1080, 2400}, RenderQuality::High},
        {{"Adreno (TM) 506", 2, {2}, 720, 1280}, RenderQuality::Medium},
        {{"Mali-G710", 16, {4, 8}, 1440, 3200}, RenderQuality::Medium},
        {{"", 0, {}, 0, 0}, RenderQuality::Medium},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultQuality(c.caps), c.expected) << '"' << c.caps.renderer << '"';
}

TEST(RenderQuality, SamplesNeverExceedWhatWasAskedOrOffered) {
    // Counts may come unsorted: 3 wanted from {8, 4, 2} gives 2. With no list, maxSamples is the
    // limit.
    const struct {
        std::vector<int> counts;
        int maxSamples, wanted, expected;
    } cases[] = {
        {{4}, 4, 2, 0},  // a 4x-only driver would round 2x up: none instead
        {{4}, 4, 4, 4},    {{2, 4, 8}, 8, 4, 4}, {{8, 4, 2}, 8, 3, 2}, {{2, 4}, 4, 16, 4},
        {{2, 4}, 4, 1, 0}, {{2, 4}, 4, 0, 0},    {{}, 4, 8, 4},        {{}, 0, 4, 0},
    };
    for (const auto& c : cases) {
        GraphicsCaps caps;
        caps.sampleCounts = c.counts;
        caps.maxSamples = c.maxSamples;
        EXPECT_EQ(SupportedSamples(caps, c.wanted), c.expected) << "wanted " << c.wanted;
    }
}

}  // namespace
