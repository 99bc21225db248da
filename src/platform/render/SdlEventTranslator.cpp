/*
 * Turns SDL events into queued input events and an Outcome for the window. Mouse points and
 * normalised finger positions first become drawable pixels; touch() then remembers them and maps
 * them to stage units. mouseDown_ and finger_ together describe one pointer: whichever presses
 * first holds the touch until it is released or focus is lost, and a press by the other is ignored
 * meanwhile. The remembered position serves the events that carry none of their own. Conversions
 * use the sizes last given to setSizes, so these must be kept current.
 */
#include "platform/render/SdlEventTranslator.h"

#include <cmath>
#include <string>

namespace gld {
namespace {

// Splits UTF-8 text into whole characters; bytes that do not form one are dropped.
template <class F>
void eachCharacter(const char* text, std::size_t max, F&& f) {
    std::size_t i = 0;
    while (i < max && text[i] != '\0') {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 0xC3 shifted right by 5 is 6, so two
        // bytes. A stray continuation byte (10xxxxxx) matches no case and gets 0.
        std::size_t len = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xe  ? 3
                          : (lead >> 3) == 0x1e ? 4
                                                : 0;
        // A character that would run past the end of the buffer is treated like a bad byte, so the
        // loop below never reads beyond max.
        if (len == 0 || i + len > max) {
            ++i;
            continue;
        }
        bool whole = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            // Each following byte must look like 10xxxxxx. A terminating zero does not, so a
            // character cut short by the end of the text is not whole either.
            if ((c >> 6) != 0x2) whole = false;
        }
        if (whole) f(std::string(text + i, len));
        // After a broken character only its first byte is skipped, so good text behind it
        // survives: C3 41 drops C3 and still delivers "A".
        i += whole ? len : 1;
    }
}

}  // namespace

// Until setSizes is called, points and pixels count as equal. The point sizes are read back from
// mapping_, which works because it is declared, and so initialised, before them.
SdlEventTranslator::SdlEventTranslator(int pixelWidth, int pixelHeight)
    : mapping_(pixelWidth, pixelHeight), pointWidth_(mapping_.pixelWidth()), pointHeight_(mapping_.pixelHeight()) {}

void SdlEventTranslator::setSizes(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight) {
    // The mapping is resized first because the fallbacks below read its new pixel size. A point
    // size of zero or less falls back to the pixel size, which makes the ratio 1.
    mapping_.resize(pixelWidth, pixelHeight);
    pointWidth_ = pointWidth > 0 ? pointWidth : mapping_.pixelWidth();
    pointHeight_ = pointHeight > 0 ? pointHeight : mapping_.pixelHeight();
}

// A drawable 1600 pixels wide in a window of 800 points gives 2, so a mouse at x = 100 is at pixel
// 200.
float SdlEventTranslator::pixelsPerPointX() const {
    return static_cast<float>(mapping_.pixelWidth()) / static_cast<float>(pointWidth_);
}
float SdlEventTranslator::pixelsPerPointY() const {
    return static_cast<float>(mapping_.pixelHeight()) / static_cast<float>(pointHeight_);
}

void SdlEventTranslator::touch(InputEvent::Kind kind, float pixelX, float pixelY, InputQueue& queue) {
    // The position is kept in pixels, not stage units, so a later wheel or focus event is mapped
    // with the sizes valid at that time.
    lastPixelX_ = pixelX;
    lastPixelY_ = pixelY;
    InputEvent e;
    e.kind = kind;
    e.x = mapping_.toStageX(pixelX);
    e.y = mapping_.toStageY(pixelY);
    queue.push(std::move(e));
}

SdlEventTranslator::Outcome SdlEventTranslator::translate(const SDL_Event& ev, InputQueue& queue) {
    Outcome out;
    using K = InputEvent::Kind;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A press refused because a finger holds the touch leaves mouseDown_ false, so its
            // release is ignored too.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || finger_) break;
            mouseDown_ = true;
            touch(K::TouchBegan, static_cast<float>(ev.button.x) * pixelsPerPointX(),
                  static_cast<float>(ev.button.y) * pixelsPerPointY(), queue);
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            if (mouseDown_) {
                touch(K::TouchMoved, static_cast<float>(ev.motion.x) * pixelsPerPointX(),
                      static_cast<float>(ev.motion.y) * pixelsPerPointY(), queue);
            } else {
                // Without the button held no event is sent; the position is only remembered for
                // the wheel.
                lastPixelX_ = static_cast<float>(ev.motion.x) * pixelsPerPointX();
                lastPixelY_ = static_cast<float>(ev.motion.y) * pixelsPerPointY();
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Only a press that was accepted can end. After a focus loss mouseDown_ is already
            // false, so a late release does not send a second TouchEnded.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            touch(K::TouchEnded, static_cast<float>(ev.button.x) * pixelsPerPointX(),
                  static_cast<float>(ev.button.y) * pixelsPerPointY(), queue);
            break;
        case SDL_FINGERDOWN:
            if (finger_ || mouseDown_) break;
            finger_ = ev.tfinger.fingerId;
            // SDL gives finger positions as 0..1 across the window, so they are scaled by the
            // pixel size directly, without the point ratio: 0.5 of 1600 is pixel 800.
            touch(K::TouchBegan, ev.tfinger.x * static_cast<float>(mapping_.pixelWidth()),
                  ev.tfinger.y * static_cast<float>(mapping_.pixelHeight()), queue);
            break;
        case SDL_FINGERMOTION:
            if (!finger_ || *finger_ != ev.tfinger.fingerId) break;
            touch(K::TouchMoved, ev.tfinger.x * static_cast<float>(mapping_.pixelWidth()),
                  ev.tfinger.y * static_cast<float>(mapping_.pixelHeight()), queue);
            break;
        case SDL_FINGERUP:
            if (!finger_ || *finger_ != ev.tfinger.fingerId) break;
            // Another finger that is already down does not take over; the next touch starts with a
            // new SDL_FINGERDOWN.
            finger_.reset();
            touch(K::TouchEnded, ev.tfinger.x * static_cast<float>(mapping_.pixelWidth()),
                  ev.tfinger.y * static_cast<float>(mapping_.pixelHeight()), queue);
            break;
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
            // preciseY keeps fractions of a notch. A flipped direction means SDL reports the
            // opposite sign, which is turned back here; a purely sideways scroll gives 0 and is
            // dropped.
            float delta = ev.wheel.preciseY;
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            if (delta == 0) break;
            InputEvent e;
            e.kind = K::Wheel;
            e.x = mapping_.toStageX(lastPixelX_);
            e.y = mapping_.toStageY(lastPixelY_);
            e.delta = delta;
            queue.push(std::move(e));
            break;
        }
        case SDL_TEXTINPUT:
            eachCharacter(ev.text.text, sizeof ev.text.text, [&](std::string ch) {
                InputEvent e;
                e.kind = K::Text;
                e.text = std::move(ch);
                queue.push(std::move(e));
            });
            break;
        case SDL_TEXTEDITING: {
            // An input method's unfinished text, whole characters only (an empty text ends it).
            InputEvent e;
            e.kind = K::TextEditing;
            eachCharacter(ev.edit.text, sizeof ev.edit.text, [&](std::string ch) { e.text += ch; });
            queue.push(std::move(e));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.keysym.sym == SDLK_F11) {
                // Both the press and the release of F11 end here. Repeats are ignored, so holding
                // the key switches once.
                if (ev.type == SDL_KEYDOWN && !ev.key.repeat) out.toggleFullscreen = true;
                break;
            }
            const char* name = SDL_GetKeyName(ev.key.keysym.sym);
            // SDL gives an empty name for keys it cannot name, and those send no event.
            if (!name || !*name) break;
            InputEvent e;
            e.kind = ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            e.text = name;
            e.ctrl = (ev.key.keysym.mod & KMOD_CTRL) != 0;
            queue.push(std::move(e));
            break;
        }
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    if (touching()) {
                        // The pointer state is cleared and TouchEnded queued before FocusLost, so
                        // a reader of the queue sees the touch finish first. The window event has
                        // no position, so the last known one is used.
                        mouseDown_ = false;
                        finger_.reset();
                        touch(K::TouchEnded, lastPixelX_, lastPixelY_, queue);
                    }
                    InputEvent e;
                    e.kind = K::FocusLost;
                    queue.push(std::move(e));
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED: {
                    InputEvent e;
                    e.kind = K::FocusGained;
                    queue.push(std::move(e));
                    break;
                }
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // The drawable keeps the density it had; the window corrects this through setSizes
                    // once it has asked for the real drawable size.
                    const float px = pixelsPerPointX(), py = pixelsPerPointY();
                    // px and py were taken before this call because it replaces the sizes they
                    // come from. With 2 pixels per point, a window resized to 1000 points gets
                    // 2000 pixels.
                    setSizes(ev.window.data1, ev.window.data2,
                             static_cast<int>(std::lround(static_cast<float>(ev.window.data1) * px)),
                             static_cast<int>(std::lround(static_cast<float>(ev.window.data2) * py)));
                    InputEvent e;
                    e.kind = K::Resize;
                    e.width = mapping_.pixelWidth();
                    e.height = mapping_.pixelHeight();
                    queue.push(std::move(e));
                    out.resized = true;
                    break;
                }
                case SDL_WINDOWEVENT_EXPOSED: out.exposed = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: out.minimised = true; break;
                // For unrelated events minimised stays unset, so the window can tell "no longer
                // minimised" from "nothing changed".
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: out.minimised = false; break;
                default: break;
            }
            break;
        case SDL_AUDIODEVICEREMOVED:
            if (!ev.adevice.iscapture) out.audioDeviceRemoved = true;
            break;
        case SDL_QUIT: {
            InputEvent e;
            e.kind = K::Quit;
            queue.push(std::move(e));
            break;
        }
        default: break;
    }
    return out;
}

}  // namespace gld
