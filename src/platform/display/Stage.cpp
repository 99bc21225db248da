/*
 * Runs the root of the display tree: it routes input, spreads the frame event and draws the tree
 * below a separate overlay. Touch input follows a single record: a begin picks the target and
 * stores it, moves update it, and an end takes it out before telling the target. Listeners may
 * change the tree or start another touch during a dispatch, so the code works on local copies and
 * holds shared pointers to targets across calls. Text and key events go to the focus object
 * instead.
 */
#include "platform/display/Stage.h"

#include "platform/base/ErrorBoundary.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

namespace gld {

std::shared_ptr<Stage> Stage::create(double width, double height) {
    return std::make_shared<Stage>(Key{}, width, height);
}

Stage::Stage(Key, double width, double height)
    : width_(width), height_(height), visible_{0, 0, width, height}, overlay_(std::make_shared<Sprite>()) {
    overlay_->setName("overlay");
    overlay_->parent_ = this;  // on the stage, but not one of its children
}

Stage::~Stage() {
    // Others may still share the overlay through overlayShared(), so its raw parent pointer must
    // not outlast the stage.
    if (overlay_ && overlay_->parent_ == this) overlay_->parent_ = nullptr;
}

void Stage::setVisibleArea(double x, double y, double width, double height) {
    if (x == visible_.x && y == visible_.y && width == visible_.width && height == visible_.height) return;
    visible_ = {x, y, width, height};
    DrawRevision::bump();
    dispatchEventWith(std::string(Event::RESIZE));
}

DisplayObjectContainer& Stage::overlay() { return *overlay_; }
std::shared_ptr<DisplayObjectContainer> Stage::overlayShared() const { return overlay_; }

void Stage::advanceFrame(double passedSeconds) {
    // Shared pointers keep a listener alive even if an earlier one drops it from the tree.
    std::vector<std::shared_ptr<DisplayObject>> targets;
    collectListeners(*this, Event::ENTER_FRAME, targets);
    collectListeners(*overlay_, Event::ENTER_FRAME, targets);
    const Value passed(passedSeconds);
    for (const auto& t : targets) {
        if (t->stage() != this) continue;
        t->dispatchEventWith(std::string(Event::ENTER_FRAME), false, passed);
    }
}

DisplayObject* Stage::hitTest(const Point& localPoint) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = hitTestChildren(localPoint)) return hit;
    return this;
}

DisplayObject* Stage::touchTargetAt(double x, double y) { return hitTest(globalToLocal({x, y})); }

std::shared_ptr<DisplayObject> Stage::holdFor(DisplayObject* object) {
    // The stage keeps the touch record itself, so a share of itself in there would be a cycle that
    // keeps it alive.
    return object && object != this ? object->self() : nullptr;
}

void Stage::keepTargetOnStage(Touch& touch) {
    if (touch.target_ && touch.target_->stage() == this) return;
    touch.target_ = this;
    touch.targetHold_.reset();
}

void Stage::dispatchTouch(const Touch& touch) {
    if (!touch.target_) return;
    // Keeps the target alive while its listeners run.
    const auto hold = touch.targetHold_;
    TouchEvent event({touch});
    touch.target_->dispatchEvent(event);
}

bool Stage::handleInput(const InputEvent& event) {
    const double x = event.x, y = event.y;
    switch (event.kind) {
        case InputEvent::Kind::TouchBegan: {
            // A touch that never saw its end is simply forgotten.
            touch_.reset();
            DisplayObject* target = touchTargetAt(x, y);
            // The focus moves first; the touch goes to what was hit even if a focus listener moved it.
            const auto focusHold = holdFor(target);
            focus_.touchBegan(target);
            // Null only when the stage is invisible or untouchable; the focus has still been told.
            if (!target) return true;
            Touch t;
            t.id_ = ++nextTouchId_;
            t.phase_ = TouchPhase::Began;
            t.globalX_ = t.previousX_ = x;
            t.globalY_ = t.previousY_ = y;
            t.target_ = target;
            t.targetHold_ = holdFor(target);
            // Stored before the dispatch, so activeTouch() already answers inside the listeners.
            touch_ = t;
            dispatchTouch(t);
            return true;
        }
        case InputEvent::Kind::TouchMoved: {
            if (!touch_) return true;
            // A touch at x 10 moving to 15 reports previous 10 and current 15.
            touch_->previousX_ = touch_->globalX_;
            touch_->previousY_ = touch_->globalY_;
            touch_->globalX_ = x;
            touch_->globalY_ = y;
            touch_->phase_ = TouchPhase::Moved;
            keepTargetOnStage(*touch_);
            const Touch t = *touch_;  // a listener may begin a new touch meanwhile
            dispatchTouch(t);
            return true;
        }
        case InputEvent::Kind::TouchEnded: {
            if (!touch_) return true;
            Touch t = std::move(*touch_);
            // Cleared before the dispatch: listeners see no active touch, and one they begin is
            // not wiped afterwards.
            touch_.reset();
            t.previousX_ = t.globalX_;
            t.previousY_ = t.globalY_;
            t.globalX_ = x;
            t.globalY_ = y;
            t.phase_ = TouchPhase::Ended;
            // The release target is what lies under the touch now, while the event itself goes to
            // the captured target.
            t.releaseTarget_ = touchTargetAt(x, y);
            t.releaseHold_ = holdFor(t.releaseTarget_);
            keepTargetOnStage(t);
            dispatchTouch(t);
            return true;
        }
        case InputEvent::Kind::Wheel: {
            DisplayObject* target = touchTargetAt(x, y);
            if (!target) return true;
            const auto hold = holdFor(target);
            target->dispatchEventWith(std::string(Event::MOUSE_WHEEL), true, Value(static_cast<double>(event.delta)));
            return true;
        }
        case InputEvent::Kind::Text:
        case InputEvent::Kind::TextEditing:
        case InputEvent::Kind::KeyDown: return focus_.handle(event);
        default: return false;
    }
}

void Stage::render(Renderer& renderer) {
    drawer_.begin(renderer);
    drawer_.drawObject(*this, Matrix(), 1.0f, BlendModes::kNormal);
    drawer_.drawObject(*overlay_, Matrix(), 1.0f, BlendModes::kNormal);
    drawer_.end();
}

void Stage::dispose() {
    // The touch goes first, so its hold does not keep an object of the tree alive past the
    // disposal.
    touch_.reset();
    focus_.forget();
    juggler_.purge();
    overlay_->dispose();
    DisplayObjectContainer::dispose();
}

void Stage::bubblingEventArrived(const Event& event) {
    // An unset observer is skipped, since calling an empty std::function throws.
    if (bubbleObserver_) ErrorBoundary::guard("bubble observer", [&] { bubbleObserver_(event); });
}

}  // namespace gld
