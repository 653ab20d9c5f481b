#include <gtest/gtest.h>

#include <array>

#include "platform/render/ShadowMap.h"

using namespace platform;

namespace {

// A board-sized view under a slanted sun, with a car-sized caster on it.
struct Scene {
    glm::vec3 sun = glm::normalize(glm::vec3(0.35f, -1.f, 0.45f));
    std::array<glm::vec3, 8> view;
    Bounds ground{{-12.f, -0.1f, -20.f}, {12.f, 0.f, 20.f}};
    Bounds car{{-1.f, 0.f, -2.f}, {1.f, 1.5f, 2.f}};

    Scene() {
        for (int i = 0; i < 8; ++i)
            view[size_t(i)] = {(i & 1) ? 15.f : -15.f, (i & 4) ? -1.f : 30.f, (i & 2) ? 25.f : -25.f};
    }
    glm::mat4 Fit(const glm::vec3& groundShift, const glm::vec3& carShift, int size = 1024) const {
        const Bounds g{ground.min + groundShift, ground.max + groundShift};
        const Bounds c{car.min + carShift, car.max + carShift};
        Bounds receivers = g;
        receivers.Add(c);
        Bounds casters = c;
        return ShadowMap::Fit(sun, view, receivers, casters, size);
    }
};

}  // namespace

// The light's view must not change while things move by less than a texel
// (or the map is redrawn every frame and its edges crawl), must change for
// real movement, and must always keep the shadowed region inside the map.
TEST(ShadowFit, StaysPutForSubTexelMotionAndStillCoversTheBoard) {
    const Scene scene;
    const glm::mat4 rest = scene.Fit({}, {});

    struct Case {
        glm::vec3 groundShift, carShift;
        bool same;
    };
    const Case cases[] = {
        {{}, {0.001f, 0.001f, -0.001f}, true},  // an idling car shivers
        {{}, {-0.002f, 0.002f, 0.002f}, true},
        {{0.003f, 0.f, 0.f}, {}, true},              // the ground bounds wobble a hair
        {{3.f, 0.f, 0.f}, {}, false},                // the board itself moves
        {{0.f, 0.f, 0.f}, {0.f, 12.f, 0.f}, false},  // a thrown car leaves the depth range
    };
    for (const Case& c : cases) {
        const glm::mat4 m = scene.Fit(c.groundShift, c.carShift);
        EXPECT_EQ(m == rest, c.same) << c.groundShift.x << " " << c.carShift.x << "," << c.carShift.y;
        // Everything that receives a shadow lies inside the light's box.
        Bounds g{scene.ground.min + c.groundShift, scene.ground.max + c.groundShift};
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner{(i & 1) ? g.max.x : g.min.x, (i & 2) ? g.max.y : g.min.y,
                                   (i & 4) ? g.max.z : g.min.z};
            const glm::vec4 p = m * glm::vec4(corner, 1.f);
            EXPECT_LE(std::abs(p.x), 1.f);
            EXPECT_LE(std::abs(p.y), 1.f);
            EXPECT_LE(std::abs(p.z), 1.f);
        }
    }
}
