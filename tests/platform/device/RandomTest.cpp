/*
 * Checks the random source's integer and float ranges, its unit-interval value and its seeding.
 * Integer ranges leave out the upper bound, while float ranges include both ends and take them in
 * either order. The seeds are fixed, so the statistical checks repeat the same draws instead of
 * failing by chance now and then.
 */
#include "platform/device/Random.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace platform {
namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

TEST(RandomTest, IntRangeStaysInsideAndReachesEveryValue) {
    const struct {
        int min, max;
    } cases[] = {{0, 1},
                 {50, 200},
                 {-5, 5},
                 {-3, -1},
                 {kIntMax - 2, kIntMax},
                 {kIntMin, kIntMin + 3},
                 {kIntMin, kIntMax}};
    Random random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("[{}, {})", c.min, c.max));
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Widened before subtracting, because {kIntMin, kIntMax} spans 4294967295 values, more
        // than int can hold. In the 150-value range, 5000 draws miss a given value with odds of
        // about 3e-15, so demanding every value is fair.
        const int64_t span = int64_t(c.max) - c.min;
        if (span <= 200) {
            EXPECT_EQ(int64_t(seen.size()), span);
        } else {
            EXPECT_GT(seen.size(), 4900u);  // wide ranges: no collapse onto few values
        }
    }
}

TEST(RandomTest, EmptyIntRangeGivesTheMinimum) {
    Random random(1);
    // An empty or reversed int range yields its first argument. The bounds are not swapped as they
    // are for floats.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
    EXPECT_EQ(random.Range(kIntMax, kIntMin), kIntMax);
}

TEST(RandomTest, IntRangeIsUniform) {
    Random random(99);
    std::vector<int> counts(10);
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[size_t(random.Range(0, 10))];
    // Each count expects 20000 with a standard deviation of sqrt(200000 * 0.1 * 0.9), about 134.
    // The tolerance of 2000 is some 15 deviations, so only a real bias trips it.
    for (int c : counts)
        EXPECT_NEAR(c, kDraws / 10, kDraws / 100);
}

TEST(RandomTest, FloatRangeIsInclusiveAndOrderFree) {
    // In the last case hi - lo overflows to infinity in float, which the isfinite check would
    // expose in the result.
    const struct {
        float a, b;
    } cases[] = {{0.f, 1.f},     {-2.5f, 2.5f},
                 {3.f, 3.f},     {5.f, 1.f},
                 {1e-8f, 2e-8f}, {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}};
    Random random(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("[{}, {}]", c.a, c.b));
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        // Each starts at the opposite end, so the first draw replaces both.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 20000; ++i) {
            const float v = random.Range(c.a, c.b);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // The draws cover the range rather than bunching at one end.
        EXPECT_LE(double(seenLo), double(lo) + (double(hi) - lo) * 0.01);
        // The width is taken in double, where even the full float range stays finite.
        EXPECT_GE(double(seenHi), double(hi) - (double(hi) - lo) * 0.01);
    }
}

TEST(RandomTest, Value01CanReachBothEnds) {
    Random random(11);
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 100000; ++i) {
        const float v = random.Value01();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About ten of the 100000 draws should fall in each outer ten-thousandth of the interval.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.f - 1e-4f);
}

// A mixed sequence of calls, as a game would make them.
std::vector<double> Draws(Random& random) {
    std::vector<double> out;
    // Integer and float draws alternate, so anything carried over from one kind to the other has
    // to be reproducible too.
    for (int i = 0; i < 50; ++i) {
        out.push_back(random.Range(50, 200));
        out.push_back(random.Range(-1.f, 1.f));
        out.push_back(random.Value01());
    }
    return out;
}

TEST(RandomTest, SeedDeterminesTheWholeSequence) {
    Random a(12345), b(12345), other(12346);
    const auto first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(other));
    // The generator has already moved past these draws, so equality below shows that its state was
    // really reset.
    a.Seed(12345);
    EXPECT_EQ(Draws(a), first) << "reseeding must restart the sequence";
    EXPECT_NE(Draws(a), first) << "the sequence must move on after the restart";
}

}  // namespace
}  // namespace platform
