/*
 * Carries a text through its stages, each begun by the one before. The constructor works out the
 * strings and waits for ADDED_TO_STAGE; init then draws the picture and starts the rise, whose end
 * starts the fade, whose end calls killMe. Rise and fade share the field tween_, so teardown has
 * one tween to stop. Their callbacks hold weak pointers, so a pending one neither keeps a text
 * alive nor reaches a destroyed one.
 */
#include "game/widgets/MiniText.h"

#include <cmath>
#include <utility>
#include <vector>

#include "game/core/GlobalVars.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/PDParticleLayer.h"
#include "platform/base/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"

namespace gld {
namespace {

// A number given as a whole double is kept as an integer, so 50.0 reads "50".
Value amountValue(double amount) {
    // 9e15 lies just below 2^53, so a whole double under it is exact and fits std::int64_t. The
    // finite test matters because casting NaN or an infinity to an integer is undefined. 12.5
    // fails the trunc test and 1e16 the size test; both stay doubles.
    if (std::isfinite(amount) && std::trunc(amount) == amount && std::fabs(amount) < 9e15) {
        return Value(static_cast<std::int64_t>(amount));
    }
    return Value(amount);
}

}  // namespace

MiniText::Rise MiniText::riseOf(int aFrame) {
    switch (aFrame) {
        case BATTLE_MESSAGE_STYLE: return {10, 60, 240};
        case QUICK_MESSAGE_STYLE: return {5, 120, 300};
        default: return {20, 120, 0};
    }
}

std::shared_ptr<MiniText> MiniText::show(const Value& amt, double xpos, double ypos, int aFrame) {
    const auto& layer = GlobalVars::TopPDparticleLayer;
    if (!layer) {
        Trace::line("MiniText: no top layer for \"" + (amt.isNullish() ? std::string() : amt.toString()) + "\"");
        return nullptr;
    }
    auto text = create(amt, xpos, ypos, aFrame);
    layer->addChild(text);
    return text;
}

std::shared_ptr<MiniText> MiniText::show(double amount, double xpos, double ypos, int aFrame) {
    return show(amountValue(amount), xpos, ypos, aFrame);
}

std::shared_ptr<MiniText> MiniText::create(const Value& amt, double xpos, double ypos, int aFrame) {
    return std::make_shared<MiniText>(amt, xpos, ypos, aFrame);
}

MiniText::MiniText(const Value& amt, double xpos, double ypos, int aFrame) : aFrame_(aFrame) {
    const bool isNumber = amt.isNumber();
    amt_ = amt.isNullish() ? std::string() : amt.toString();
    amtNum_ = isNumber ? amt.toInt() : 0;
    // The style is tested before the sign, so a distance of 30 reads "30m" and not "+30m". In the
    // other styles 50 reads "+50", while -5 and the text "50" get no sign.
    if (aFrame_ == DISTANCE_STYLE) {
        shownText_ = amt_ + "m";
    } else if (isNumber && amt.toNumber() > 0) {
        shownText_ = "+" + amt_;
    } else {
        shownText_ = amt_;
    }
    sequence_ = "miniText" + amt_ + "_s" + std::to_string(aFrame_);
    setName("MiniText");
    setTouchable(false);
    setPosition(xpos, ypos);
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { init(); });
}

MiniText::~MiniText() = default;

void MiniText::init() {
    auto me = self();
    // built_ keeps a text that reaches the stage a second time from drawing again and starting a
    // second rise.
    if (built_ || closed() || !me) return;
    built_ = true;
    if (aFrame_ == QUICK_MESSAGE_STYLE) closeEarlierMessages();
    addPicture();
    const Rise rise = riseOf(aFrame_);
    std::weak_ptr<MiniText> weak = std::static_pointer_cast<MiniText>(me);
    tween_ = BTween::create(me, rise.ticks, BTween::EASE_OUT, rise.pause);
    // y grows downwards, so rising means subtracting: a quick message placed at y 300 ends at 295.
    tween_->animate("y", y() - rise.distance);
    tween_->onComplete = [weak] {
        if (auto m = weak.lock()) m->fadeMinitextOut();
    };
    tween_->start();
}

void MiniText::closeEarlierMessages() {
    const DisplayObjectContainer* layer = parent();
    if (!layer) return;
    // The messages are gathered first and closed afterwards, because a close can change the
    // layer's child list and shift the indexes under the loop. The shared pointers keep each one
    // alive until its turn.
    std::vector<std::shared_ptr<MiniText>> earlier;
    for (int i = 0; i < layer->numChildren(); ++i) {
        auto other = std::dynamic_pointer_cast<MiniText>(layer->getChildAt(i));
        if (other && other.get() != this && other->aFrame_ == QUICK_MESSAGE_STYLE && !other->closed())
            earlier.push_back(std::move(other));
    }
    for (const auto& m : earlier) m->killMe();
}

void MiniText::addPicture() {
    picture_.show(*this, "MiniText", "MiniTextMC", aFrame_, kPool, sequence_,
                  [this](DrawnClip& clip) { clip.child("amtText").setText(shownText_); });
}

void MiniText::fadeMinitextOut() {
    auto me = self();
    if (closed() || !me) return;
    std::weak_ptr<MiniText> weak = std::static_pointer_cast<MiniText>(me);
    tween_ = BTween::create(me, kFadeTicks, BTween::EASE_OUT);
    tween_->fadeTo(0);
    tween_->onComplete = [weak] {
        if (auto m = weak.lock()) m->killMe();
    };
    tween_->start();
}

void MiniText::teardown() {
    if (tween_) {
        tween_->stop();
        tween_.reset();
    }
    picture_.release();
    removeEventListeners();
}

}  // namespace gld
