/*
 * Checks how pointer, touch, key, window and app events reach a frame. The first tests inject
 * events straight into Input, where they wait until the next RunFrames call. The fixture tests
 * push real SDL events through the offscreen video driver, and Input turns them into pointer state
 * and engine signals. Most steps follow one pattern: queue events, run one frame, then read the
 * state, because the down and up flags last for a single frame. SDL's queue is shared by the whole
 * process, so it is flushed before counting starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "../render/GlRequired.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace platform::test {
namespace {

// Config for an engine without a window of its own; the SDL tests use it too.
EngineConfig Headless() {
    EngineConfig c;
    c.headless = true;
    return c;
}

TEST(InputInjection, AppliesQueuedEventsAtTheNextFrame) {
    Engine engine(Headless());
    auto& input = engine.AddSystem<Input>(engine);
    input.InjectPointer(PointerAction::Press, 100.f, 200.f);
    EXPECT_FALSE(input.PointerDown()) << "nothing happens before the frame";
    engine.RunFrames(1);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    // Down marks the frame of the press, held lasts until the release, and up marks the frame of
    // the release.
    EXPECT_FALSE(input.PointerUp());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(100.f, 200.f));

    engine.RunFrames(1);
    EXPECT_FALSE(input.PointerDown()) << "down lasts one frame";
    EXPECT_TRUE(input.PointerHeld());

    input.InjectPointer(PointerAction::Move, 150.f, 250.f);
    input.InjectPointer(PointerAction::Move, 160.f, 260.f);
    engine.RunFrames(1);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(160.f, 260.f));
    // Both moves stay in the event list in order, while the position shows only the last one.
    ASSERT_EQ(input.FrameEvents().size(), 2u);
    EXPECT_EQ(input.FrameEvents()[0].position, glm::vec2(150.f, 250.f));

    input.InjectPointer(PointerAction::Release, 170.f, 270.f);
    engine.RunFrames(1);
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    engine.RunFrames(1);
    EXPECT_FALSE(input.PointerUp());
    // The event list covers one frame only, so a frame without input leaves it empty.
    EXPECT_TRUE(input.FrameEvents().empty());
}

TEST(InputInjection, TapsWithinOneFrameAndStrayEventsAreConsistent) {
    Engine engine(Headless());
    auto& input = engine.AddSystem<Input>(engine);
    input.InjectPointer(PointerAction::Press, 10.f, 10.f);
    input.InjectPointer(PointerAction::Release, 12.f, 10.f);
    engine.RunFrames(1);
    // Press and release in one frame set both flags, so a quick tap is not lost, but held ends up
    // false.
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.FrameEvents().size(), 2u);

    // A release without a press, and a second press while held, are dropped.
    input.InjectPointer(PointerAction::Release, 1.f, 1.f);
    engine.RunFrames(1);
    EXPECT_FALSE(input.PointerUp());
    EXPECT_TRUE(input.FrameEvents().empty());
    input.InjectPointer(PointerAction::Press, 1.f, 1.f);
    input.InjectPointer(PointerAction::Press, 2.f, 2.f);
    engine.RunFrames(1);
    EXPECT_EQ(input.FrameEvents().size(), 1u);
    // The position is still that of the first press, so the dropped one did not move the pointer
    // either.
    EXPECT_EQ(input.PointerPosition(), glm::vec2(1.f, 1.f));
}

TEST(InputInjection, AppEventsAreRaisedAtTheNextFrame) {
    Engine engine(Headless());
    auto& input = engine.AddSystem<Input>(engine);
    std::vector<std::string> seen;
    engine.onWillEnterBackground.Connect([&] { seen.push_back("background"); });
    engine.onDidEnterForeground.Connect([&] { seen.push_back("foreground"); });
    engine.onTerminating.Connect([&] { seen.push_back("terminating"); });
    engine.onLowMemory.Connect([&] { seen.push_back("low memory"); });

    input.InjectAppEvent(AppEvent::WillEnterBackground);
    input.InjectAppEvent(AppEvent::LowMemory);
    // Injection only queues: neither the signals nor the background flag may change before the
    // frame runs.
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(engine.InBackground());
    engine.RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"background", "low memory"}));
    EXPECT_TRUE(engine.InBackground());

    input.InjectAppEvent(AppEvent::DidEnterForeground);
    input.InjectAppEvent(AppEvent::Terminating);
    engine.RunFrames(1);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3], "terminating");
    // Events apply in the order they were injected, so the later return to the foreground clears
    // the flag set a frame earlier.
    EXPECT_FALSE(engine.InBackground());
}

// SDL's event queue with the offscreen video driver: no display needed.
class InputSdlTest : public ::testing::Test {
  protected:
    // Skips through SkipWithoutGl when SDL video cannot start. The engine is created after SDL is
    // up, and the queue is flushed first so that events left by earlier tests are not counted.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return carline::test::SkipWithoutGl(std::string("no SDL video: ") + SDL_GetError());
        // Set only after a successful init, so TearDown does not release a subsystem this test
        // failed to acquire.
        mVideo = true;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine = std::make_unique<Engine>(Headless());
        input = &engine->AddSystem<Input>(*engine);
    }
    void TearDown() override {
        // The engine goes first, while SDL video is still running; the input pointer dangles from
        // here on.
        engine.reset();
        if (mVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Fills the button part of the event, so it suits button-down and button-up types. The which
    // value tells a real mouse (0 here) from mouse events that SDL makes out of touches
    // (SDL_TOUCH_MOUSEID).
    void PushMouse(uint32_t type, int x, int y, uint32_t which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Touch coordinates are fractions of the screen from 0 to 1, not pixels.
    void PushFinger(uint32_t type, int64_t finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<Engine> engine;
    // Points into the engine above, which owns it.
    Input* input = nullptr;
    bool mVideo = false;
};

TEST_F(InputSdlTest, MouseAndTouchFoldIntoOnePointer) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    engine->RunFrames(1);
    EXPECT_TRUE(input->PointerDown());
    EXPECT_EQ(input->PointerPosition(), glm::vec2(30.f, 40.f));
    PushMouse(SDL_MOUSEBUTTONUP, 35, 45);
    engine->RunFrames(1);
    EXPECT_TRUE(input->PointerUp());

    // A finger counts once: the mouse events SDL makes from it are skipped.
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    PushMouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);
    engine->RunFrames(1);
    EXPECT_TRUE(input->PointerDown());
    // 0.5 * 1080 = 540 and 0.25 * 1920 = 480. The mouse position (1, 1) would show here if the
    // synthetic press had been taken.
    EXPECT_EQ(input->PointerPosition(), glm::vec2(540.f, 480.f));  // fractions of the 1080x1920 screen
    EXPECT_EQ(input->FrameEvents().size(), 1u);

    // Other fingers are ignored while multi-touch is off, counted when on.
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    engine->RunFrames(1);
    // Finger 7 is still down, so it is the one being counted.
    EXPECT_EQ(input->TouchCount(), 1);
    EXPECT_EQ(input->PointerPosition(), glm::vec2(540.f, 480.f));
    PushFinger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    engine->RunFrames(1);
    EXPECT_TRUE(input->PointerHeld()) << "lifting another finger does not release the pointer";
    input->SetMultiTouchEnabled(true);
    PushFinger(SDL_FINGERDOWN, 9, 0.9f, 0.9f);
    engine->RunFrames(1);
    // Fingers 7 and 9 are both down now.
    EXPECT_EQ(input->TouchCount(), 2);
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    engine->RunFrames(1);
    // Finger 7 made the press, so lifting it releases the pointer even though finger 9 is still
    // down. The release also updates the position: 0.5 * 1920 = 960.
    EXPECT_TRUE(input->PointerUp());
    EXPECT_EQ(input->PointerPosition(), glm::vec2(540.f, 960.f));
}

TEST_F(InputSdlTest, KeysQuitAndAppEventsRaiseSignals) {
    int backs = 0, quits = 0, background = 0, foreground = 0;
    input->onBack.Connect([&] { ++backs; });
    engine->onQuitRequested.Connect([&] { ++quits; });
    const auto mainThread = std::this_thread::get_id();
    bool offThread = false;
    engine->onWillEnterBackground.Connect([&] {
        ++background;
        offThread |= std::this_thread::get_id() != mainThread;
    });
    engine->onDidEnterForeground.Connect([&] { ++foreground; });
    int terminating = 0, lowMemory = 0;
    engine->onTerminating.Connect([&] { ++terminating; });
    engine->onLowMemory.Connect([&] { ++lowMemory; });

    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_AC_BACK);
    PushKey(SDLK_a);
    engine->RunFrames(1);
    // Escape and the Android back key each count as back; the letter key does not.
    EXPECT_EQ(backs, 2);

    // Pushed on the main thread: raised at once by the event watch, and only once.
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    // SDL calls event watches inside SDL_PushEvent, on the pushing thread, so the count rises
    // before a frame runs.
    EXPECT_EQ(background, 1);
    engine->RunFrames(1);
    // The same event also sits in the queue, and reading it during the frame must not raise the
    // signal twice.
    EXPECT_EQ(background, 1);

    // Pushed by another thread: raised on the main thread at the next frame.
    std::thread([] {
        SDL_Event f{};
        f.type = SDL_APP_DIDENTERFOREGROUND;
        SDL_PushEvent(&f);
        f.type = SDL_APP_WILLENTERBACKGROUND;
        SDL_PushEvent(&f);
        f.type = SDL_APP_LOWMEMORY;
        SDL_PushEvent(&f);
        f.type = SDL_APP_TERMINATING;
        SDL_PushEvent(&f);
    }).join();
    EXPECT_EQ(foreground, 0);
    EXPECT_EQ(terminating + lowMemory, 0);
    engine->RunFrames(1);
    EXPECT_EQ(foreground, 1);
    // One raised directly on the main thread earlier, plus one from the other thread.
    EXPECT_EQ(background, 2);
    EXPECT_EQ(lowMemory, 1);
    EXPECT_EQ(terminating, 1);
    // The background handler compares thread ids, so a signal raised straight from the pushing
    // thread would set this flag.
    EXPECT_FALSE(offThread);

    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    engine->RunFrames(1);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(InputSdlTest, WindowEventsUpdateTheScreenAndFocus) {
    // A real window is needed because the events below carry its id; hidden is enough.
    SDL_Window* window = SDL_CreateWindow("input-test", 0, 0, 300, 500, SDL_WINDOW_HIDDEN);
    if (!window) return carline::test::SkipWithoutGl(std::string("no SDL window: ") + SDL_GetError());
    int resizes = 0;
    glm::ivec2 last(0);
    engine->onResize.Connect([&](int w, int h) {
        ++resizes;
        last = {w, h};
    });
    std::vector<bool> focus;
    engine->onFocusChanged.Connect([&](bool f) { focus.push_back(f); });
    // Creating a window queues events of its own, which would disturb the resize and focus counts.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // SDL may report this change itself, in addition to the two events pushed below; all of them
    // together must give one resize.
    SDL_SetWindowSize(window, 400, 600);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 400;
    e.window.data2 = 600;
    SDL_PushEvent(&e);
    SDL_PushEvent(&e);  // repeated reports of one size are one resize
    engine->RunFrames(1);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(last, glm::ivec2(400, 600));
    EXPECT_EQ(engine->GetScreen().width, 400);
    EXPECT_EQ(engine->GetScreen().height, 600);

    // Losing focus while pressed lets go of the pointer.
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    engine->RunFrames(1);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    engine->RunFrames(1);
    // No mouse-up was pushed: the release comes from the focus loss alone.
    EXPECT_TRUE(input->PointerUp());
    EXPECT_FALSE(input->PointerHeld());
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    engine->RunFrames(1);
    // Only the two pushed focus events may appear, in order: lost, then gained.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace platform::test
