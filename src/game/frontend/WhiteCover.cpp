/*
 * Fades one white quad in and out over a screen. The quad is made at the first rise and kept, and
 * each method takes its running tweens off the cue first, so two fades never pull at its opacity
 * together.
 */
#include "game/frontend/WhiteCover.h"

#include "game/btween/BTween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"

namespace gld {

void WhiteCover::rise(DisplayObjectContainer& screen, const Rectangle& area, std::function<void()> covered) {
    if (!quad_) quad_ = std::make_shared<Quad>(area.width, area.height, 0xFFFFFF);
    BTween::removeTargetFromCue(quad_);
    quad_->setPosition(area.left(), area.top());
    quad_->setAlpha(0);
    screen.addChild(quad_);
    auto t = BTween::create(quad_, kTicks, BTween::EASE_IN);
    t->fadeTo(1);
    t->onComplete = std::move(covered);
    t->start();
}

void WhiteCover::fall() {
    if (!quad_) return;
    BTween::removeTargetFromCue(quad_);
    // A rise cut short would leave the opacity part way.
    quad_->setAlpha(1);
    auto t = BTween::create(quad_, kTicks, BTween::EASE_IN, kPauseTicks);
    t->fadeTo(0);
    t->start();
}

void WhiteCover::stop() {
    if (quad_) BTween::removeTargetFromCue(quad_);
}

}  // namespace gld
