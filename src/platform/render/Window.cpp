/*
 * Opens an SDL window with its renderer and keeps the sizes, the view and the text-input state in
 * step with it. open builds the parts in order: video, window, renderer, then the first
 * refreshSize. After that pumpEvents drives the changes, passing SDL's events through the
 * translator and acting on the outcomes. Resizes and fullscreen switches both end in refreshSize,
 * which updates the translator's mapping and hands its view to the renderer; setTextInputArea
 * relies on that same mapping.
 */
#include "platform/render/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/base/Trace.h"

namespace gld {
namespace {

// A null name answers false, so displayAvailable has to test for a missing driver separately.
bool headlessDriver(const char* name) {
    return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "offscreen") == 0);
}

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

Window::VideoSubsystem::VideoSubsystem() : up(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
Window::VideoSubsystem::~VideoSubsystem() {
    // SDL counts the starts of a subsystem, so only a start that succeeded may be paired with a
    // quit.
    if (up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Tries the cheap checks of the environment first and starts SDL's video only when they pass. That
// start is undone before returning, and because SDL counts starts, a window already open keeps its
// video. On success `why` receives the driver's name.
bool Window::displayAvailable(std::string* why) {
    auto no = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (headlessDriver(driver)) return no(std::string("the video driver \"") + driver + "\" shows nothing");
    if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) return no("neither DISPLAY nor WAYLAND_DISPLAY is set");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return no(std::string("video does not start: ") + SDL_GetError());
    const char* current = SDL_GetCurrentVideoDriver();
    const bool real = current && !headlessDriver(current);
    // Copied while video is still running, since the string behind `current` belongs to SDL.
    std::string name = current ? current : "none";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!real) return no("the video driver \"" + name + "\" shows nothing");
    if (why) *why = "video driver " + name;
    return true;
}

// Each early return destroys the half-built Window, which releases whatever was made up to then.
std::unique_ptr<Window> Window::open(const Options& options) {
    std::unique_ptr<Window> w(new Window());
    if (!w->video_.up) {
        Trace::line(std::string("window: video does not start: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before there is a renderer to
    // create any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const int width = options.width > 0 ? options.width : 800;
    const int height = options.height > 0 ? options.height : 600;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_.reset(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!w->window_) {
        Trace::line(std::string("window: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    w->fullscreen_ = options.fullscreen;

    Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) accelerated |= SDL_RENDERER_PRESENTVSYNC;
    SdlRendererPtr sdl(SDL_CreateRenderer(w->window_.get(), -1, accelerated));
    if (!sdl) {
        Trace::line(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        sdl.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!sdl) {
        Trace::line(std::string("window: no renderer at all: ") + SDL_GetError());
        return nullptr;
    }
    w->renderer_ = std::make_unique<SdlRenderer>(std::move(sdl), true);
    // Needs renderer_ in place, as it asks the renderer for its output size; the trace line below
    // then reads the mapping it has set.
    w->refreshSize();
    Trace::line("renderer: " + w->renderer_->name() + (w->renderer_->isSoftware() ? " (software" : " (accelerated") +
                (w->renderer_->vsync() ? ", vsync)" : ")") + ", " + std::to_string(w->mapping().pixelWidth()) + " x " +
                std::to_string(w->mapping().pixelHeight()) + " pixels");
    // SDL starts text input with the video; it runs only while a text field has the focus.
    SDL_StopTextInput();
    return w;
}

Window::~Window() {
    // textInput_ is set only after this window has started text input, so a window that never did
    // leaves SDL's state alone.
    if (window_ && textInput_) SDL_StopTextInput();
}

void Window::setTextInputArea(const std::optional<StageArea>& area) {
    if (!area) {
        if (textInput_) SDL_StopTextInput();
        textInput_.reset();
        return;
    }
    // Stage units to window points (SDL's text-input rectangle is in the window's coordinates).
    const ViewTransform v = mapping().view();
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_.get(), &pw, &ph);
    // Pixels per window point, which differs from 1 on high-density displays. With 1600 pixels
    // across 800 points, a scale of 2 and no offset, stage x 100 is pixel 200 and window point
    // 100.
    const float perPointX = pw > 0 ? static_cast<float>(mapping().pixelWidth()) / static_cast<float>(pw) : 1.0f;
    const float perPointY = ph > 0 ? static_cast<float>(mapping().pixelHeight()) / static_cast<float>(ph) : 1.0f;
    auto px = [&](float stage, float offset, float perPoint) {
        const float p = (stage * v.scale + offset) / perPoint;
        // The clamp comes before the rounding so that the result fits an int.
        return static_cast<int>(std::lround(std::clamp(p, -1e6f, 1e6f)));
    };
    SDL_Rect r;
    r.x = px(area->x, v.offsetX, perPointX);
    r.y = px(area->y, v.offsetY, perPointY);
    // The far edge is converted and rounded like the near one and the size is their difference, at
    // least 1.
    r.w = std::max(px(area->x + area->width, v.offsetX, perPointX) - r.x, 1);
    r.h = std::max(px(area->y + area->height, v.offsetY, perPointY) - r.y, 1);
    // Compares the converted rectangle, not the stage area, so a resized window updates SDL even
    // when the field has not moved on the stage.
    const bool moved = !textInput_ || r.x != textInputRect_.x || r.y != textInputRect_.y || r.w != textInputRect_.w ||
                       r.h != textInputRect_.h;
    if (moved) SDL_SetTextInputRect(&r);
    textInputRect_ = r;
    // Also starts it again if text input was stopped elsewhere while the field kept the focus.
    if (!textInput_ || SDL_IsTextInputActive() == SDL_FALSE) SDL_StartTextInput();
    textInput_ = area;
}

void Window::refreshSize() {
    int pw = 0, ph = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_.get(), &pw, &ph);
    // The window's size is in points and the renderer's in pixels; if the latter cannot be read,
    // the two are taken as equal.
    if (SDL_GetRendererOutputSize(renderer_->sdl(), &ow, &oh) != 0) {
        ow = pw;
        oh = ph;
    }
    translator_.setSizes(pw, ph, ow, oh);
    renderer_->setView(translator_.mapping().view());
    ++changes_;
}

void Window::pumpEvents(InputQueue& queue) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        const SdlEventTranslator::Outcome out = translator_.translate(ev, queue);
        // Done at once, so that later events in the same batch are translated with the new sizes.
        if (out.resized) refreshSize();
        if (out.minimised && *out.minimised != minimised_) {
            minimised_ = *out.minimised;
            ++changes_;
        }
        if (out.exposed) ++changes_;
        if (out.audioDeviceRemoved) audioDeviceRemoved_ = true;
        if (out.toggleFullscreen) toggleFullscreen();
    }
}

void Window::waitForEvents(int ms) {
    if (ms <= 0) return;
    // With a null event SDL only waits and leaves the event in its queue for pumpEvents to fetch.
    SDL_WaitEventTimeout(nullptr, ms);
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Trace::line(std::string("window: cannot ") + (on ? "enter" : "leave") + " fullscreen: " + SDL_GetError());
        return;
    }
    // Set only after SDL has accepted the switch, so a failed attempt can be repeated instead of
    // being taken for done.
    fullscreen_ = on;
    refreshSize();
}

}  // namespace gld
