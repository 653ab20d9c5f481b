/*
 * Generates square sprite images in code, white in colour with the shape held in alpha. Make maps
 * each pixel centre into a -1 to 1 square and asks Alpha for its coverage, which draws on the
 * smoothing and noise helpers. No state is kept, so equal arguments give equal pixels.
 */
#include "platform/render/SpriteImages.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Needs e0 and e1 to differ, since their difference is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// Cheap value noise with a fixed lattice, so the puff looks the same on every run.
float Lattice(int x, int y) {
    // Unsigned arithmetic wraps, so negative lattice coordinates hash without signed overflow. The
    // low 16 bits are then scaled to 0 to 1.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffff) / 65535.f;
}

float Noise(float x, float y) {
    // Floor matters below zero: x = -0.25 gives cell -1 and fraction 0.75, while a bare cast would
    // give cell 0 and a negative fraction.
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const float fx = x - float(xi), fy = y - float(yi);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Lattice(xi, yi), b = Lattice(xi + 1, yi), c = Lattice(xi, yi + 1),
                d = Lattice(xi + 1, yi + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// The px argument is one pixel's width in shape units and sets the edge softness. At size 64 it is
// 0.03125, so the disc fades between radius 0.86875 and 0.93125.
float Alpha(SpriteShape shape, float x, float y, float px) {
    const float r = std::sqrt(x * x + y * y);
    switch (shape) {
        case SpriteShape::Soft: {
            const float t = std::clamp(1.f - r, 0.f, 1.f);
            // The extra factor t thins the outer glow: at r = 0.5 the smooth curve gives 0.5 and
            // the result is 0.25.
            return t * t * (3.f - 2.f * t) * t;
        }
        case SpriteShape::Disc:
            return 1.f - Smooth(0.9f - px, 0.9f + px, r);
        case SpriteShape::Square: {
            const float m = std::max(std::abs(x), std::abs(y));
            return 1.f - Smooth(0.85f - px, 0.85f + px, m);
        }
        case SpriteShape::Star: {
            // Two thin crossed spikes plus a small bright core.
            const float spikes = std::max(std::exp(-std::abs(x) * 14.f) * (1.f - std::abs(y)),
                                          std::exp(-std::abs(y) * 14.f) * (1.f - std::abs(x)));
            const float core = std::exp(-r * r * 18.f);
            return std::clamp(std::max(spikes, core), 0.f, 1.f);
        }
        case SpriteShape::Ring:
            return 1.f - Smooth(0.08f, 0.08f + 2 * px, std::abs(r - 0.75f));
        case SpriteShape::Puff: {
            // The weights sum to 1, so n stays within 0 to 1 and the puff's radius varies between
            // 0.75 and 1.
            const float n =
                0.6f * Noise(x * 3.f + 7.f, y * 3.f + 3.f) + 0.4f * Noise(x * 6.f + 1.f, y * 6.f + 9.f);
            const float t = std::clamp(1.f - r / (0.75f + 0.25f * n), 0.f, 1.f);
            return t * t * (3.f - 2.f * t) * (0.7f + 0.3f * n);
        }
    }
    return 0.f;
}

}  // namespace

std::shared_ptr<Image> SpriteImages::Make(SpriteShape shape, int size) {
    auto img = std::make_shared<Image>();
    // Zero, negative and tiny sizes are raised to 4, so the image can be larger than requested.
    size = std::max(size, 4);
    img->width = img->height = size;
    img->rgba.resize(size_t(size) * size_t(size) * 4);
    const float px = 2.f / float(size);
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            // Sampling at pixel centres keeps the shape symmetric: size 4 gives -0.75, -0.25, 0.25
            // and 0.75.
            const float x = (float(i) + 0.5f) / float(size) * 2.f - 1.f;
            const float y = (float(j) + 0.5f) / float(size) * 2.f - 1.f;
            const float a = Alpha(shape, x, y, px);
            uint8_t* p = &img->rgba[(size_t(j) * size_t(size) + size_t(i)) * 4];
            // Transparent pixels are white too, so texture filtering does not pull dark colour
            // into the edges.
            p[0] = p[1] = p[2] = 255;
            // Adding 0.5 rounds to nearest, so an alpha of 0.5 is stored as 128.
            p[3] = uint8_t(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
        }
    return img;
}

// Matching is exact and case-sensitive; any other name, including an empty one, gives nullopt.
std::optional<SpriteShape> SpriteImages::FromName(std::string_view name) {
    if (name == "soft") return SpriteShape::Soft;
    if (name == "disc") return SpriteShape::Disc;
    if (name == "square") return SpriteShape::Square;
    if (name == "star") return SpriteShape::Star;
    if (name == "ring") return SpriteShape::Ring;
    if (name == "puff") return SpriteShape::Puff;
    return std::nullopt;
}

}  // namespace platform
