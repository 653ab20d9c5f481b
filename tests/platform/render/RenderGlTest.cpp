/*
 * Draws small scenes through a real GL context and judges the pixels that come back: lighting,
 * shadows, blending, lines, particles, overlays and render textures. Scenes are built with
 * AddShape and AddCamera or AddTopDown, drawn with CaptureFrame, RenderToTexture or Screenshot,
 * and sampled with At, which finds the pixel where a world point landed. Stats holds the figures
 * of the latest frame, so it is read straight after a capture. The final test runs without a
 * window and expects drawing calls to report failure.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "GlTestFixture.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"

using namespace platform;
using platform::test::GlTest;

namespace {

// Returns the renderer so that the caller can move the object, change its layer or edit its
// material. Lit is the default; tests that need the given colour back nearly unchanged pass Unlit.
MeshRenderer& AddShape(Scene& scene, const char* mesh, const glm::vec3& pos, const glm::vec3& scale,
                       const glm::vec4& color, Shading shading = Shading::Lit) {
    GameObject& go = scene.CreateObject(mesh);
    go.GetTransform().SetPosition(pos);
    go.GetTransform().SetLocalScale(scale);
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetMeshName(mesh);
    r.SetMaterial(Material::Make(color, shading));
    return r;
}

Camera& AddCamera(Scene& scene, const glm::vec3& pos, const glm::vec3& euler, const glm::vec4& background) {
    GameObject& go = scene.CreateObject("Camera");
    go.GetTransform().SetPosition(pos);
    go.GetTransform().SetEulerAngles(euler);
    auto& c = go.AddComponent<Camera>();
    c.backgroundColor = background;
    return c;
}

// A camera looking straight down, +x right and +z up on the picture.
Camera& AddTopDown(Scene& scene, float size, const glm::vec4& background) {
    Camera& c = AddCamera(scene, {0.f, 20.f, 0.f}, {90.f, 0.f, 0.f}, background);
    c.projection = Projection::Orthographic;
    // Measured from the centre to the top edge: a view of size 2 still shows a point at z = 1.9.
    c.orthographicSize = size;
    return c;
}

// The camera must still have the target size the image was drawn at, because the projection
// depends on it. Screen y grows downwards like the image's rows, and fractions are cut to whole
// pixels, so sample points should lie well inside the area under test.
glm::ivec4 At(const Image& img, const Camera& cam, const glm::vec3& world) {
    const glm::vec3 p = cam.WorldToScreenPoint(world);
    return GlTest::Pixel(img, int(p.x), int(p.y));
}

int Brightness(const glm::ivec4& p) {
    return p.r + p.g + p.b;
}

TEST_F(GlTest, LitRedBoxAgainstBlueIntoARenderTexture) {
    Scene& scene = engine->ActiveScene();
    Camera& cam = AddCamera(scene, {0.f, 0.f, -5.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 1.f});
    AddShape(scene, "box", {0.f, 0.f, 0.f}, glm::vec3(2.f), {0.9f, 0.1f, 0.1f, 1.f});
    // Markers for the picture's orientation: green above, yellow to the right.
    AddShape(scene, "box", {0.f, 1.7f, 0.f}, glm::vec3(0.4f), {0.f, 1.f, 0.f, 1.f}, Shading::Unlit);
    AddShape(scene, "box", {1.7f, 0.f, 0.f}, glm::vec3(0.4f), {1.f, 1.f, 0.f, 1.f}, Shading::Unlit);

    auto rt = std::make_shared<RenderTexture>(160, 120);
    cam.targetTexture = rt;  // so the camera's math uses the texture's size
    ASSERT_TRUE(cam.RenderToTexture(*rt));
    auto img = rt->ReadPixels();
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 160);
    ASSERT_EQ(img->height, 120);

    const glm::ivec4 centre = Pixel(*img, 80, 60);
    // Shading scales the box's 0.9 red, so only loose bounds are set here; the blue limit also
    // proves the background is hidden.
    EXPECT_GT(centre.r, 140);
    EXPECT_LT(centre.g, 90);
    EXPECT_LT(centre.b, 90);
    const glm::ivec4 corner = Pixel(*img, 2, 2);
    EXPECT_LE(corner.r, 2);
    EXPECT_LE(corner.g, 2);
    EXPECT_GE(corner.b, 253);
    EXPECT_EQ(corner.a, 255);

    const glm::ivec4 up = At(*img, cam, {0.f, 1.7f, 0.f});
    const glm::ivec4 right = At(*img, cam, {1.7f, 0.f, 0.f});
    EXPECT_GT(up.g, 200);
    EXPECT_LT(up.r, 60);
    EXPECT_LT(cam.WorldToScreenPoint({0.f, 1.7f, 0.f}).y, 60.f) << "up is the top rows";
    EXPECT_GT(right.r, 200);
    EXPECT_GT(right.g, 200);
    EXPECT_GT(cam.WorldToScreenPoint({1.7f, 0.f, 0.f}).x, 80.f) << "+x is on the right";

    const auto file = OutputDir() / "red-box.png";
    ASSERT_TRUE(RenderSystem::Screenshot(*rt, file));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto decoded = Image::Decode(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 160);
    EXPECT_EQ(Pixel(*decoded, 80, 60), centre);
}

TEST_F(GlTest, RenderTextureShownByAMaterialElsewhere) {
    Scene& scene = engine->ActiveScene();
    // The picture: a red box on blue, rendered once by a disabled camera.
    Camera& shot = AddCamera(scene, {0.f, 100.f, -5.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 1.f});
    // Bit 5 alone lets this camera see only layer 5, where the box is put. The main camera below
    // takes only bit 0, so the box can reach the final frame only by way of the texture.
    shot.cullingMask = 1u << 5;
    MeshRenderer& box =
        AddShape(scene, "box", {0.f, 100.f, 0.f}, glm::vec3(3.f), {1.f, 0.f, 0.f, 1.f}, Shading::Unlit);
    box.GetGameObject().SetLayer(5);
    shot.SetEnabled(false);
    auto rt = std::make_shared<RenderTexture>(64, 64);
    // Has to come before CaptureFrame, since the disabled camera won't draw the texture by itself.
    ASSERT_TRUE(shot.RenderToTexture(*rt));

    Camera& main = AddTopDown(scene, 2.f, {0.f, 0.f, 0.f, 1.f});
    main.cullingMask = 1u << 0;
    MeshRenderer& picture =
        AddShape(scene, "plane", {0.f, 0.f, 0.f}, glm::vec3(4.f), glm::vec4(1.f), Shading::Unlit);
    picture.GetMaterial()->renderTexture = rt;
    auto frame = render->CaptureFrame();
    ASSERT_TRUE(frame);
    const glm::ivec4 p = At(*frame, main, {0.f, 0.f, 0.f});
    EXPECT_GT(p.r, 200);
    EXPECT_LT(p.b, 50);
    const glm::ivec4 edge = At(*frame, main, {0.f, 0.f, 1.9f});
    EXPECT_GT(edge.b, 200) << "the picture's blue background";
}

TEST_F(GlTest, LineOnACoplanarRoadDoesNotFight) {
    Scene& scene = engine->ActiveScene();
    Camera& cam = AddTopDown(scene, 3.f, {0.f, 0.f, 0.f, 1.f});
    cam.projection = Projection::Perspective;
    // From 20 units up, 20 degrees show about 20 x tan(10°) = 3.5 units above and below the
    // centre, close to the size-3 view it replaces.
    cam.fieldOfView = 20.f;
    AddShape(scene, "plane", {0.f, 0.f, 0.f}, glm::vec3(40.f), {1.f, 1.f, 1.f, 1.f}, Shading::Unlit);
    auto& line = scene.CreateObject("Line").AddComponent<LineRenderer>();
    // Without lift the ribbon lies at exactly the plane's height, so nothing in the geometry
    // decides which of the two is in front.
    line.SetLift(0.f);
    line.SetWidth(0.6f, 0.6f);
    line.SetColor({1.f, 0.f, 1.f, 1.f});
    const std::vector<glm::vec3> pts = {{-3.f, 0.f, -1.f}, {0.f, 0.f, 0.f}, {2.f, 0.f, 1.5f}};
    line.SetPositions(pts);
    auto frame = render->CaptureFrame();
    ASSERT_TRUE(frame);
    for (const glm::vec3& p : {glm::vec3(-1.5f, 0.f, -0.5f), glm::vec3(0.f), glm::vec3(1.f, 0.f, 0.75f)}) {
        const glm::ivec4 px = At(*frame, cam, p);
        EXPECT_GT(px.r, 240);
        // Green tells the two apart: the road is white and the line has none, so any road showing
        // through would raise it.
        EXPECT_LT(px.g, 15);
        EXPECT_GT(px.b, 240);
    }
    EXPECT_GT(At(*frame, cam, {0.f, 0.f, 2.f}).g, 240) << "the road beside the line";
}

TEST_F(GlTest, ShadowFallsAwayFromTheLight) {
    Scene& scene = engine->ActiveScene();
    Camera& cam = AddTopDown(scene, 4.f, {0.f, 0.f, 0.f, 1.f});
    GameObject& sun = scene.CreateObject("Sun");
    // The light travels towards +x and down at 45 degrees. A unit box centred at height 1 spans
    // heights 0.5 to 1.5 and x -0.5 to 0.5, so its shadow covers x from -0.5 + 0.5 = 0 to 0.5 +
    // 1.5 = 2.
    sun.GetTransform().SetRotation(math::LookRotation(glm::normalize(glm::vec3(1.f, -1.f, 0.f))));
    auto& light = sun.AddComponent<Light>();
    light.shadowStrength = 1.f;
    AddShape(scene, "plane", {0.f, 0.f, 0.f}, glm::vec3(30.f), glm::vec4(0.8f, 0.8f, 0.8f, 1.f));
    AddShape(scene, "box", {0.f, 1.f, 0.f}, glm::vec3(1.f), {0.2f, 0.4f, 0.9f, 1.f});

    auto lit = render->CaptureFrame();
    ASSERT_TRUE(lit);
    // 1.5 is inside the shadow yet clear of the box as seen from above; -1.5 mirrors it on the lit
    // side.
    const glm::vec3 shaded(1.5f, 0.f, 0.f), open(-1.5f, 0.f, 0.f);
    EXPECT_LT(Brightness(At(*lit, cam, shaded)), Brightness(At(*lit, cam, open)) * 0.8)
        << "the box shades the ground on the far side from the light";
    EXPECT_NEAR(Brightness(At(*lit, cam, {-1.5f, 0.f, 2.5f})), Brightness(At(*lit, cam, open)), 6);
    // With shadows off the same two points must match, which shows that the difference came from
    // the shadow and not from the ground's shading.
    render->Settings().shadows = false;
    auto flat = render->CaptureFrame();
    ASSERT_TRUE(flat);
    EXPECT_NEAR(Brightness(At(*flat, cam, shaded)), Brightness(At(*flat, cam, open)), 6);
}

TEST_F(GlTest, ShadowMapIsRedrawnOnlyWhenACasterChanges) {
    Scene& scene = engine->ActiveScene();
    Camera& cam = AddTopDown(scene, 4.f, {0.f, 0.f, 0.f, 1.f});
    GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetRotation(math::LookRotation(glm::normalize(glm::vec3(1.f, -1.f, 0.f))));
    sun.AddComponent<Light>().shadowStrength = 1.f;
    AddShape(scene, "plane", {0.f, 0.f, 0.f}, glm::vec3(30.f), glm::vec4(0.8f, 0.8f, 0.8f, 1.f));
    MeshRenderer& box = AddShape(scene, "box", {0.f, 1.f, -2.f}, glm::vec3(1.f), {0.2f, 0.4f, 0.9f, 1.f});
    // EXPECT is used because gtest's ASSERT macros can't return from a function that yields a
    // value; a failed capture gives an empty image instead.
    auto frame = [&] {
        auto img = render->CaptureFrame();
        EXPECT_TRUE(img);
        return img ? *img : Image{};
    };
    // Shaded ground beside a box's position, against open ground.
    auto shaded = [&](const Image& img, float z) {
        // The light has no z component, so a shadow stays at its box's z. Comparing with open
        // ground at the same z, and asking for at least a fifth less brightness, avoids relying on
        // absolute colours.
        return Brightness(At(img, cam, {1.5f, 0.f, z})) < Brightness(At(img, cam, {-1.5f, 0.f, z})) * 0.8;
    };

    const Image first = frame();
    EXPECT_EQ(render->Stats().shadowPasses, 1);
    EXPECT_TRUE(shaded(first, -2.f));
    const Image still = frame();
    EXPECT_EQ(render->Stats().shadowPasses, 0) << "nothing moved: the map is used again";
    EXPECT_TRUE(shaded(still, -2.f));
    EXPECT_EQ(Pixel(still, 200, 300), Pixel(first, 200, 300));

    box.GetTransform().SetPosition({0.f, 1.f, 2.f});
    const Image moved = frame();
    EXPECT_EQ(render->Stats().shadowPasses, 1);
    EXPECT_TRUE(shaded(moved, 2.f)) << "the shadow follows the box";
    EXPECT_FALSE(shaded(moved, -2.f)) << "and leaves its old place";

    AddShape(scene, "box", {0.f, 1.f, -2.f}, glm::vec3(1.f), {0.9f, 0.4f, 0.2f, 1.f});
    EXPECT_TRUE(shaded(frame(), -2.f)) << "a new caster throws its shadow at once";
    EXPECT_EQ(render->Stats().shadowPasses, 1);

    // A smaller map (a lower quality) is drawn anew, and hard edges still shade.
    render->Settings().shadowMapSize = 512;
    render->Settings().softShadows = false;
    const Image hard = frame();
    EXPECT_EQ(render->Stats().shadowPasses, 1);
    EXPECT_TRUE(shaded(hard, 2.f));
    EXPECT_TRUE(shaded(hard, -2.f));

    // After a long rest, a box that moves again takes its shadow along and
    // leaves nothing behind, while the box that stays keeps its own.
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_EQ(render->Stats().shadowPasses, 0);
    for (float z : {0.f, 1.f}) {
        box.GetTransform().SetPosition({0.f, 1.f, z});
        const Image img = frame();
        EXPECT_EQ(render->Stats().shadowPasses, 1);
        EXPECT_TRUE(shaded(img, z)) << z;
        EXPECT_TRUE(shaded(img, -2.f)) << "the baked box still shades";
        EXPECT_FALSE(shaded(img, 2.f)) << "the moving box's first place is clear";
        // In the first round z = 0 is where the box stands, so its old place can only be checked
        // in the second, when it spans z from 0.5 to 1.5.
        if (z > 0.5f) {
            EXPECT_FALSE(shaded(img, 0.f)) << "and so is its last one";
        }
    }
}

// An idling car shivers by far less than a map texel; that must not redraw
// the map, while a real move, or the same shiver piling up in one direction,
// must.
TEST_F(GlTest, ShadowMapIgnoresSubTexelShiverButFollowsRealMoves) {
    Scene& scene = engine->ActiveScene();
    AddTopDown(scene, 4.f, {0.f, 0.f, 0.f, 1.f});
    GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetRotation(math::LookRotation(glm::normalize(glm::vec3(1.f, -1.f, 0.f))));
    sun.AddComponent<Light>().shadowStrength = 1.f;
    AddShape(scene, "plane", {0.f, 0.f, 0.f}, glm::vec3(30.f), glm::vec4(0.8f, 0.8f, 0.8f, 1.f));
    MeshRenderer& box = AddShape(scene, "box", {0.f, 1.f, 0.f}, glm::vec3(1.f), {0.2f, 0.4f, 0.9f, 1.f});
    Transform& t = box.GetTransform();
    auto passes = [&] {
        EXPECT_TRUE(render->CaptureFrame());
        return render->Stats().shadowPasses;
    };
    EXPECT_EQ(passes(), 1);

    int shiverPasses = 0;
    for (int i = 0; i < 12; ++i) {
        // Alternates between -0.001 and +0.001, and the turn below between -0.05 and +0.05
        // degrees, so the pose never strays further than that from the one first drawn.
        const float s = (i % 2 ? 1.f : -1.f) * 0.001f;
        t.SetPosition({s, 1.f + s, -s});
        t.SetRotation(glm::angleAxis(glm::radians(0.05f * s * 1000.f), glm::vec3(0.f, 1.f, 0.f)));
        shiverPasses += passes();
    }
    EXPECT_EQ(shiverPasses, 0) << "a shiver of a millimetre and a twentieth of a degree";

    t.SetPosition({0.f, 1.f, 0.f});
    t.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // The count is ignored: this frame only puts the box back to its starting pose before the
    // larger moves.
    passes();
    t.SetPosition({0.05f, 1.f, 0.f});
    EXPECT_EQ(passes(), 1) << "a move of a few texels";
    t.SetRotation(glm::angleAxis(glm::radians(3.f), glm::vec3(0.f, 1.f, 0.f)));
    EXPECT_EQ(passes(), 1) << "a visible turn";

    // Each step is below the tolerance, but they add up against the pose
    // the map was drawn with.
    int driftPasses = 0;
    // Forty steps of 0.001 add up to 0.04. Comparing each frame with the previous one would give
    // no redraw, and having no tolerance would give 40; the bounds of 1 and 20 rule out both.
    for (int i = 1; i <= 40; ++i) {
        t.SetPosition({0.05f + 0.001f * float(i), 1.f, 0.f});
        driftPasses += passes();
    }
    EXPECT_GE(driftPasses, 1);
    EXPECT_LE(driftPasses, 20);
}

TEST_F(GlTest, BlendedSurfacesDrawBackToFront) {
    Scene& scene = engine->ActiveScene();
    Camera& cam = AddTopDown(scene, 2.f, {0.f, 0.f, 0.f, 1.f});
    // Added nearest first; the renderer must still draw the far one first.
    MeshRenderer& nearQuad =
        AddShape(scene, "plane", {0.f, 2.f, 0.f}, glm::vec3(3.f), {0.f, 0.f, 1.f, 0.6f}, Shading::Unlit);
    MeshRenderer& farQuad =
        AddShape(scene, "plane", {0.f, 1.f, 0.f}, glm::vec3(3.f), {1.f, 0.f, 0.f, 0.6f}, Shading::Unlit);
    nearQuad.GetMaterial()->blend = BlendMode::Alpha;
    farQuad.GetMaterial()->blend = BlendMode::Alpha;
    auto frame = render->CaptureFrame();
    ASSERT_TRUE(frame);
    const glm::ivec4 p = At(*frame, cam, {0.f, 0.f, 0.f});
    // Far red at 0.6 over black, then near blue at 0.6: b = 0.6, r = 0.24.
    EXPECT_NEAR(p.b, 153, 4);
    EXPECT_NEAR(p.r, 61, 4);
}

TEST_F(GlTest, ParticlesDrawAsSoftSprites) {
    Scene& scene = engine->ActiveScene();
    Camera& cam = AddCamera(scene, {0.f, 0.f, -6.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 1.f});
    auto& ps = scene.CreateObject("Sparks").AddComponent<ParticleSystem>();
    ps.Stop(false, true);
    ps.main.startSpeed = 0.f;
    ps.main.startSize = 2.f;
    ps.main.startColor = ColorRange(glm::vec4(1.f, 0.6f, 0.1f, 1.f));
    ps.shape.type = ParticleShape::Point;
    ps.emission.rateOverTime = 0.f;
    ps.emission.bursts = {{0.f, 1.f}};
    ps.Play();
    engine->RunFrames(1);
    ASSERT_EQ(ps.ParticleCount(), 1u);
    auto frame = render->CaptureFrame();
    ASSERT_TRUE(frame);
    const glm::ivec4 centre = At(*frame, cam, {0.f, 0.f, 0.f});
    // With size 2 the sprite reaches 1 unit from its centre, so 0.8 is near the rim.
    const glm::ivec4 rim = At(*frame, cam, {0.8f, 0.f, 0.f});
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.r, rim.r + 60) << "the sprite fades towards its edge";
    EXPECT_EQ(Brightness(At(*frame, cam, {1.2f, 1.2f, 0.f})), 0) << "round: the quad's corner is empty";
    EXPECT_GE(render->Stats().particles, 1);
}

TEST_F(GlTest, ScreenshotHasTheSceneAndTheOverlaysOnTop) {
    Scene& scene = engine->ActiveScene();
    AddCamera(scene, {0.f, 0.f, -5.f}, {0.f, 0.f, 0.f}, {0.f, 0.5f, 0.f, 1.f});
    glm::ivec2 overlaySize(0);
    int calls = 0;
    // calls and overlaySize are captured by reference, so the overlay must not run once this test
    // has returned.
    const int id = render->AddOverlay(10, [&](Engine&, int w, int h) {
        ++calls;
        overlaySize = {w, h};
        // glClear obeys the scissor box, so only a 20 x 20 patch turns red. Switching the test off
        // again keeps it from clipping whatever is drawn next.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, h - 20, 20, 20);  // the top-left corner, in GL's bottom-up pixels
        glClearColor(1.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    const auto file = OutputDir() / "window.png";
    std::filesystem::remove(file);
    ASSERT_TRUE(render->Screenshot(file));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(overlaySize, glm::ivec2(engine->GetScreen().width, engine->GetScreen().height));
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto img = Image::Decode(bytes, nullptr);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, engine->GetScreen().width);
    EXPECT_EQ(img->height, engine->GetScreen().height);
    EXPECT_EQ(Pixel(*img, 5, 5), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(*img, img->width / 2, img->height / 2), glm::ivec4(0, 128, 0, 255));

    // A requested shot is taken from the next presented frame.
    const auto next = OutputDir() / "next-frame.png";
    std::filesystem::remove(next);
    render->RequestScreenshot(next);
    // RequestScreenshot only notes the path; the file appears during this tick.
    engine->Tick();
    EXPECT_TRUE(std::filesystem::exists(next));
    EXPECT_EQ(calls, 3) << "once for the picture, once for the window";
    render->RemoveOverlay(id);
    engine->Tick();
    EXPECT_EQ(calls, 3);
}

class GlMsaaTest : public GlTest {
  protected:
    int MsaaSamples() const override { return 4; }
};

TEST_F(GlMsaaTest, MultisampledWindowCanBeCaptured) {
    AddCamera(engine->ActiveScene(), {0.f, 0.f, -5.f}, {0.f, 0.f, 0.f}, {0.2f, 0.4f, 0.6f, 1.f});
    auto img = render->CaptureFrame();
    ASSERT_TRUE(img);
    // 0.2, 0.4 and 0.6 of 255. Averaging equal samples leaves a flat colour unchanged, so the
    // match is exact.
    EXPECT_EQ(Pixel(*img, 10, 10), glm::ivec4(51, 102, 153, 255));
}

TEST(WindowSamples, TheDevicesAnswerDecidesTheMultisampling) {
    for (int wanted : {0, 4}) {
        EngineConfig config;
        config.headless = false;
        Engine engine(config);
        WindowConfig wc;
        wc.videoDriver = "offscreen";
        wc.width = 64;
        wc.height = 64;
        // 4 when 0 is wanted and 0 when 4 is wanted, so ignoring the callback's answer would show
        // up on a device that supports four samples.
        wc.msaaSamples = 4 - wanted;  // the first guess is the other one
        GraphicsCaps seen;
        // Runs while AddSystem opens the window, so seen is filled before the checks below.
        wc.chooseSamples = [&](const GraphicsCaps& caps) {
            seen = caps;
            return wanted;
        };
        Window& window = engine.AddSystem<Window>(engine, wc);
        if (!window.IsOpen()) return carline::test::SkipWithoutGl("no GLES 3 context: " + window.Error());
        EXPECT_FALSE(seen.renderer.empty());
        EXPECT_EQ(window.Caps().renderer, seen.renderer);
        // The device may not offer the wanted count, so the result is held against what its caps
        // support.
        EXPECT_EQ(window.Context()->Samples(), SupportedSamples(seen, wanted));
    }
}

TEST_F(GlTest, ResizeUpdatesTheScreen) {
    int resizes = 0;
    engine->onResize.Connect([&](int, int) { ++resizes; });
    // The screen size and the signal are checked without a Tick, so SetSize must apply both before
    // it returns.
    window->SetSize(200, 320);
    EXPECT_EQ(engine->GetScreen().width, 200);
    EXPECT_EQ(engine->GetScreen().height, 320);
    EXPECT_EQ(resizes, 1);
    window->HandleResize(200, 320);
    EXPECT_EQ(resizes, 1) << "no change, no signal";
}

TEST(RenderHeadless, NoWindowNoGlAndNothingBreaks) {
    Engine engine;
    auto& window = engine.AddSystem<Window>(engine);
    auto& render = engine.AddSystem<RenderSystem>(engine);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_FALSE(render.HasContext());
    Scene& scene = engine.ActiveScene();
    Camera& cam = AddCamera(scene, {0.f, 0.f, -5.f}, {0.f, 0.f, 0.f}, glm::vec4(1.f));
    AddShape(scene, "roundedBox", glm::vec3(0.f), glm::vec3(1.f), glm::vec4(1.f));
    // Frames run with a camera and a shape in place, so the renderer has something to draw and
    // must cope without a context.
    engine.RunFrames(3);
    RenderTexture rt(16, 16);
    EXPECT_FALSE(cam.RenderToTexture(rt));
    EXPECT_FALSE(rt.ReadPixels());
    EXPECT_FALSE(render.CaptureFrame());
    EXPECT_EQ(engine.GetScreen().width, 1080) << "the headless screen is left alone";
}

}  // namespace
