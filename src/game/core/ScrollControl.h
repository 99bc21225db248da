#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace gld {

class DisplayObject;
class Event;

// The kinetic scroller: lets the player drag a display object that is larger than the area it is
// seen through (the viewport). The object follows the finger with a lag (an eighth of the
// remaining way per frame), glides on after the release at 0.95 of its speed per frame until it
// falls below 1 unit per frame, and stays inside the viewport with no overscroll. The mouse wheel
// and a steady vertical drift (autoScrollY) move it too.
//
// It listens to the stage's touches, the target's frames and the target's removal from the stage
// (which stops it), and never consumes a touch: buttons inside the content get their taps. It
// holds the target weakly and has no timers. Destroying it stops it.
class ScrollControl {
public:
    // The axes a drag moves.
    static constexpr std::string_view HORIZONTAL = "horizontal";
    static constexpr std::string_view VERTICAL = "vertical";
    static constexpr std::string_view BOTH = "both";

    ScrollControl();
    ScrollControl(const ScrollControl&) = delete;
    ScrollControl& operator=(const ScrollControl&) = delete;
    ~ScrollControl();

    // Binds the scroller to a target that is already on the stage and starts it. The viewport is
    // in the target's parent's coordinates; none means the stage's size at (0, 0). A target that
    // is not on the stage is traced and leaves the scroller as it was.
    void init(const std::shared_ptr<DisplayObject>& target, std::string_view type,
              std::optional<Rectangle> viewPort = std::nullopt);
    // Stops listening to everything. disable() is the same.
    void kill();
    void disable() { kill(); }
    // Starts a scroller that has a target again (its target must be on the stage; if it is not, or
    // it has gone, the call is traced and does nothing).
    void enable();
    // Listens to the mouse wheel of the target's stage, if the scroller is active and nothing
    // listens to that stage's wheel yet (so one scroller at a time has the wheel).
    void enableScrollWheel();

    bool scrolling() const { return scrolling_; }
    bool active() const { return active_; }
    // Touches must begin (and move) inside the tap area to count.
    bool restrictTapArea() const { return restrictTapArea_; }
    void setRestrictTapArea(bool on) { restrictTapArea_ = on; }
    // In stage coordinates; the viewport while none is set.
    Rectangle tapArea() const { return tapArea_ ? *tapArea_ : viewPort_; }
    void setTapArea(std::optional<Rectangle> area) { tapArea_ = area; }
    // The follow speed, in units per frame, above which a held drag counts as scrolling.
    int pixel_sensitivity() const { return pixelSensitivity_; }
    void set_pixel_sensitivity(int units) { pixelSensitivity_ = units; }
    // Whether the vertical axis is held inside the viewport (the horizontal one always is).
    bool restrictBounds() const { return restrictBounds_; }
    void setRestrictBounds(bool on) { restrictBounds_ = on; }
    // Whether init attaches the mouse wheel.
    bool wheelEnabled() const { return wheelEnabled_; }
    void setWheelEnabled(bool on) { wheelEnabled_ = on; }
    const Rectangle& getViewPort() const { return viewPort_; }

    // Speeds in units per display frame.
    double vx = 0;
    double vy = 0;
    // Units added to the target's y on every frame.
    double autoScrollY = 0;
    // After a frame in which the target moved.
    std::function<void()> onMove;
    // When a touch that was scrolling ends.
    std::function<void()> onRelease;

private:
    enum class Axes { None, Horizontal, Vertical, Both };

    bool startListening(DisplayObject& target);
    void onTouch(Event& event);
    void onWheel(const Event& event);
    void onFrame();
    bool insideTapArea(double stageX, double stageY) const;

    std::weak_ptr<DisplayObject> target_;
    Axes axes_ = Axes::None;
    Rectangle viewPort_;
    Point follow_;
    std::optional<Point> grab_;
    std::optional<Rectangle> tapArea_;
    bool scrolling_ = false;
    bool restrictTapArea_ = true;
    bool wheelEnabled_ = true;
    bool active_ = false;
    int pixelSensitivity_ = 5;
    bool restrictBounds_ = true;

    // The objects listened to, and the listeners, so that kill() can take them away again.
    std::weak_ptr<DisplayObject> listenedTarget_;
    std::weak_ptr<DisplayObject> listenedStage_;
    std::weak_ptr<DisplayObject> wheelStage_;
    EventDispatcher::ListenerId touchId_ = 0, removedId_ = 0, frameId_ = 0, wheelId_ = 0;
    // True while this scroller lives. Its listeners run only while the flag is owned, and a
    // callback that may destroy the scroller is followed by a look at the flag.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace gld
