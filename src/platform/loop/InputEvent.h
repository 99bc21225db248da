#pragma once
#include <deque>
#include <string>

namespace gld {

// A device-neutral input event. Touch positions are in logical stage units (the window maps
// pixels to the stage before it queues them; scripted play queues stage units directly).
struct InputEvent {
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        Wheel,
        Text,
        TextEditing,
        KeyDown,
        KeyUp,
        FocusLost,
        FocusGained,
        Resize,
        Quit
    };
    Kind kind = Kind::TouchBegan;
    float x = 0, y = 0;         // touches
    float delta = 0;            // wheel
    std::string text;           // one character (UTF-8) for Text; an input method's unfinished text for
                                // TextEditing; the SDL key name for keys ("Return", "F11", "Back")
    bool ctrl = false;          // keys: a Control key was held
    int width = 0, height = 0;  // resize, in pixels
};

// Events waiting for the next logic tick's input phase.
class InputQueue {
public:
    void push(InputEvent e) { q_.push_back(std::move(e)); }
    bool empty() const { return q_.empty(); }
    InputEvent pop() {
        InputEvent e = std::move(q_.front());
        q_.pop_front();
        return e;
    }
    std::size_t size() const { return q_.size(); }
    void clear() { q_.clear(); }

private:
    std::deque<InputEvent> q_;
};

}  // namespace gld
