#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/loop/InputEvent.h"
#include "platform/render/SdlEventTranslator.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/StageMapping.h"

namespace gld {

// The game's window: a resizable SDL window with its SdlRenderer (accelerated with vsync, or SDL's
// software renderer when that fails), linear texture filtering, desktop fullscreen on F11 or by
// setFullscreen, and its events pumped into an InputQueue in stage units. The renderer's view always
// maps the 800 × 600 stage into the window, letterboxed (see StageMapping).
class Window {
public:
    struct Options {
        int width = 800;
        int height = 600;
        std::string title = "Galdimere";
        bool fullscreen = false;
        bool vsync = true;
        bool hidden = false;  // benchmarks and tests
    };

    // Null, with a trace line, when no window can be made.
    static std::unique_ptr<Window> open(const Options& options);
    static std::unique_ptr<Window> open() { return open(Options{}); }

    // Whether a window would show anywhere: false with SDL's "dummy" or "offscreen" video driver,
    // with neither DISPLAY nor WAYLAND_DISPLAY set, or when SDL's video cannot start. `why` (optional)
    // receives the reason.
    static bool displayAvailable(std::string* why = nullptr);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    std::string rendererName() const { return renderer_->name(); }
    const StageMapping& mapping() const { return translator_.mapping(); }

    // Moves every waiting SDL event into `queue`; handles F11, resizes and minimising on the way.
    void pumpEvents(InputQueue& queue);

    // The system's text input (typing, input methods, the on-screen keyboard) runs only while a
    // text field has the focus: `area` is the field's box in stage units (the input method's
    // window is placed at it), nothing when no field has the focus. Cheap when nothing changed.
    struct StageArea {
        float x = 0, y = 0, width = 0, height = 0;
        bool operator==(const StageArea&) const = default;
    };
    void setTextInputArea(const std::optional<StageArea>& area);
    bool textInputActive() const { return textInput_.has_value(); }

    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    bool minimised() const { return minimised_; }

private:
    // Holds SDL's video subsystem for as long as the window lives (declared first, released last).
    struct VideoSubsystem {
        bool up = false;
        VideoSubsystem();
        ~VideoSubsystem();
        VideoSubsystem(const VideoSubsystem&) = delete;
        VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    };
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };

    Window() = default;
    void refreshSize();

    VideoSubsystem video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SdlRenderer> renderer_;  // goes before the window
    SdlEventTranslator translator_;
    bool fullscreen_ = false;
    bool minimised_ = false;
    std::optional<StageArea> textInput_;
    SDL_Rect textInputRect_{0, 0, 0, 0};
};

}  // namespace gld
