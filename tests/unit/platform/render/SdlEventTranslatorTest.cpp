/*
 * Feeds hand-built SDL events to a SdlEventTranslator and compares the InputEvents it queues, and
 * the flags it returns, with what the game should see. Small builder functions fill in just the
 * fields of an event that matter; the main test runs them through a table of event sequences, and
 * the later tests look at modifiers, window changes and device loss. The translator remembers
 * things between calls, such as a held touch, the mouse position and the window size, so the order
 * of events within a test is part of its input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/render/SdlEventTranslator.h"

namespace gld {
namespace {

using K = InputEvent::Kind;

// `which` names the device: the default 0 stands for a real mouse, while SDL_TOUCH_MOUSEID marks
// the mouse events SDL makes up from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// Finger positions are fractions of the window, not pixels: (0.5, 0.25) in a 1920 x 1080 window is
// pixel (960, 270), which maps to stage (400, 150).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Both amounts are set, as SDL does: the precise one as given and the whole one cut towards zero.
// A flipped wheel reports the opposite sign, so -2 flipped is expected to arrive as 2.
SDL_Event wheel(float y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}
SDL_Event text(const char* t) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // One byte less than the buffer is the limit, which leaves room for the terminator; strncpy
    // fills the rest with zeros when the string is shorter.
    std::strncpy(e.text.text, t, sizeof e.text.text - 1);
    return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event editing(const char* t) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, t, sizeof e.edit.text - 1);
    return e;
}
// SDL_Event is a union, so this may be given key events only: on another type the write would land
// in that event's own fields.
SDL_Event withMod(SDL_Event e, Uint16 mod) {
    e.key.keysym.mod = mod;
    return e;
}
SDL_Event window(Uint8 event, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}
SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// What one queued event must look like. Fields left out of a table row expect zero or empty text,
// so a row such as {K::Quit} also checks that no position, text or delta comes with it.
struct Want {
    K kind;
    float x = 0, y = 0;
    std::string text = {};
    float delta = 0;
};

std::string describe(const InputEvent& e) {
    return std::to_string(static_cast<int>(e.kind)) + " (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ") '" +
           e.text + "' " + std::to_string(e.delta);
}

TEST(SdlEventTranslator, TurnsSdlEventsIntoStageInput) {
    const Uint32 touchMouse = SDL_TOUCH_MOUSEID;
    // Positions follow from fitting the 800 x 600 stage into 1920 x 1080: the scale is min(2.4,
    // 1.8) = 1.8 and the side bars are (1920 - 1440) / 2 = 240 pixels wide. Pixel 1140 therefore
    // becomes (1140 - 240) / 1.8 = 500, and pixel 240 is the stage's left edge.
    struct Case {
        const char* name;
        // Texts are UTF-8. A byte that cannot start a character, such as ff, is dropped while its
        // neighbours pass; that literal is split because the b would otherwise be read as a third
        // hex digit. In the editing case the cut-off bytes e3 81 are left out until the whole
        // character arrives.
        std::vector<SDL_Event> events;
        std::vector<Want> want;
    } cases[] = {
        {"press, drag, release in a 1920 x 1080 window",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), mouseMotion(1140, 540), mouseButton(SDL_MOUSEBUTTONUP, 240, 0)},
         {{K::TouchBegan, 400, 300}, {K::TouchMoved, 500, 300}, {K::TouchEnded, 0, 0}}},
        {"moving without a press is no touch", {mouseMotion(10, 10), mouseButton(SDL_MOUSEBUTTONUP, 10, 10)}, {}},
        {"other buttons are no touch",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540, SDL_BUTTON_RIGHT), mouseMotion(1000, 540)},
         {}},
        {"mouse events made up from touches are ignored",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540, SDL_BUTTON_LEFT, touchMouse), mouseMotion(1000, 540, touchMouse)},
         {}},
        {"the first finger touches, others are ignored",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
          finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f),
          finger(SDL_FINGERUP, 8, 0.2f, 0.2f), finger(SDL_FINGERUP, 7, 0.5f, 0.25f)},
         {{K::TouchBegan, 400, 300}, {K::TouchMoved, 400, 150}, {K::TouchEnded, 400, 150}}},
        {"wheel at the mouse",
         {mouseMotion(960, 540), wheel(1), wheel(-2, true), wheel(0)},
         {{K::Wheel, 400, 300, "", 1}, {K::Wheel, 400, 300, "", 2}}},
        {"text, one character each",
         {text("añ€😀"), text("a\xff"
                             "b")},
         {{K::Text, 0, 0, "a"},
          {K::Text, 0, 0, "ñ"},
          {K::Text, 0, 0, "€"},
          {K::Text, 0, 0, "😀"},
          {K::Text, 0, 0, "a"},
          {K::Text, 0, 0, "b"}}},
        {"keys by name, F11 kept back",
         {key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_RETURN), key(SDL_KEYDOWN, SDLK_F11),
          key(SDL_KEYUP, SDLK_F11), key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_F5)},
         {{K::KeyDown, 0, 0, "Return"},
          {K::KeyUp, 0, 0, "Return"},
          {K::KeyDown, 0, 0, "Escape"},
          {K::KeyDown, 0, 0, "F5"}}},
        {"focus lost ends a held touch",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), window(SDL_WINDOWEVENT_FOCUS_LOST),
          mouseButton(SDL_MOUSEBUTTONUP, 960, 540), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {{K::TouchBegan, 400, 300}, {K::TouchEnded, 400, 300}, {K::FocusLost}, {K::FocusGained}}},
        {"an input method's unfinished text, whole characters, then its end",
         {editing("ka\xe3\x81"), editing("\xe3\x81\x8b"), editing("")},
         {{K::TextEditing, 0, 0, "ka"}, {K::TextEditing, 0, 0, "\xe3\x81\x8b"}, {K::TextEditing, 0, 0, ""}}},
        {"held keys repeat as key-downs",
         {key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_BACKSPACE, true)},
         {{K::KeyDown, 0, 0, "Backspace"}, {K::KeyDown, 0, 0, "Backspace"}}},
        {"quit", {quit()}, {{K::Quit}}},
    };
    for (const Case& c : cases) {
        // A new translator and queue for each case, so that a touch still held at the end of one
        // cannot turn the next one's mouse moves into drags.
        SdlEventTranslator t(1920, 1080);
        InputQueue q;
        for (const SDL_Event& e : c.events) t.translate(e, q);
        // Fatal on purpose: with too few events the loop below would pop from an empty queue.
        ASSERT_EQ(q.size(), c.want.size()) << c.name;
        for (const Want& w : c.want) {
            const InputEvent e = q.pop();
            EXPECT_EQ(e.kind, w.kind) << c.name << ": " << describe(e);
            EXPECT_NEAR(e.x, w.x, 1e-3) << c.name << ": " << describe(e);
            EXPECT_NEAR(e.y, w.y, 1e-3) << c.name << ": " << describe(e);
            EXPECT_EQ(e.text, w.text) << c.name;
            EXPECT_FLOAT_EQ(e.delta, w.delta) << c.name;
        }
    }
}

TEST(SdlEventTranslator, KeysSayWhetherAControlKeyWasHeld) {
    SdlEventTranslator t;
    InputQueue q;
    t.translate(withMod(key(SDL_KEYDOWN, SDLK_v), KMOD_LCTRL), q);
    t.translate(withMod(key(SDL_KEYDOWN, SDLK_v), KMOD_RCTRL | KMOD_SHIFT), q);
    t.translate(withMod(key(SDL_KEYDOWN, SDLK_v), KMOD_SHIFT), q);
    ASSERT_EQ(q.size(), 3u);
    // Either control key counts, also together with shift, but shift alone does not. The text is
    // the key's name, hence a capital V in all three.
    for (bool ctrl : {true, true, false}) {
        const InputEvent e = q.pop();
        EXPECT_EQ(e.text, "V");
        EXPECT_EQ(e.ctrl, ctrl);
    }
}

TEST(SdlEventTranslator, WindowChangesReachTheWindowAndTheMapping) {
    SdlEventTranslator t;
    InputQueue q;
    EXPECT_TRUE(t.translate(key(SDL_KEYDOWN, SDLK_F11), q).toggleFullscreen);
    // A repeated F11 must not toggle again, or holding the key would flip the window back and
    // forth.
    EXPECT_FALSE(t.translate(key(SDL_KEYDOWN, SDLK_F11, true), q).toggleFullscreen) << "held down: once";

    const auto resized = t.translate(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080), q);
    EXPECT_TRUE(resized.resized);
    ASSERT_EQ(q.size(), 1u);
    const InputEvent e = q.pop();
    EXPECT_EQ(e.kind, K::Resize);
    EXPECT_EQ(e.width, 1920);
    EXPECT_EQ(e.height, 1080);
    // The left bar of 240 pixels divided by the scale 1.8, negative because it lies left of stage
    // x 0.
    EXPECT_NEAR(t.mapping().visibleLeft(), -133.333f, 1e-2);

    // Compared as optionals, so that "restored" (false) is told apart from "nothing changed"
    // (empty).
    EXPECT_EQ(t.translate(window(SDL_WINDOWEVENT_MINIMIZED), q).minimised, std::optional<bool>(true));
    EXPECT_EQ(t.translate(window(SDL_WINDOWEVENT_RESTORED), q).minimised, std::optional<bool>(false));
    EXPECT_TRUE(q.empty());

    // A high-density drawable: mouse points are scaled to pixels before mapping to the stage.
    t.setSizes(800, 600, 1600, 1200);
    // Point (400, 300) is pixel (800, 600) at two pixels a point; dividing by the scale of 2 gives
    // stage (400, 300) again.
    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 300), q);
    const InputEvent touch = q.pop();
    EXPECT_NEAR(touch.x, 400, 1e-3);
    EXPECT_NEAR(touch.y, 300, 1e-3);
    EXPECT_FLOAT_EQ(t.mapping().scale(), 2.0f) << "the stage is drawn at the drawable's density";

    // Resized on that screen: the resize and the mapping are in the drawable's pixels, not in the
    // window's points, so the stage stays at two pixels a unit.
    t.translate(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 600), q);
    ASSERT_EQ(q.size(), 1u);
    const InputEvent dense = q.pop();
    EXPECT_EQ(dense.width, 2000);
    EXPECT_EQ(dense.height, 1200);
    EXPECT_FLOAT_EQ(t.mapping().scale(), 2.0f);
    // The drawable is now 2000 x 1200, so the scale is min(2.5, 2) = 2 and each side bar is 200
    // pixels. Point 500 is pixel 1000, and (1000 - 200) / 2 = 400.
    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 300), q);
    const InputEvent centre = q.pop();
    EXPECT_NEAR(centre.x, 400, 1e-3);
    EXPECT_NEAR(centre.y, 300, 1e-3);
}

TEST(SdlEventTranslator, ReportsExposureAndALostOutputDevice) {
    SdlEventTranslator t;
    InputQueue q;
    // Exposure and device loss come back as flags in the result alone; the queue must still be
    // empty at the end.
    EXPECT_TRUE(t.translate(window(SDL_WINDOWEVENT_EXPOSED), q).exposed);
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.iscapture = 0;
    EXPECT_TRUE(t.translate(removed, q).audioDeviceRemoved);
    removed.adevice.iscapture = 1;  // a microphone is none of the game's business
    EXPECT_FALSE(t.translate(removed, q).audioDeviceRemoved);
    EXPECT_TRUE(q.empty());
}

}  // namespace
}  // namespace gld
