/*
 * Runs the advisor's tip from its slide-in to its close. create() constructs the box and calls
 * open(), which draws bubble and ring, starts the slide and listens for display frames;
 * activateButtons then adds the timed fade and the tap, unless the tip is a staying one. The
 * fade's end and a tap both lead to killMe. teardown stops the tweens and listeners before it
 * deletes the pool the pictures live in.
 */
#include "game/widgets/ProTipBox.h"

#include <exception>
#include <numbers>
#include <utility>

#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/TouchEvent.h"

namespace gld {
namespace {

// One degree in radians, the unit setRotation takes; a full turn of the ring lasts 360 frames.
constexpr double kTurnPerFrame = std::numbers::pi / 180;

}  // namespace

std::shared_ptr<ProTipBox> ProTipBox::create(std::string main, int proFrame, int disappearAfter, int xpos, int ypos) {
    auto box = std::make_shared<ProTipBox>(std::move(main), proFrame, disappearAfter, xpos, ypos);
    // Opening is a separate step because open() takes owning pointers to the box from self(), and
    // the constructor runs before a shared pointer owns it.
    box->open();
    return box;
}

ProTipBox::ProTipBox(std::string main, int proFrame, int disappearAfter, int xpos, int ypos)
    : proTipMain_(std::move(main)), proFrame_(proFrame), disappearAfter_(disappearAfter), xpos_(xpos), ypos_(ypos) {
    setName("ProTipBox");
}

ProTipBox::~ProTipBox() = default;

void ProTipBox::open() {
    if (opened_ || closed()) return;
    opened_ = true;
    drawPictures();

    setPosition(0, kStartY);
    // The tween moves the whole box, so the ring slides up together with the bubble.
    slideTween_ = BTween::create(self(), kSlideTicks, BTween::EASE_OUT);
    slideTween_->animate("y", 0);
    slideTween_->start();

    std::weak_ptr<ProTipBox> weak = std::static_pointer_cast<ProTipBox>(self());
    enterFrameListener_ = addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            if (auto b = weak.lock()) b->onEnterFrame();
        },
        weak);

    // The frame listener is already in place here, so the ring of a staying tip turns and glows
    // too.
    if (proFrame_ == kStayingFrame) {
        // It stays until its screen closes it, and takes no touches.
        setTouchable(false);
        return;
    }
    activateButtons();
}

void ProTipBox::drawPictures() {
    std::shared_ptr<DisplayObject> bubble;
    try {
        DrawnClip clip = DrawnClip::make("ProTipBoxMC");
        if (proFrame_ < 1 || proFrame_ > clip.totalFrames()) {
            Trace::line("ProTipBox: ProTipBoxMC has no frame " + std::to_string(proFrame_));
        } else {
            clip.gotoAndStop(proFrame_);
            clip.child("speechBubbleImage/speechText").setText(proTipMain_);
            bubble = Assets::convertToImage(clip, kPool, kBubbleSequence, proFrame_, proFrame_);
        }
    } catch (const std::exception& e) {
        Trace::line(std::string("ProTipBox: no bubble picture (") + e.what() + ")");
    }
    // An empty sprite stands in for a bubble that could not be drawn. The fade still has a target,
    // so the box closes on time even with nothing to see.
    if (!bubble) bubble = std::make_shared<Sprite>();
    bubble->setName("proTipBoxImage");
    bubble->setPosition(0, 0);
    proTipBoxImage_ = std::move(bubble);
    addChild(proTipBoxImage_);

    std::shared_ptr<DisplayObject> ring;
    try {
        DrawnClip clip = DrawnClip::make("ProTipCircle");
        ring = Assets::convertToImage(clip, kPool, kRingSequence);
    } catch (const std::exception& e) {
        Trace::line(std::string("ProTipBox: no ring picture (") + e.what() + ")");
    }
    if (!ring) ring = std::make_shared<Sprite>();
    ring->setName("proTipCircle");
    // The ring is added after the bubble and lies above it; being untouchable, it does not take
    // the bubble's taps.
    ring->setTouchable(false);
    ring->setPosition(xpos_, ypos_);
    ring->setAlpha(0);
    ring->setBlendMode(std::string("add"));
    proTipCircle_ = std::move(ring);
    addChild(proTipCircle_);
}

void ProTipBox::onEnterFrame() {
    if (closed() || !proTipCircle_) return;
    proTipCircle_->setRotation(proTipCircle_->rotation() + kTurnPerFrame);
    ++ptcounter_;
    // Ten steps of 0.05 add up in doubles to just under 0.5, so an eleventh is taken, on the 71st
    // frame, and the opacity stays near 0.55.
    if (ptcounter_ > kGlowAfterFrames && proTipCircle_->alpha() < kGlowBelow)
        proTipCircle_->setAlpha(proTipCircle_->alpha() + kGlowStep);
}

void ProTipBox::activateButtons() {
    if (closed() || proFrame_ == kStayingFrame || !proTipBoxImage_) return;
    std::weak_ptr<ProTipBox> weak = std::static_pointer_cast<ProTipBox>(self());
    // The fade is made once, so calling this again after deactivateButtons brings back the touches
    // without restarting the wait. With disappearAfter_ at 500 the box closes 530 ticks after the
    // fade tween starts.
    if (!fadeTween_) {
        // The bubble fades; the ring glows on until the box closes.
        fadeTween_ = BTween::create(proTipBoxImage_, kFadeTicks, BTween::LINEAR, disappearAfter_);
        fadeTween_->fadeTo(0);
        fadeTween_->onComplete = [weak] {
            if (auto b = weak.lock()) b->killMe();
        };
        fadeTween_->start();
    }
    proTipBoxImage_->setTouchable(true);
    if (touchListener_) return;
    touchListener_ = addEventListener(
        TouchEvent::TOUCH,
        [weak](Event& e) {
            if (auto b = weak.lock()) b->onTouch(e);
        },
        weak);
}

void ProTipBox::onTouch(Event& e) {
    if (closed() || !proTipBoxImage_) return;
    const TouchEvent* te = e.asTouchEvent();
    if (!te) return;
    const Touch* t = te->getTouch(proTipBoxImage_.get(), TouchPhase::Ended);
    if (t && t->isClickOn(proTipBoxImage_.get())) killMe();
}

void ProTipBox::deactivateButtons() {
    if (touchListener_) removeEventListener(TouchEvent::TOUCH, touchListener_);
    // Zero stands for no listener, which makes a repeated call harmless and lets activateButtons
    // add a new one. The fade is left running.
    touchListener_ = 0;
    if (proTipBoxImage_) proTipBoxImage_->setTouchable(false);
}

void ProTipBox::removeAssets() { TexturePack::deleteTexturePack(kPool); }

void ProTipBox::teardown() {
    // The loop goes over pointers to the members, so reset() empties the fields themselves and not
    // copies of them.
    for (auto* t : {&slideTween_, &fadeTween_}) {
        if (!*t) continue;
        (*t)->stop();
        t->reset();
    }
    if (enterFrameListener_) removeEventListener(Event::ENTER_FRAME, enterFrameListener_);
    enterFrameListener_ = 0;
    deactivateButtons();
    removeAssets();
    removeEventListeners();
}

void ProTipBox::dispose() {
    // Disposed without a close (the stage went): it closes silently.
    OverlayWidget::dispose();
    // The pictures are let go after the base class's dispose, since a close made there still uses
    // the bubble in deactivateButtons.
    proTipBoxImage_.reset();
    proTipCircle_.reset();
}

}  // namespace gld
