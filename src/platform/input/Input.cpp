/*
 * Gathers SDL events, injected pointer events and application events once per frame and turns them
 * into one pointer state plus engine signals. Mouse, touch and injected events all go through
 * Apply, the one place that changes the held state and adds to the frame's event list. Application
 * events take another path: an SDL event watch raises them at once on the main thread, or queues
 * them under a mutex for the next BeginFrame. BeginFrame clears the previous frame's flags first,
 * so the results stay readable until it runs again.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/ui/DisplayInsets.h"

namespace platform {

Input::Input(Engine& engine) : mEngine(engine) {
    // The constructing thread is taken as the main thread; EventWatch raises signals directly only
    // when called on it.
    mMainThread = SDL_ThreadID();
    // Mobile systems announce going to the background through a callback that
    // needs an answer before the app is suspended, so the events are watched
    // as they are pushed rather than when the queue is polled.
    if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_AddEventWatch(&Input::EventWatch, this);
        mWatching = true;
    }
}

Input::~Input() {
    // SDL finds a watch by its callback and user pointer, so both must match the registration; a
    // watch left behind would call into a destroyed object.
    if (mWatching) SDL_DelEventWatch(&Input::EventWatch, this);
}

namespace {

std::optional<AppEvent> ToAppEvent(uint32_t type) {
    switch (type) {
        case SDL_APP_WILLENTERBACKGROUND:
            return AppEvent::WillEnterBackground;
        case SDL_APP_DIDENTERFOREGROUND:
            return AppEvent::DidEnterForeground;
        case SDL_APP_TERMINATING:
            return AppEvent::Terminating;
        case SDL_APP_LOWMEMORY:
            return AppEvent::LowMemory;
        default:
            return std::nullopt;
    }
}

}  // namespace

int Input::EventWatch(void* self, SDL_Event* event) {
    auto* input = static_cast<Input*>(self);
    const std::optional<AppEvent> app = ToAppEvent(event->type);
    if (!app) return 1;
    if (SDL_ThreadID() == input->mMainThread) {
        input->EmitAppEvent(*app);
    } else {
        // Game code is single threaded: an event pushed by the system's own
        // thread waits for the main thread's next frame.
        std::lock_guard lock(input->mAppMutex);
        input->mPendingApp.push_back(*app);
    }
    // SDL ignores the result of an event watch, so the event still reaches the queue.
    return 1;
}

// The background flag changes before the signal goes out, so listeners already run under the new
// state.
void Input::EmitAppEvent(AppEvent event) {
    switch (event) {
        case AppEvent::WillEnterBackground:
            mEngine.SetInBackground(true);
            mEngine.onWillEnterBackground.Emit();
            break;
        case AppEvent::DidEnterForeground:
            mEngine.SetInBackground(false);
            mEngine.onDidEnterForeground.Emit();
            break;
        case AppEvent::Terminating:
            mEngine.onTerminating.Emit();
            break;
        case AppEvent::LowMemory:
            mEngine.onLowMemory.Emit();
            break;
    }
}

void Input::FlushAppEvents() {
    std::vector<AppEvent> pending;
    {
        std::lock_guard lock(mAppMutex);
        // Taking the list under the lock and emitting after it is released lets a listener call
        // InjectAppEvent without deadlocking on the non-recursive mutex. Such an event waits for
        // the next flush.
        pending.swap(mPendingApp);
    }
    for (AppEvent event : pending)
        EmitAppEvent(event);
}

void Input::InjectAppEvent(AppEvent event) {
    std::lock_guard lock(mAppMutex);
    mPendingApp.push_back(event);
}

void Input::InjectPointer(PointerAction action, float x, float y) {
    // No lock guards this list, unlike the application events, so call this on the thread that
    // runs BeginFrame.
    mInjected.push_back({action, {x, y}});
}

void Input::BeginFrame(Engine&) {
    // Only the per-frame edges are cleared; the held state and the position carry over, so a long
    // press stays held without new events.
    mDown = mUp = false;
    mKeyPressed = false;
    mFrameEvents.clear();
    // A press that ended last frame no longer belongs to anybody.
    if (!mHeld) mConsumed = false;

    // SDL may come up after this object was built, so registration is retried each frame until it
    // succeeds; mWatching prevents a second one.
    if (!mWatching && (SDL_WasInit(SDL_INIT_VIDEO) || SDL_WasInit(SDL_INIT_EVENTS))) {
        SDL_AddEventWatch(&Input::EventWatch, this);
        mWatching = true;
    }
    FlushAppEvents();
    if (auto insets = DisplayInsets::Process().Take()) {
        const std::string problem = DisplayInsets::Apply(*insets, mEngine.GetScreen());
        if (!problem.empty()) mEngine.GetLog().Warningf("input: display insets ignored: {}", problem);
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) PollSdl();

    std::vector<PointerEvent> injected;
    // The swap comes after polling, so a pointer event injected by an onBack listener during
    // PollSdl is still applied in this frame.
    injected.swap(mInjected);
    for (const auto& e : injected)
        Apply(e);
}

// An ignored press or release returns early and leaves no trace: neither position nor frame events
// change. A press and release in one frame end with mDown and mUp both true and mHeld false.
void Input::Apply(const PointerEvent& event) {
    switch (event.action) {
        case PointerAction::Press:
            if (mHeld) return;  // already down: a second press from another source is ignored
            mHeld = true;
            mDown = true;
            break;
        case PointerAction::Move:
            break;
        case PointerAction::Release:
            // Drops a release without a press, such as the real button-up that arrives after
            // losing focus has already forced one.
            if (!mHeld) return;
            mHeld = false;
            mUp = true;
            break;
    }
    mPosition = event.position;
    mFrameEvents.push_back(event);
}

void Input::PollSdl() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleSdlEvent(event);
}

glm::vec2 Input::WindowToPixels(uint32_t windowId, float x, float y) const {
    // Mouse coordinates are in window units; the screen is in drawable pixels.
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return {x, y};
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {x, y};
    // With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 100).
    return {x * float(dw) / float(ww), y * float(dh) / float(wh)};
}

void Input::HandleSdlEvent(const SDL_Event& event) {
    const Screen& screen = mEngine.GetScreen();
    switch (event.type) {
        case SDL_QUIT:
            mEngine.onQuitRequested.Emit();
            mEngine.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_RENDER_DEVICE_RESET:
            mEngine.onGraphicsReset.Emit();
            break;
        case SDL_KEYDOWN:
            // Key repeats count as player activity too, whereas onBack fires only for the initial
            // press.
            mKeyPressed = true;
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_AC_BACK || event.key.keysym.sym == SDLK_ESCAPE))
                onBack.Emit();
            break;
        // Touches also arrive as synthesised mouse events; those are skipped so
        // a finger counts once.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !mPrimaryFinger)
                Apply({PointerAction::Press,
                       WindowToPixels(event.button.windowID, float(event.button.x), float(event.button.y))});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !mPrimaryFinger)
                Apply({PointerAction::Release,
                       WindowToPixels(event.button.windowID, float(event.button.x), float(event.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && !mPrimaryFinger)
                Apply({PointerAction::Move,
                       WindowToPixels(event.motion.windowID, float(event.motion.x), float(event.motion.y))});
            break;
        case SDL_FINGERDOWN: {
            // SDL reports touch positions as fractions of the window, so 0.5 on a 1080 pixel wide
            // screen gives 540.
            const glm::vec2 p{event.tfinger.x * float(screen.width), event.tfinger.y * float(screen.height)};
            // A finger becomes primary only while nothing is held; one landing during a mouse
            // press is at most counted.
            if (!mPrimaryFinger && !mHeld) {
                mPrimaryFinger = event.tfinger.fingerId;
                mFingers.push_back(event.tfinger.fingerId);
                Apply({PointerAction::Press, p});
            } else if (mMultiTouch) {
                mFingers.push_back(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_FINGERMOTION:
            // An empty optional equals no id, so motion without a primary finger is ignored.
            if (mPrimaryFinger == event.tfinger.fingerId)
                Apply({PointerAction::Move,
                       {event.tfinger.x * float(screen.width), event.tfinger.y * float(screen.height)}});
            break;
        case SDL_FINGERUP:
            std::erase(mFingers, event.tfinger.fingerId);
            if (mPrimaryFinger == event.tfinger.fingerId) {
                // No remaining finger is promoted; the next primary is a finger that lands
                // afterwards.
                mPrimaryFinger.reset();
                Apply({PointerAction::Release,
                       {event.tfinger.x * float(screen.width), event.tfinger.y * float(screen.height)}});
            }
            break;
        // Application events also come out of the queue and end here; the watch has already
        // handled them.
        default:
            break;
    }
}

void Input::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
            SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
            int w = 0, h = 0;
            if (window) SDL_GL_GetDrawableSize(window, &w, &h);
            if (w <= 0 || h <= 0) break;  // minimised
            Screen& screen = mEngine.GetScreen();
            // One size change can arrive as both event kinds; the second finds the size already
            // stored, so onResize fires once.
            if (screen.width == w && screen.height == h) break;
            screen.width = w;
            screen.height = h;
            mEngine.onResize.Emit(w, h);
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            mEngine.onExposed.Emit();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            mEngine.onFocusChanged.Emit(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            mEngine.onFocusChanged.Emit(false);
            // A finger or button lifted while unfocused never reports; let go.
            if (mHeld) Apply({PointerAction::Release, mPosition});
            // A finger still down after this no longer matches as primary, so its later motion and
            // lift do nothing.
            mPrimaryFinger.reset();
            mFingers.clear();
            break;
        default:
            break;
    }
}

}  // namespace platform
