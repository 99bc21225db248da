/*
 * Shows one blow's damage as a short-lived floating picture. The constructor only works out the
 * scale and the picture's key; arriving on the stage triggers init(), which draws the picture and
 * starts the spring. The spring's end starts the fade, and the fade's end closes the splat. The
 * caller must therefore set the position before adding it, as init() takes the current y as the
 * resting place.
 */
#include "game/widgets/DamageSplat.h"

#include <utility>

#include "game/toolkit/DrawnClip.h"
#include "platform/display/Event.h"
#include "platform/tween/Tweener.h"

namespace gld {

// Splats are made by their callers; scripts reach the floating texts through their functions.
std::shared_ptr<DamageSplat> DamageSplat::create(int amt, int dFrame, std::string extraString, int stars) {
    return std::make_shared<DamageSplat>(amt, dFrame, std::move(extraString), stars);
}

DamageSplat::DamageSplat(int amt, int dFrame, std::string extraString, int stars)
    : dmgAmt_(amt), dFrame_(dFrame), extraString_(std::move(extraString)), stars_(stars) {
    // 250 damage gives 1 + 0.2 = 1.2, so the spring starts at 0.6.
    maxScale_ = dmgAmt_ > 0 ? 1 + dmgAmt_ * kGrowPerDamage : kNoDamageScale;
    // Counts of 0 and 1 both show no stars, so they share the key part "_s0".
    sequence_ = "damageSplat" + std::to_string(dmgAmt_) + "_f" + std::to_string(dFrame_) + "_s" +
                std::to_string(stars_ > 1 ? stars_ : 0) + "_" + extraString_;
    setName("DamageSplat");
    setTouchable(false);
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { init(); });
}

DamageSplat::~DamageSplat() = default;

void DamageSplat::init() {
    // Being added to a stage again must not drop and spring the splat a second time.
    if (built_ || closed()) return;
    auto me = self();
    if (!me) return;
    built_ = true;
    setScale(maxScale_ * (dmgAmt_ > 0 ? 0.5 : 1));
    // Read before the drop, as this is where the spring has to return.
    const double restY = y();
    setY(restY + kDrop);
    addPicture();

    std::weak_ptr<DamageSplat> weak = std::static_pointer_cast<DamageSplat>(me);
    Tweener::main()
        .tween(me, kSpringSeconds)
        ->to("y", restY)
        .to("scaleX", maxScale_)
        .to("scaleY", maxScale_)
        .ease("easeOutElastic")
        .onComplete([weak] {
            if (auto s = weak.lock()) s->fadeSplatOut();
        });
}

void DamageSplat::addPicture() {
    picture_.show(*this, "DamageSplat", "DamageSplatMC", dFrame_, kPool, sequence_, [this](DrawnClip& clip) {
        if (dmgAmt_ > 0) {
            clip.child("damageText").setText(std::to_string(dmgAmt_));
            clip.child("extraStringText").setText(extraString_);
        } else {
            // Without damage the word takes the number's place, and the small text is cleared so
            // the clip's own wording does not show.
            clip.child("damageText").setText(extraString_);
            clip.child("extraStringText").setText("");
        }
        ClipChild swords = clip.child("miniStars");
        if (stars_ > 1) {
            swords.setVisible(true);
            // The frame number is the count itself; a count past the last frame leaves the clip on
            // the frame it had.
            if (stars_ <= swords.totalFrames()) swords.gotoAndStop(stars_);
        } else {
            swords.setVisible(false);
        }
    });
}

void DamageSplat::fadeSplatOut() {
    auto me = self();
    if (closed() || !me) return;
    std::weak_ptr<DamageSplat> weak = std::static_pointer_cast<DamageSplat>(me);
    Tweener::main()
        .tween(me, kFadeSeconds)
        ->to("alpha", 0)
        .delay(kFadeDelaySeconds)
        .ease("easeOutSine")
        .onComplete([weak] {
            if (auto s = weak.lock()) s->killMe();
        });
}

void DamageSplat::teardown() {
    // The tweens are found by their target, so this ends the spring or the fade, whichever is
    // running.
    if (auto me = self()) Tweener::main().removeTweens(me);
    picture_.release();
    removeEventListeners();
}

}  // namespace gld
