#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderSettings.h"

namespace platform {

// How much of the machine the picture may use. Low suits software
// renderers and weak phone GPUs (no multisampling, a small hard-edged
// shadow map, half the particles), high is the full picture.
enum class RenderQuality { Low, Medium, High };

// What the device says about its graphics once a context exists.
struct GraphicsCaps {
    std::string renderer;           // GL_RENDERER
    int maxSamples = 0;             // GL_MAX_SAMPLES
    std::vector<int> sampleCounts;  // multisample counts of colour buffers, as the driver lists them
    int screenWidth = 0;            // drawable pixels
    int screenHeight = 0;
};

// The settings one quality level stands for.
struct QualityProfile {
    int msaaSamples = 0;  // of the window; only takes effect when it is made
    bool shadows = true;
    int shadowMapSize = 1024;
    bool softShadows = true;
    float particleDensity = 1.f;
};

const char* QualityName(RenderQuality quality);
// "low", "medium" or "high"; nullopt for anything else.
std::optional<RenderQuality> ParseQuality(std::string_view text);
QualityProfile ProfileOf(RenderQuality quality);
// Puts the quality's shadow and particle choices into `settings`.
void ApplyQuality(RenderQuality quality, RenderSettings& settings);

// The level a device gets until the player picks one: software renderers
// get low, a GPU without 4x multisampling or a very large screen medium,
// everything else high.
RenderQuality DefaultQuality(const GraphicsCaps& caps);
// The most samples up to `wanted` the device offers (0: none). A driver
// that would round 2x up to 4x gets none, so a cheaper level stays cheaper.
int SupportedSamples(const GraphicsCaps& caps, int wanted);
// Whether `renderer` names a renderer that draws on the CPU.
bool IsSoftwareRenderer(std::string_view renderer);

}  // namespace platform
