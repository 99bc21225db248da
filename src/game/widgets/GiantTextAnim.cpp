/*
 * Flies two text pictures in from opposite sides and, when asked, out again. Reaching the stage
 * triggers init, which draws both lines, places them beyond the visible edges and starts one tween
 * each; with fadeOut_ it also sets a timer that calls hideGiantText. That method swaps the tweens
 * for outward ones and closes the caption when the silver one completes. built_ and hiding_ let
 * each phase start only once, and teardown stops whatever is still running.
 */
#include "game/widgets/GiantTextAnim.h"

#include <exception>
#include <utility>

#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"

namespace gld {

std::shared_ptr<GiantTextAnim> GiantTextAnim::create(std::string goldText, std::string silverText, std::string section,
                                                     bool fadeOut) {
    return std::make_shared<GiantTextAnim>(std::move(goldText), std::move(silverText), std::move(section), fadeOut);
}

GiantTextAnim::GiantTextAnim(std::string goldText, std::string silverText, std::string section, bool fadeOut)
    : gText_(std::move(goldText)), sText_(std::move(silverText)), section_(std::move(section)), fadeOut_(fadeOut) {
    setName("GiantTextAnim");
    setTouchable(false);
    // Only reported: the caption is still built, with the empty name as its pool.
    if (section_.empty()) Trace::line("GiantTextAnim: no pool given for \"" + gText_ + "\"");
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { init(); });
}

GiantTextAnim::~GiantTextAnim() = default;

void GiantTextAnim::init() {
    auto me = self();
    if (built_ || closed() || !me) return;
    built_ = true;
    const Stage* s = stage();
    // Without a stage, or with a visible width of 0, the nominal stage edges are used. With
    // visible edges at -80 and 880, gold starts at 2080 and silver at -1280.
    const double right = s && s->visibleWidth() > 0 ? s->visibleRight() : Stage::kWidth;
    const double left = s && s->visibleWidth() > 0 ? s->visibleLeft() : 0;
    goldGiantText_ = addLine("GoldGiantTextMC", kGoldSequence, gText_, right + kOffScreen, kGoldY);
    silverGiantText_ = addLine("SilverGiantTextMC", kSilverSequence, sText_, left - kOffScreen, kSilverY);

    if (goldGiantText_) {
        goldTween_ = BTween::create(goldGiantText_, kFlyTicks, BTween::EASE_IN, kFlyPauseTicks);
        goldTween_->animate("x", 0);
        goldTween_->start();
    }
    if (silverGiantText_) {
        silverTween_ = BTween::create(silverGiantText_, kFlyTicks, BTween::EASE_IN, kFlyPauseTicks);
        silverTween_->animate("x", 0);
        silverTween_->start();
    }
    if (fadeOut_) {
        // The timer holds a weak pointer, so a pending hide does not keep a discarded caption
        // alive.
        std::weak_ptr<GiantTextAnim> weak = std::static_pointer_cast<GiantTextAnim>(me);
        hideTimer_ = timers_.setTimeout(kHideAfterMs, [weak] {
            if (auto g = weak.lock()) g->hideGiantText();
        });
    }
}

// Returns null when the picture cannot be made. Callers test each line separately, so one failed
// line does not stop the other from flying in.
std::shared_ptr<Image> GiantTextAnim::addLine(std::string_view clipName, std::string_view sequence,
                                              const std::string& text, double x, double y) {
    // The keys are fixed: a picture left by an earlier caption of this pool would show its text.
    TexturePack::deleteTexturePack(section_, sequence);
    std::shared_ptr<Image> line;
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        clip.child("txt").setText(text);
        line = Assets::convertToImage(clip, section_, sequence);
    } catch (const std::exception& e) {
        Trace::line("GiantTextAnim: no " + std::string(sequence) + " picture for \"" + text + "\" (" + e.what() + ")");
        return nullptr;
    }
    line->setTouchable(false);
    line->setPosition(x, y);
    addChild(line);
    return line;
}

void GiantTextAnim::hideGiantText() {
    if (closed() || hiding_) return;
    hiding_ = true;
    // A caller may hide the caption early; the timed hide is then no longer needed.
    timers_.cancelAll();
    hideTimer_ = 0;
    std::weak_ptr<GiantTextAnim> weak = std::static_pointer_cast<GiantTextAnim>(self());
    if (goldGiantText_) {
        // The inward tween may still be running and drives the same x, so it is stopped before the
        // outward one takes over.
        if (goldTween_) goldTween_->stop();
        goldTween_ = BTween::create(goldGiantText_, kFlyTicks, BTween::EASE_IN);
        goldTween_->animate("x", kHideToX);
        goldTween_->start();
    }
    if (silverGiantText_) {
        if (silverTween_) silverTween_->stop();
        silverTween_ = BTween::create(silverGiantText_, kFlyTicks, BTween::EASE_IN);
        silverTween_->animate("x", -kHideToX);
        // One callback is enough, because both outward tweens start in this call and last the same
        // number of ticks.
        silverTween_->onComplete = [weak] {
            if (auto g = weak.lock()) g->killMe();
        };
        silverTween_->start();
    } else {
        // Nothing to wait for.
        killMe();
    }
}

void GiantTextAnim::teardown() {
    timers_.cancelAll();
    hideTimer_ = 0;
    // Loops over the addresses of the members so that reset clears the members themselves, not
    // copies. Tweens stop before the images they move are removed.
    for (auto* t : {&goldTween_, &silverTween_}) {
        if (*t) (*t)->stop();
        t->reset();
    }
    for (auto* line : {&goldGiantText_, &silverGiantText_}) {
        if (!*line) continue;
        (*line)->removeFromParent(true);
        line->reset();
    }
    // Deleted only after both images have left the display, as they were drawn from these
    // textures.
    TexturePack::deleteTexturePack(section_, kGoldSequence);
    TexturePack::deleteTexturePack(section_, kSilverSequence);
    removeEventListeners();
}

}  // namespace gld
