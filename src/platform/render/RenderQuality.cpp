/*
 * Turns a quality level into concrete renderer settings and picks a starting level from what the
 * graphics device reports. ProfileOf holds the numbers of each level, and ApplyQuality copies them
 * into the settings, except for the sample count, which a caller has to take from the profile
 * itself. The name functions convert a level to text and back.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {

namespace {

// Indexed by the enum's value, so the order must match RenderQuality; ParseQuality also turns an
// index back into a level.
constexpr std::array<const char*, 3> kNames = {"low", "medium", "high"};

// Beyond about a 1440p phone a full-quality frame fills too many pixels.
constexpr long kLargeScreenPixels = 1600L * 2800L;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

const char* QualityName(RenderQuality quality) {
    return kNames[size_t(quality)];
}

// The match is exact and case-sensitive, so "High" gives nullopt.
std::optional<RenderQuality> ParseQuality(std::string_view text) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (text == kNames[i]) return RenderQuality(i);
    return std::nullopt;
}

QualityProfile ProfileOf(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low:
            return {0, true, 512, false, 0.5f};
        case RenderQuality::Medium:
            return {2, true, 1024, false, 0.75f};
        case RenderQuality::High:
            break;
    }
    return {4, true, 1024, true, 1.f};
}

void ApplyQuality(RenderQuality quality, RenderSettings& settings) {
    const QualityProfile p = ProfileOf(quality);
    settings.shadows = p.shadows;
    settings.shadowMapSize = p.shadowMapSize;
    settings.softShadows = p.softShadows;
    settings.particleDensity = p.particleDensity;
}

int SupportedSamples(const GraphicsCaps& caps, int wanted) {
    if (wanted <= 1) return 0;
    // Without a driver list only the maximum limits the request: 4 wanted with a maximum of 2
    // gives 2.
    if (caps.sampleCounts.empty()) return std::min(wanted, std::max(caps.maxSamples, 0));
    int best = 0;
    for (int n : caps.sampleCounts)
        if (n > 1 && n <= wanted) best = std::max(best, n);
    return best;
}

bool IsSoftwareRenderer(std::string_view renderer) {
    const std::string r = Lower(renderer);
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

RenderQuality DefaultQuality(const GraphicsCaps& caps) {
    if (IsSoftwareRenderer(caps.renderer)) return RenderQuality::Low;
    if (caps.maxSamples < 4) return RenderQuality::Medium;
    // A 1440 by 3200 screen has 4,608,000 pixels, above the limit of 4,480,000, so it gets medium.
    if (long(caps.screenWidth) * long(caps.screenHeight) > kLargeScreenPixels) return RenderQuality::Medium;
    return RenderQuality::High;
}

}  // namespace platform
