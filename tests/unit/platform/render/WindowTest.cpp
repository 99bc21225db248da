/*
 * Exercises the window without a real screen by steering SDL through environment variables.
 * EnvGuard sets them for one scope; the tests then open a window on the dummy driver, push SDL
 * events by hand and let pumpEvents turn them into queued input, window state or change counts.
 * Since the guard is declared before the window, it is destroyed after it, and the variables stay
 * in place for the window's whole life.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "RenderTestSupport.h"
#include "platform/render/Window.h"

namespace gld {
namespace {

using test::TraceCapture;

// Sets environment variables for one scope and puts the old values back.
class EnvGuard {
public:
    // A null value unsets the variable. The old value is copied into a string before the change,
    // because the pointer from getenv may no longer be valid after setenv.
    void set(const char* name, const char* value) {
        saved_.push_back({name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt});
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Newest first matters when one name was set twice: the earliest saved value, the one from
    // before the scope, is then written last and wins.
    ~EnvGuard() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    // An empty optional means the variable did not exist, which differs from existing with an
    // empty value.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Window, NoDisplayWithoutARealVideoDriver) {
    struct Case {
        const char* driver;
        const char* display;
        const char* wayland;
        const char* reason;
    } cases[] = {
        {"dummy", ":0", nullptr, "dummy"},
        {"offscreen", ":0", "wayland-0", "offscreen"},
        {nullptr, nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY"},
        {nullptr, "", "", "neither DISPLAY nor WAYLAND_DISPLAY"},
    };
    for (const Case& c : cases) {
        EnvGuard env;
        // Each case sets or clears all three variables, so the result does not depend on the
        // desktop the tests run on.
        env.set("SDL_VIDEODRIVER", c.driver);
        env.set("DISPLAY", c.display);
        env.set("WAYLAND_DISPLAY", c.wayland);
        std::string why;
        EXPECT_FALSE(Window::displayAvailable(&why)) << (c.driver ? c.driver : "no driver");
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(Window, OpensOnTheDummyDriverAndHandlesItsEvents) {
    EnvGuard env;
    env.set("SDL_VIDEODRIVER", "dummy");
    TraceCapture traces;
    auto w = Window::open(Window::Options{1920, 1080, "test", false, true, true});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(traces.count("renderer: " + w->rendererName()), 1) << "the renderer is named at start-up";
    EXPECT_NEAR(w->mapping().scale(), 1.8f, 1e-4);
    EXPECT_NEAR(w->renderer().view().offsetX, 240, 1e-3) << "the renderer's view letterboxes the stage";

    // A frame of the stage in the window.
    w->renderer().beginFrame(0xff000000);
    test::Quad(0, 0, 800, 600, 0xffffffff).draw(w->renderer(), nullptr);
    w->renderer().endFrame();
    EXPECT_EQ(w->renderer().drawCalls(), 1);

    InputQueue q;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so e can be reused; the reset keeps the key fields out of
    // the quit event.
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    w->pumpEvents(q);
    EXPECT_TRUE(w->fullscreen()) << "F11 switched to fullscreen";
    bool quit = false;
    while (!q.empty()) quit = quit || q.pop().kind == InputEvent::Kind::Quit;
    EXPECT_TRUE(quit);
    w->setFullscreen(false);
    EXPECT_FALSE(w->fullscreen());
}

TEST(Window, CountsItsOwnChangesAndWaitsForEvents) {
    EnvGuard env;
    env.set("SDL_VIDEODRIVER", "dummy");
    auto w = Window::open(Window::Options{800, 600, "test", false, true, true});
    ASSERT_NE(w, nullptr);
    InputQueue q;
    // Events from opening the window are drained first, so that they blur neither the change count
    // nor the queue checked below.
    w->pumpEvents(q);
    q.clear();
    const std::uint64_t before = w->changes();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_AUDIODEVICEREMOVED;
    SDL_PushEvent(&e);
    // With an event waiting the wait returns at once.
    const Uint64 start = SDL_GetTicks64();
    w->waitForEvents(5000);
    EXPECT_LT(SDL_GetTicks64() - start, 1000u);
    w->pumpEvents(q);
    EXPECT_GT(w->changes(), before) << "uncovered: draw again";
    EXPECT_TRUE(w->takeAudioDeviceRemoved());
    EXPECT_FALSE(w->takeAudioDeviceRemoved()) << "reported once";
    // Neither the expose event nor the audio event is input, so nothing may reach the queue.
    EXPECT_TRUE(q.empty());
    const std::uint64_t beforeFullscreen = w->changes();
    w->setFullscreen(true);
    EXPECT_GT(w->changes(), beforeFullscreen);
    w->setFullscreen(false);
}

}  // namespace
}  // namespace gld
