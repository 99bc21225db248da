#pragma once
#include <SDL.h>

#include <optional>

#include "platform/loop/InputEvent.h"
#include "platform/render/StageMapping.h"

namespace gld {

// Turns SDL events into the game's input events, mouse and touch positions in stage units:
// - the left mouse button pressed, moved while pressed, released → TouchBegan / TouchMoved /
//   TouchEnded; the first finger on a touch screen does the same (further fingers are ignored, and
//   so are the mouse events SDL makes up from touches);
// - the wheel → Wheel at the mouse position, delta in notches, positive away from the player;
// - typed text → one Text event per character (UTF-8); an input method's unfinished text → one
//   TextEditing event with all of it (empty when the composition ends);
// - keys → KeyDown / KeyUp with SDL's key name ("Return", "Escape", "F5") and whether a Control
//   key was held; held keys repeat as further KeyDowns; F11 is the window's fullscreen switch and
//   is not passed on;
// - focus lost / gained (a touch still held when focus goes ends there), resize (in pixels), quit.
class SdlEventTranslator {
public:
    // What the window itself has to do after an event.
    struct Outcome {
        bool toggleFullscreen = false;
        bool resized = false;
        std::optional<bool> minimised;
    };

    explicit SdlEventTranslator(int pixelWidth = 800, int pixelHeight = 600);

    // The window in points (SDL's mouse coordinates) and its drawable in pixels; they differ only on
    // high-density screens.
    void setSizes(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);
    const StageMapping& mapping() const { return mapping_; }

    Outcome translate(const SDL_Event& event, InputQueue& queue);

    bool touching() const { return mouseDown_ || finger_.has_value(); }

private:
    void touch(InputEvent::Kind kind, float pixelX, float pixelY, InputQueue& queue);
    float pixelsPerPointX() const;
    float pixelsPerPointY() const;

    StageMapping mapping_;
    int pointWidth_, pointHeight_;
    bool mouseDown_ = false;
    std::optional<SDL_FingerID> finger_;
    float lastPixelX_ = 0, lastPixelY_ = 0;
};

}  // namespace gld
