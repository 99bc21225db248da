#pragma once
#include <memory>

#include "platform/display/Point.h"

namespace gld {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended };

// One finger (or the mouse button) on the stage. The object hit when the touch began is its
// target for the whole touch: moves and the release go there too, even when the finger has left it.
class Touch {
public:
    int id() const { return id_; }
    TouchPhase phase() const { return phase_; }
    double globalX() const { return globalX_; }
    double globalY() const { return globalY_; }
    double previousGlobalX() const { return previousX_; }
    double previousGlobalY() const { return previousY_; }
    // The object the touch began on (the stage itself when nothing else was hit).
    DisplayObject* target() const { return target_; }
    // At the release: the object under the finger at that moment (null before).
    DisplayObject* releaseTarget() const { return releaseTarget_; }

    // The position in the space of `space` (null: stage coordinates).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    Point getMovement(const DisplayObject* space) const;

    // The touch's target is `object` or lies inside it.
    bool isTouching(const DisplayObject* object) const;
    // A click on `object`: the touch has ended, and both the press and the release were on
    // `object` (or on something inside it).
    bool isClickOn(const DisplayObject* object) const;

private:
    friend class Stage;
    int id_ = 0;
    TouchPhase phase_ = TouchPhase::Began;
    double globalX_ = 0, globalY_ = 0, previousX_ = 0, previousY_ = 0;
    // Targets are held for the length of the touch; the stage, which holds the touch, is not.
    DisplayObject* target_ = nullptr;
    std::shared_ptr<DisplayObject> targetHold_;
    DisplayObject* releaseTarget_ = nullptr;
    std::shared_ptr<DisplayObject> releaseHold_;
};

}  // namespace gld
