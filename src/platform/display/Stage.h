#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Juggler.h"
#include "platform/display/StageFocus.h"
#include "platform/display/Touch.h"
#include "platform/loop/InputEvent.h"

namespace gld {

class Sprite;

// The root of the display tree: the logical 800 × 600 stage. Besides the tree it holds
//  - the visible area: the part of the stage plane the window shows, in stage units (wider or
//    taller than 800 × 600 when the window's shape differs; screens may draw out there);
//  - the overlay: a layer drawn above the whole tree (the loading view, the splash bitmap). It is
//    on the stage (its objects have a stage, hear enter-frame and bubble to the stage) but it is
//    never hit: like a layer laid over the display, it does not stand between touches and the tree;
//  - the juggler, the animation clock of everything on it;
//  - the touch state: a touch goes to the object hit when it began, and stays with it.
class Stage : public DisplayObjectContainer {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr double kWidth = 800;
    static constexpr double kHeight = 600;

    static std::shared_ptr<Stage> create(double width = kWidth, double height = kHeight);
    Stage(Key, double width, double height);
    ~Stage() override;

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    // The colour the window is cleared to, 0xRRGGBB.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) {
        if (rgb != color_) DrawRevision::bump();
        color_ = rgb;
    }

    // Set by the window code: the visible screen's top-left corner and size in stage units (the
    // logical stage itself until then). A change sends "resize" to the stage's own listeners (not
    // to the tree) once the new area is in place.
    void setVisibleArea(double x, double y, double width, double height);
    const Rectangle& visibleArea() const { return visible_; }
    double visibleWidth() const { return visible_.width; }
    double visibleHeight() const { return visible_.height; }
    double visibleLeft() const { return visible_.left(); }
    double visibleTop() const { return visible_.top(); }
    double visibleRight() const { return visible_.right(); }
    double visibleBottom() const { return visible_.bottom(); }
    // How far the logical stage's top-left corner lies from the visible screen's, in stage units.
    double stageOffsetX() const { return -visible_.x; }
    double stageOffsetY() const { return -visible_.y; }

    DisplayObjectContainer& overlay();
    std::shared_ptr<DisplayObjectContainer> overlayShared() const;
    Juggler& juggler() { return juggler_; }

    // The loop's enter-frame phase: "enterFrame" (data: the passed seconds) to every object on the
    // stage that listens, tree and overlay. The set is taken first; an object that has left the
    // stage by its turn is skipped.
    void advanceFrame(double passedSeconds = 1.0 / 60.0);

    // Touch began / moved / ended at stage units, and the mouse wheel ("mouseWheel", bubbling,
    // data: the delta) to the object under the event's position; text, input-method text and keys
    // to the focused text field (see StageFocus). True when the stage took the event: a key is
    // taken only by a focused field. Other kinds are not the stage's.
    bool handleInput(const InputEvent& event);
    // The keyboard focus of the stage's text fields.
    StageFocus& focus() { return focus_; }
    const StageFocus& focus() const { return focus_; }
    // The touch in progress, if any.
    const Touch* activeTouch() const { return touch_ ? &*touch_ : nullptr; }

    // Draws the tree, then the overlay, into `renderer` (beginFrame/endFrame are the caller's).
    void render(Renderer& renderer);
    using DisplayObjectContainer::render;

    // Called for every bubbling event that reaches the stage, before the stage's own listeners.
    void setBubbleObserver(std::function<void(const Event&)> observer) { bubbleObserver_ = std::move(observer); }

    // The stage is hit wherever nothing else is (unless it is made untouchable: then nothing is).
    DisplayObject* hitTest(const Point& localPoint) override;
    Stage* asStage() override { return this; }
    void dispose() override;
    std::string className() const override { return "Stage"; }

protected:
    void bubblingEventArrived(const Event& event) override;

private:
    DisplayObject* touchTargetAt(double x, double y);
    // A share of `object` to keep it alive for the touch (none for the stage itself).
    std::shared_ptr<DisplayObject> holdFor(DisplayObject* object);
    void dispatchTouch(const Touch& touch);
    // A captured target that has left the stage hands the rest of its touch to the stage.
    void keepTargetOnStage(Touch& touch);

    double width_, height_;
    std::uint32_t color_ = 0xffffff;
    Rectangle visible_;
    std::shared_ptr<Sprite> overlay_;
    Juggler juggler_;
    DisplayRenderer drawer_;
    std::optional<Touch> touch_;
    StageFocus focus_{*this};
    int nextTouchId_ = 0;
    std::function<void(const Event&)> bubbleObserver_;
};

}  // namespace gld
