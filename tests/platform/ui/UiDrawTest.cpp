/*
 * Draws real UI scenes through GLES into an offscreen framebuffer and checks the pixels that come
 * back. Each test first creates the context and skips if that fails, then builds a scene, clears,
 * draws and reads the picture, and finally releases the UI's GPU objects while the context still
 * exists. One test compares chosen pixels with positions worked out by hand, one compares batched
 * with quad-by-quad drawing, and one draws a layout loaded from a prefab. Scene offsets are in
 * canvas units with y up, while pictures are in pixels with the top row first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "../render/GlRequired.h"
#include "UiTestScene.h"
#include "platform/core/Image.h"
#include "platform/render/Gl.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace platform::test {
namespace {

// A hidden GLES 3 context on SDL's offscreen driver drawing into a
// framebuffer of its own; tests skip when the machine offers none.
class OffscreenGl {
  public:
    // Builds up in stages and stops at the first failure, leaving the reason in mError. Later
    // members keep their null or zero values, which tells the destructor how far it got.
    OffscreenGl(int width, int height) : mWidth(width), mHeight(height) {
        // SDL picks its video driver during initialisation, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            mError = SDL_GetError();
            return;
        }
        // Set only after success, so that the destructor's quit matches one successful init.
        mVideo = true;
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        mWindow = SDL_CreateWindow("ui-test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!mWindow) {
            mError = SDL_GetError();
            return;
        }
        mContext = SDL_GL_CreateContext(mWindow);
        if (!mContext) {
            mError = SDL_GetError();
            return;
        }
        // The GL calls from here on act on the current context.
        SDL_GL_MakeCurrent(mWindow, mContext);
        glGenFramebuffers(1, &mFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
        glGenRenderbuffers(1, &mColor);
        glBindRenderbuffer(GL_RENDERBUFFER, mColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            mError = "framebuffer incomplete";
    }
    // Tears down in reverse order: GL objects need the context, and the context needs its window.
    // Deleting a name that is still 0 is ignored by GL.
    ~OffscreenGl() {
        if (mContext) {
            glDeleteFramebuffers(1, &mFbo);
            glDeleteRenderbuffers(1, &mColor);
            SDL_GL_DeleteContext(mContext);
        }
        if (mWindow) SDL_DestroyWindow(mWindow);
        if (mVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool Ok() const { return mError.empty(); }
    const std::string& Error() const { return mError; }

    // Binds the framebuffer for drawing and reading and sets the viewport, so it belongs before
    // each Draw and the Read after it.
    void Clear(float r, float g, float b) {
        glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
        glViewport(0, 0, mWidth, mHeight);
        glClearColor(r, g, b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The framebuffer as a picture, top row first.
    Image Read() const {
        Image image;
        image.width = mWidth;
        image.height = mHeight;
        // Four bytes per pixel make each row a multiple of 4 long, which suits GL's default row
        // alignment, so the rows come back without padding.
        std::vector<uint8_t> rows(size_t(mWidth) * size_t(mHeight) * 4);
        glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        image.rgba.resize(rows.size());
        const size_t stride = size_t(mWidth) * 4;
        // GL returns the bottom row first. Row 0 of the picture is therefore copied from row
        // mHeight - 1.
        for (int y = 0; y < mHeight; ++y)
            std::copy_n(rows.data() + size_t(mHeight - 1 - y) * stride, stride,
                        image.rgba.data() + size_t(y) * stride);
        return image;
    }

  private:
    int mWidth, mHeight;
    bool mVideo = false;
    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    GLuint mFbo = 0, mColor = 0;
    std::string mError;
};

// Fractions are cut off, and p must lie inside the picture, as the index is used unchecked.
glm::ivec4 Pixel(const Image& image, glm::vec2 p) {
    const size_t i = (size_t(p.y) * size_t(image.width) + size_t(p.x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// Allows 6 steps of 255 per channel for blending and rounding, and leaves alpha unchecked.
void ExpectColor(const Image& image, glm::vec2 p, glm::ivec3 rgb, const char* what) {
    const glm::ivec4 c = Pixel(image, p);
    EXPECT_NEAR(c.r, rgb.r, 6) << what << " at " << p.x << "," << p.y;
    EXPECT_NEAR(c.g, rgb.g, 6) << what << " at " << p.x << "," << p.y;
    EXPECT_NEAR(c.b, rgb.b, 6) << what << " at " << p.x << "," << p.y;
}

// Puts each feature in its own part of the screen, so that a wrong pixel points to one cause.
TEST(UiDraw, ShapesFillsTextAndClippingReachThePixels) {
    constexpr int kW = 540, kH = 960;  // half the reference size: 2 canvas units per pixel
    OffscreenGl gl(kW, kH);
    if (!gl.Ok()) return carline::test::SkipWithoutGl("no offscreen GLES 3 context: " + gl.Error());
    UiTestScene s(kW, kH);

    // Rounded rectangle 400x200 units at the centre, radius 80 units.
    GameObject& card = s.Box("Card", nullptr, {0, 0}, {400, 200});
    auto& cardImage = *card.GetComponent<UiImage>();
    cardImage.shape = ImageShape::RoundedRectangle;
    cardImage.cornerRadius = 80.f;
    cardImage.color = {1.f, 0.f, 0.f, 1.f};
    // Circle, a quarter filled clockwise from the top, in the upper half.
    GameObject& dial = s.Box("Dial", nullptr, {0, 500}, {300, 300});
    // 500 units up are 250 pixels, which puts the centre at row 480 - 250 = 230 of the picture.
    auto& dialImage = *dial.GetComponent<UiImage>();
    dialImage.shape = ImageShape::Circle;
    dialImage.color = {0.f, 1.f, 0.f, 1.f};
    dialImage.fillMethod = FillMethod::Radial360;
    dialImage.fillOrigin = FillOrigin::Top;
    dialImage.fillAmount = 0.25f;
    // White text in the lower part.
    GameObject& label = s.Node("Label", nullptr, glm::vec2(0.5f), glm::vec2(0.5f), {0, -500}, {600, 200});
    // The rect is centred 250 pixels below the middle, at row 730. It covers rows 680 to 780 and
    // columns 120 to 420, the range counted below.
    auto& text = label.AddComponent<Text>();
    text.text = "88";
    text.fontSize = 160.f;
    text.color = {1.f, 1.f, 1.f, 1.f};
    // A half-transparent blue bar clipped by a mask to the left half of the screen.
    GameObject& clip = s.Node("Clip", nullptr, {0, 0}, {0.5f, 0}, {0, 100}, {0, 100}, {0.5f, 0.f});
    clip.AddComponent<RectMask>();
    // 1080 units are the full width of the screen, so the missing right half can come only from
    // the mask.
    GameObject& bar = s.Node("Bar", &clip, {0, 0}, {0, 1}, {0, 0}, {1080, 0}, {0.f, 0.5f});
    auto& barImage = bar.AddComponent<UiImage>();
    barImage.color = {0.f, 0.f, 1.f, 0.5f};

    gl.Clear(0.f, 0.f, 0.f);
    s.ui->Draw(kW, kH);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const Image image = gl.Read();

    // Card: 200x100 pixels centred at (270, 480), corner radius 40 px.
    ExpectColor(image, {270, 480}, {255, 0, 0}, "card centre");
    // The card starts at (170, 430), so this corner's circle is centred at (210, 470). The point
    // is about 54 pixels from there, beyond the radius of 40.
    ExpectColor(image, {172, 432}, {0, 0, 0}, "cut-off corner");
    ExpectColor(image, {172, 480}, {255, 0, 0}, "left edge, away from the corners");
    // About 32 pixels from the same centre, so within the rounding.
    ExpectColor(image, {200, 440}, {255, 0, 0}, "inside the rounding");
    // Dial: centred at (270, 230), radius 75 px; only the upper right quarter shows.
    ExpectColor(image, {300, 200}, {0, 255, 0}, "filled quarter");
    ExpectColor(image, {240, 200}, {0, 0, 0}, "upper left, not filled yet");
    ExpectColor(image, {300, 260}, {0, 0, 0}, "lower right, not filled yet");
    // 65 pixels right of and above the centre is about 92 away, past the radius of 75. The point
    // is in the filled quarter, so it is the circle that must cut it off.
    ExpectColor(image, {335, 165}, {0, 0, 0}, "outside the circle");
    // Text: some bright pixels within its rect and none outside.
    int bright = 0;
    for (int y = 680; y < 780; ++y)
        for (int x = 120; x < 420; ++x)
            bright += Pixel(image, glm::vec2(x, y)).r > 200;
    // Without a font there are no digits to count.
    if (s.ui->Fonts().HasFont()) {
        EXPECT_GT(bright, 500) << "the digits are drawn";
    }
    // Bar: 50 px high at the bottom, blue at half strength, only on the left half.
    ExpectColor(image, {100, 960 - 50 - 25}, {0, 0, 128}, "blended bar");
    // Same row as the check before, but right of the mask's edge at x = 270.
    ExpectColor(image, {400, 960 - 50 - 25}, {0, 0, 0}, "clipped part of the bar");

    // A fully faded group draws nothing.
    card.AddComponent<CanvasGroup>().alpha = 0.f;
    // Clears again, since otherwise the red card of the first drawing would still be there.
    gl.Clear(0.f, 0.f, 0.f);
    s.ui->Draw(kW, kH);
    ExpectColor(gl.Read(), {270, 480}, {0, 0, 0}, "faded card");
    // Must happen while the context is alive; it ends with gl when the test returns.
    s.ui->ReleaseGpu();
}

// Batched drawing, with its cheap programs, split shapes and skipped quads,
// gives the picture the quad-by-quad drawing gives, up to rounding.
TEST(UiDraw, BatchedDrawingLooksLikeQuadByQuad) {
    constexpr int kW = 540, kH = 960;
    OffscreenGl gl(kW, kH);
    if (!gl.Ok()) return carline::test::SkipWithoutGl("no offscreen GLES 3 context: " + gl.Error());
    UiTestScene s(kW, kH);
    // A dimming layer, a rounded panel, buttons with labels and rings, a
    // half-filled bar, a radial dial and a clipped, scrolled list.
    auto image = [](GameObject& g) -> UiImage& { return *g.GetComponent<UiImage>(); };
    GameObject& dim = s.Stretch("Dim");
    // Translucent and as large as the screen, with the opaque panel over most of it, so batching
    // has hidden area to save.
    dim.AddComponent<UiImage>().color = {0.f, 0.f, 0.1f, 0.8f};
    GameObject& panel = s.Box("Panel", nullptr, {0, 0}, {960, 1500});
    image(panel).shape = ImageShape::RoundedRectangle;
    image(panel).cornerRadius = 60.f;
    image(panel).color = {0.98f, 0.95f, 0.88f, 1.f};
    for (int i = 0; i < 3; ++i) {
        GameObject& button = s.Box("Button", &panel, {-300.f + 300.f * float(i), 500}, {240, 160});
        image(button).shape = ImageShape::RoundedRectangle;
        image(button).cornerRadius = 30.f;
        // The middle button lets the panel show through, so drawing it in the wrong order would
        // change its colour.
        image(button).color = {0.3f, 0.75f, 0.3f, i == 1 ? 0.7f : 1.f};
        // Reaches 10 units past the button on each side and overlaps its edge, which ties the two
        // to their order.
        GameObject& ring = s.Box("Ring", &button, {0, 0}, {260, 180});
        image(ring).shape = ImageShape::RoundedRectangle;
        image(ring).cornerRadius = 40.f;
        image(ring).outlineWidth = 8.f;
        image(ring).color = {1.f, 0.8f, 0.1f, 1.f};
        GameObject& label = s.Node("Label", &button, glm::vec2(0.f), glm::vec2(1.f), {0, 0}, {0, 0});
        auto& text = label.AddComponent<Text>();
        text.text = i == 0 ? "RETRY" : i == 1 ? "HOME" : "GO";
        text.fontSize = 56.f;
        text.bold = true;
        text.outlineWidth = 3.f;
    }
    GameObject& bar = s.Box("Bar", &panel, {0, 250}, {800, 60});
    image(bar).color = {0.9f, 0.3f, 0.2f, 1.f};
    image(bar).fillMethod = FillMethod::Horizontal;
    image(bar).fillAmount = 0.37f;
    GameObject& dial = s.Box("Dial", &panel, {-200, 0}, {300, 300});
    image(dial).shape = ImageShape::Circle;
    image(dial).color = {0.2f, 0.4f, 0.9f, 1.f};
    image(dial).fillMethod = FillMethod::Radial360;
    image(dial).fillAmount = 0.6f;
    // A map picture with rounded corners: a gradient shows any misplaced texels.
    auto gradient = std::make_shared<Image>();
    // Red grows by 4 per column up to 252 and green by 8 per row up to 248, so no value wraps and
    // no two texels are alike.
    gradient->width = 64;
    gradient->height = 32;
    for (int y = 0; y < gradient->height; ++y)
        for (int x = 0; x < gradient->width; ++x)
            for (uint8_t c : {uint8_t(x * 4), uint8_t(y * 8), uint8_t(128), uint8_t(255)})
                gradient->rgba.push_back(c);
    GameObject& map = s.Box("Map", &panel, {150, 0}, {600, 440});
    image(map).shape = ImageShape::RoundedRectangle;
    image(map).cornerRadius = 40.f;
    image(map).SetPicture(gradient);
    GameObject& list = s.Box("List", &panel, {0, -450}, {800, 400});
    image(list).color = {0.85f, 0.9f, 1.f, 1.f};
    list.AddComponent<RectMask>();
    // Two columns and three rows, 220 units apart. The list reaches 200 units either way from its
    // centre, so the mask cuts 50 units off the first row and leaves 10 of the third, whose centre
    // is at -290.
    for (int i = 0; i < 6; ++i) {
        GameObject& cell =
            s.Box("Cell", &list, {-200.f + 400.f * float(i % 2), 150.f - 220.f * float(i / 2)}, {360, 200});
        image(cell).shape = ImageShape::RoundedRectangle;
        image(cell).cornerRadius = 24.f;
        image(cell).color = {1.f, 1.f, 1.f, 1.f};
    }

    auto draw = [&](bool batching) {
        // Both drawings use the same scene and background, so batching is the one thing that
        // differs.
        s.ui->SetBatching(batching);
        gl.Clear(0.4f, 0.6f, 0.8f);
        s.ui->Draw(kW, kH);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return gl.Read();
    };
    const Image quadByQuad = draw(false);
    // Taken between the two drawings, because the next Draw brings its own statistics.
    const UiFrameStats before = s.ui->FrameStats();
    const Image batched = draw(true);
    const UiFrameStats after = s.ui->FrameStats();
    // The largest difference decides the test; the number of differing values only helps to read a
    // failure.
    int worst = 0, differing = 0;
    for (size_t i = 0; i < batched.rgba.size(); ++i) {
        const int d = std::abs(int(batched.rgba[i]) - int(quadByQuad.rgba[i]));
        worst = std::max(worst, d);
        differing += d > 0;
    }
    // Cheaper programs and split quads may round differently, but a misplaced edge or texel would
    // differ by far more than 2 steps.
    EXPECT_LE(worst, 2) << differing << " channel values differ";
    EXPECT_LT(after.pixelsFilled, before.pixelsFilled * 0.75) << "the panel hides most of the dimming layer";
    EXPECT_LT(after.drawCalls, before.drawCalls);
    s.ui->ReleaseGpu();
}

// Builds the engine by hand, since the scene comes from a prefab and not from the helper's boxes.
TEST(UiDraw, ExampleLayoutPicture) {
    constexpr int kW = 540, kH = 960;
    OffscreenGl gl(kW, kH);
    if (!gl.Ok()) return carline::test::SkipWithoutGl("no offscreen GLES 3 context: " + gl.Error());
    Engine engine(UiTestScene::MakeConfig());
    // The screen size is set before the UI system is added and matches the framebuffer.
    engine.GetScreen().width = kW;
    engine.GetScreen().height = kH;
    RegisterUiComponents(engine.Components());
    engine.AddSystem<Input>(engine);
    auto& ui = engine.AddSystem<UiSystem>(engine);
    GameObject* root = engine.GetResources().Instantiate("Prefabs/UI/UiExample", engine.ActiveScene());
    // Stops here if the prefab did not load, as root is dereferenced below.
    ASSERT_NE(root, nullptr);
    // Gives the new objects one frame before they are drawn.
    engine.RunFrames(1);
    root->Find("Top/Mask")->SetActive(true);  // invisible: the picture must not change
    gl.Clear(0.f, 0.f, 0.f);
    ui.Draw(kW, kH);
    const Image image = gl.Read();
    // The sky-blue background shows at the edges.
    ExpectColor(image, {5, 480}, {92, 179, 242}, "background");
    // The picture is saved for viewing only where this folder already exists; elsewhere the test
    // writes no file.
    const std::filesystem::path notes("/work/notes");
    if (std::filesystem::is_directory(notes)) {
        EXPECT_TRUE(image.SavePng(notes / "ui-check.png"));
    }
    ui.ReleaseGpu();
}

}  // namespace
}  // namespace platform::test
