/*
 * Shows frame rate and memory in a small translucent box. create builds the box and hooks frame to
 * the enter-frame event; frame counts over a window of at least kUpdateMs, then has write renew
 * the text.
 */
#include "framework/StatsDisplay.h"

#include <cmath>
#include <cstdio>

#include "framework/SkellowLibrary.h"
#include "platform/base/ProcessMemory.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/loop/Loop.h"

namespace gld {
namespace {

std::string oneDecimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

}  // namespace

std::shared_ptr<StatsDisplay> StatsDisplay::create() {
    auto s = std::make_shared<StatsDisplay>(Key{});
    auto back = std::make_shared<Quad>(kWidth, kHeight, 0x000000);
    back->setAlpha(0.75);
    s->addChild(back);
    s->field_ = std::make_shared<TextField>(kWidth - 4, kHeight, "", SkellowLibrary::arialRounded(), 10, 0xffffff);
    s->field_->setPosition(4, 0);
    s->field_->setHAlign(TextAlign::Left);
    s->addChild(s->field_);
    s->setTouchable(false);
    s->memoryMb_ = ProcessMemory::residentMb();
    s->write();
    // The listener holds a weak pointer, since a strong one stored in the object itself would keep
    // it alive for ever.
    std::weak_ptr<StatsDisplay> weak = s;
    s->addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            if (auto self = weak.lock()) self->frame();
        },
        weak);
    return s;
}

void StatsDisplay::frame() {
    const double now = Loop::main().nowMs();
    // The first frame, or a clock that went back, only opens a window and is not counted, so
    // frames_ counts intervals.
    if (since_ < 0 || now < since_) {
        since_ = now;
        frames_ = 0;
        return;
    }
    ++frames_;
    if (now - since_ < kUpdateMs) return;
    // Divides by the time really passed: 30 frames in 500 ms give 60.
    fps_ = frames_ * 1000.0 / (now - since_);
    memoryMb_ = ProcessMemory::residentMb();
    since_ = now;
    frames_ = 0;
    write();
}

std::string StatsDisplay::text() const { return field_ ? field_->text() : std::string(); }

void StatsDisplay::write() {
    field_->setText("FPS: " + std::to_string(static_cast<long long>(std::lround(fps_))) +
                    "\nMEM: " + oneDecimal(memoryMb_));
}

}  // namespace gld
