/*
 * Turns touches, wheel steps and frame ticks into the movement of one display object. The touch
 * and wheel handlers only record a wish, a position in follow_ or a speed in vy; onFrame alone
 * moves the target and then pulls it back to the viewport's edges. While grab_ is set the speed
 * comes from the distance still to go, otherwise the last speed fades out. Listening starts in
 * init or enable, which need a target on the stage, and ends in kill.
 */
#include "game/core/ScrollControl.h"

#include <cmath>
#include <string>

#include "platform/base/Trace.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace gld {
namespace {

// A held drag moves the target by this part of the remaining way per frame.
constexpr double kFollowDivisor = 8;
// A free glide keeps this much of its speed per frame...
constexpr double kFriction = 0.95;
// ...and stops below this speed.
constexpr double kStopSpeed = 1;
// Units of speed per unit of wheel delta.
constexpr double kWheelFactor = 4;

// The speed is tested before it is damped, so 1 still gives one last step of 0.95 and the frame
// after that gives 0.
double glide(double v) { return std::abs(v) < kStopSpeed ? 0 : v * kFriction; }

}  // namespace

ScrollControl::ScrollControl() : viewPort_{0, 0, Stage::kWidth, Stage::kHeight} {}

// Clearing the flag after kill tells a callback's caller further up the stack, which holds its own
// copy of the pointer, that this object is gone.
ScrollControl::~ScrollControl() {
    kill();
    *alive_ = false;
}

void ScrollControl::init(const std::shared_ptr<DisplayObject>& target, std::string_view type,
                         std::optional<Rectangle> viewPort) {
    Stage* stage = target ? target->stage() : nullptr;
    if (!stage) {
        Trace::line("ScrollControl.init :: target must be on the stage before calling init");
        return;
    }
    // The old listeners must go first: startListening overwrites their ids, and kill could not
    // find them afterwards.
    if (active_) kill();

    target_ = target;
    if (type == HORIZONTAL) {
        axes_ = Axes::Horizontal;
    } else if (type == VERTICAL) {
        axes_ = Axes::Vertical;
    } else if (type == BOTH) {
        axes_ = Axes::Both;
    } else {
        axes_ = Axes::None;
        Trace::line("ScrollControl.init :: unknown type \"" + std::string(type) + "\": drags move nothing");
    }
    viewPort_ = viewPort ? *viewPort : Rectangle{0, 0, stage->stageWidth(), stage->stageHeight()};

    // Starts from where the target stands, with no hold and no speed left from an earlier target.
    follow_ = {target->x(), target->y()};
    grab_.reset();
    vx = vy = 0;
    scrolling_ = false;

    startListening(*target);
}

void ScrollControl::enable() {
    const auto target = target_.lock();
    if (!target) {
        Trace::line("ScrollControl.enable :: the scroller has no target");
        return;
    }
    // A second start would add another set of listeners and lose the ids of the first.
    if (active_) return;
    if (!target->stage()) {
        Trace::line("ScrollControl.enable :: target must be on the stage");
        return;
    }
    startListening(*target);
}

bool ScrollControl::startListening(DisplayObject& target) {
    Stage* stage = target.stage();
    if (!stage) return false;
    const std::weak_ptr<const void> owner = alive_;

    touchId_ = stage->addEventListener(
        TouchEvent::TOUCH, [this](Event& e) { onTouch(e); }, owner);
    // Kept apart from target_, so that kill can reach this stage even when the target no longer
    // leads to it.
    listenedStage_ = stage->self();
    removedId_ = target.addEventListener(
        Event::REMOVED_FROM_STAGE, [this](Event&) { kill(); }, owner);
    frameId_ = target.addEventListener(
        Event::ENTER_FRAME, [this](Event&) { onFrame(); }, owner);
    listenedTarget_ = target.self();
    active_ = true;

    if (wheelEnabled_) enableScrollWheel();
    return true;
}

void ScrollControl::enableScrollWheel() {
    if (!active_ || wheelId_ != 0) return;
    const auto target = target_.lock();
    Stage* stage = target ? target->stage() : nullptr;
    if (!stage || stage->hasEventListener(Event::MOUSE_WHEEL)) return;
    wheelId_ = stage->addEventListener(
        Event::MOUSE_WHEEL, [this](Event& e) { onWheel(e); }, alive_);
    wheelStage_ = stage->self();
}

// Keeps target_, the axes and the speeds, so enable can start again without init, and a glide cut
// short goes on from its old speed. With the ids back at 0, a second call removes nothing.
void ScrollControl::kill() {
    active_ = false;
    grab_.reset();
    scrolling_ = false;
    if (const auto stage = listenedStage_.lock(); stage && touchId_ != 0)
        stage->removeEventListener(TouchEvent::TOUCH, touchId_);
    if (const auto target = listenedTarget_.lock()) {
        if (removedId_ != 0) target->removeEventListener(Event::REMOVED_FROM_STAGE, removedId_);
        if (frameId_ != 0) target->removeEventListener(Event::ENTER_FRAME, frameId_);
    }
    if (const auto stage = wheelStage_.lock(); stage && wheelId_ != 0)
        stage->removeEventListener(Event::MOUSE_WHEEL, wheelId_);
    touchId_ = removedId_ = frameId_ = wheelId_ = 0;
    listenedStage_.reset();
    listenedTarget_.reset();
    wheelStage_.reset();
}

bool ScrollControl::insideTapArea(double stageX, double stageY) const {
    return !restrictTapArea_ || tapArea().contains(stageX, stageY);
}

void ScrollControl::onTouch(Event& event) {
    if (!active_) return;
    const TouchEvent* touchEvent = event.asTouchEvent();
    if (!touchEvent || touchEvent->touches().empty()) return;
    const Touch& touch = touchEvent->touches().front();
    const auto target = target_.lock();
    if (!target) return;

    switch (touch.phase()) {
        case TouchPhase::Began: {
            if (!insideTapArea(touch.globalX(), touch.globalY())) return;
            // Measured in the parent's coordinates, as the target's x and y are. With the finger
            // at 300 and the target at 100, grab_ holds 200; moving the finger to 340 then asks
            // for 140, so the target does not jump to the finger.
            const Point p = touch.getLocation(target->parent());
            grab_ = Point{p.x - target->x(), p.y - target->y()};
            follow_ = {target->x(), target->y()};
            vx = vy = 0;
            return;
        }
        case TouchPhase::Moved: {
            // A finger that strays outside the tap area keeps its hold, and the target goes on
            // towards the last position asked for.
            if (!insideTapArea(touch.globalX(), touch.globalY()) || !grab_) return;
            const Point p = touch.getLocation(target->parent());
            if (axes_ == Axes::Both || axes_ == Axes::Horizontal) follow_.x = p.x - grab_->x;
            if (axes_ == Axes::Both || axes_ == Axes::Vertical) follow_.y = p.y - grab_->y;
            return;
        }
        // The tap area is not checked here, so a finger lifted outside it still lets go.
        case TouchPhase::Ended: {
            if (onRelease && scrolling_) {
                // The callback may stop or even destroy this scroller.
                const auto alive = alive_;
                // Calls a copy, since the callback may replace onRelease or destroy its owner.
                // scrolling_ is cleared only afterwards, so the callback still sees it true.
                const auto callback = onRelease;
                callback();
                if (!*alive) return;
            }
            grab_.reset();
            scrolling_ = false;
            return;
        }
    }
}

void ScrollControl::onWheel(const Event& event) {
    if (!active_) return;
    // Replaces the speed instead of adding to it: a delta of 3 sets 12, and the next frame without
    // a hold moves 11.4. During a hold onFrame overwrites it.
    vy = kWheelFactor * event.data().asDouble();
}

void ScrollControl::onFrame() {
    if (!active_) return;
    const auto target = target_.lock();
    if (!target) return;

    if (grab_) {
        // With 80 units to go the first step is 10, the next 8.75, so the target slows as it nears
        // the finger.
        vx = (follow_.x - target->x()) / kFollowDivisor;
        vy = (follow_.y - target->y()) / kFollowDivisor;
        // At the default sensitivity of 5, the gap must exceed 40 units in some frame; once set,
        // the mark stays until the touch ends or the scroller is stopped or bound again.
        if (std::abs(vx) > pixelSensitivity_ || std::abs(vy) > pixelSensitivity_) scrolling_ = true;
    } else {
        vx = glide(vx);
        vy = glide(vy);
    }

    Rectangle b = target->bounds();
    const bool wide = b.width > viewPort_.width;
    const bool tall = b.height > viewPort_.height;
    bool moved = false;
    if (vx != 0 && wide) {
        target->setX(target->x() + vx);
        moved = true;
    }
    if (!restrictBounds_ || (vy != 0 && tall)) {
        target->setY(target->y() + vy);
        moved = true;
    }
    if (!restrictBounds_ || (autoScrollY != 0 && tall)) {
        target->setY(target->y() + autoScrollY);
        moved = true;
    }

    // Measured again because the moves above have shifted the bounds.
    b = target->bounds();
    if (b.width > viewPort_.width) {
        // Closes a gap at either edge: with the viewport's right at 800 and the content's at 780,
        // x grows by 20. Zeroing the speed ends the glide there.
        if (b.left() > viewPort_.left()) {
            target->setX(target->x() - (b.left() - viewPort_.left()));
            vx = 0;
        } else if (b.right() < viewPort_.right()) {
            target->setX(target->x() + (viewPort_.right() - b.right()));
            vx = 0;
        }
    }
    if (restrictBounds_ && b.height > viewPort_.height) {
        if (b.top() > viewPort_.top()) {
            target->setY(target->y() - (b.top() - viewPort_.top()));
            vy = 0;
        } else if (b.bottom() < viewPort_.bottom()) {
            target->setY(target->y() + (viewPort_.bottom() - b.bottom()));
            vy = 0;
        }
    }

    if ((vx != 0 || vy != 0) && moved && onMove) {
        const auto callback = onMove;  // the callback may stop or destroy this scroller
        // Nothing of this object is touched after the call, so alive_ needs no look here.
        callback();
    }
}

}  // namespace gld
