#include <cstdlib>
#include <optional>

#include <SDL.h>
#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "platform/core/Image.h"
#include "platform/render/Gl.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace carline::test {
namespace {

// The names the driver itself holds in the current context, whatever our
// bookkeeping says: a name the game forgot to free still shows here.
int DriverObjects() {
    int live = 0;
    for (GLuint name = 1; name < 20000; ++name)
        live += int(glIsBuffer(name)) + int(glIsVertexArray(name)) + int(glIsTexture(name)) +
                int(glIsFramebuffer(name)) + int(glIsRenderbuffer(name)) + int(glIsProgram(name));
    return live;
}

size_t DifferentPixels(const platform::Image& a, const platform::Image& b) {
    if (a.width != b.width || a.height != b.height) return a.rgba.size() / 4;
    size_t differ = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        differ += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return differ;
}

// A level in a real window (SDL's offscreen driver: no display needed)
// whose GL context is thrown away and made again mid-level.
class ContextLossTest : public AutomationTest {
  public:
    void SetUp() override {
        mVideo.emplace("SDL_VIDEODRIVER", "offscreen");
        AutomationTest::SetUp();
    }
    void TearDown() override {
        AutomationTest::TearDown();
        mVideo.reset();
    }

  protected:
    bool Headless() const override { return false; }
    std::vector<std::string> ExtraOptions() const override { return {"--window", "270x480"}; }

    platform::Window& GetWindow() { return *host->GetEngine().GetSystem<platform::Window>(); }
    platform::Image Capture() {
        auto image = host->GetEngine().GetSystem<platform::RenderSystem>()->CaptureFrame();
        EXPECT_TRUE(image.has_value());
        return image.value_or(platform::Image{});
    }

  private:
    std::optional<ScopedEnv> mVideo;
};

TEST_F(ContextLossTest, TheLevelLooksTheSameInTheNewContextAndNothingLeaks) {
    Ok({{"cmd", "level"}, {"n", 2}});
    // A line on the road and a car driving it, caught halfway.
    const platform::Json drawn =
        Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0.0, -20.0}, {0.0, -14.0}, {0.0, -8.0}}}});
    ASSERT_GT(drawn["points"].get<int>(), 2) << drawn;
    Ok({{"cmd", "step"}, {"frames", 10}});
    ASSERT_EQ(CarOf(State(), "red")["state"], "ecs_run");
    const platform::Image before = Capture();
    ASSERT_GT(before.width, 0);
    const int liveBefore = GetWindow().Context()->LiveObjects();
    ASSERT_GT(liveBefore, 0);

    platform::Json reply = Ok({{"cmd", "lose_context"}});
    EXPECT_EQ(reply["lost_objects"], liveBefore);
    EXPECT_EQ(reply["losses"], 1);
    EXPECT_EQ(GetWindow().Context()->LiveObjects(), 0);

    // The same state drawn with everything made again from its source.
    const platform::Image after = Capture();
    EXPECT_EQ(DifferentPixels(before, after), 0u);
    auto context = GetWindow().Context();
    const int liveAfter = context->LiveObjects();
    EXPECT_GT(liveAfter, 0);
    EXPECT_LE(liveAfter, liveBefore);
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_EQ(DriverObjects(), liveAfter) << "names the bookkeeping does not know of";

    // A second loss makes exactly as many again: nothing piles up.
    Ok({{"cmd", "lose_context"}});
    const platform::Image again = Capture();
    EXPECT_EQ(DifferentPixels(before, again), 0u);
    EXPECT_EQ(GetWindow().Context()->LiveObjects(), liveAfter);
    ASSERT_TRUE(GetWindow().Context()->MakeCurrent());
    EXPECT_EQ(DriverObjects(), liveAfter);

    // The level plays on in the new context.
    Ok({{"cmd", "step"}, {"frames", 20}});
    EXPECT_EQ(DifferentPixels(before, Capture()) < size_t(before.width * before.height), true);
    EXPECT_EQ(State()["level"], 2);
}

// A phone's way: after a pause the system has already made a new context
// current and reports a device reset; the game adopts it.
TEST_F(ContextLossTest, ADeviceResetAdoptsTheSystemsNewContext) {
    Ok({{"cmd", "level"}, {"n", 2}});
    Ok({{"cmd", "step"}, {"frames", 5}});
    const platform::Image before = Capture();
    void* old = GetWindow().Context()->Native();
    SDL_GLContext replacement = SDL_GL_CreateContext(GetWindow().Handle());
    ASSERT_NE(replacement, nullptr) << SDL_GetError();
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    Ok({{"cmd", "step"}, {"frames", 1}});
    // The system's old context is the system's to delete, not the game's.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(old));
    EXPECT_EQ(GetWindow().ContextLosses(), 1);
    EXPECT_EQ(GetWindow().Context()->Native(), replacement);
    const platform::Image after = Capture();
    EXPECT_LT(DifferentPixels(before, after), size_t(before.width * before.height / 20))
        << "one frame later the level looks nearly the same";
    ASSERT_TRUE(GetWindow().Context()->MakeCurrent());
    EXPECT_EQ(DriverObjects(), GetWindow().Context()->LiveObjects());
}

}  // namespace
}  // namespace carline::test
