/*
 * Runs an achievement toast from creation to close. The constructor fixes the texts and the
 * timing, then start() builds the pictures, places the toast and sets two tweens going: the end of
 * the fade-in credits the star, the end of the slide closes the toast. A tap or an outside close
 * can come sooner, so teardown() credits the star itself and a flag keeps that to one time. The
 * stacking count decides the height, the delays and whether the starburst, sound and particles
 * appear. A picture that cannot be drawn is traced and left out, while the timing and the star go
 * on.
 */
#include "game/widgets/AchievementBox.h"

#include <algorithm>
#include <exception>
#include <numbers>
#include <utility>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace gld {
namespace {

constexpr double kStageHeight = 600;
// Rotation is in radians: 1 degree a frame is about 0.01745.
constexpr double kTurnPerFrame = AchievementBox::kStarburstTurnDegrees * std::numbers::pi / 180;

// Half the visible screen's width, from the stage's left edge.
double toastX() {
    if (GlobalVars::fullScreenW > 0) return GlobalVars::fullScreenW * 0.5;
    // With no positive screen width this takes stageWC, or 400 when that is not positive either,
    // so the toast has a usable x in each case.
    return GlobalVars::stageWC > 0 ? GlobalVars::stageWC : 400;
}

}  // namespace

std::shared_ptr<AchievementBox> AchievementBox::create(const Value& achievementArray, int totalAchievementsOnScreen,
                                                       std::function<void()> onClosed) {
    auto box =
        std::make_shared<AchievementBox>(Key{}, achievementArray, totalAchievementsOnScreen, std::move(onClosed));
    // Must follow make_shared: start() takes a weak pointer to the box, and inside the constructor
    // no shared_ptr owns it yet.
    box->start();
    return box;
}

// Slots 1 and 2 of the entry hold the title and the text; a nullish slot becomes an empty string.
// A negative count is raised to 0.
AchievementBox::AchievementBox(Key, Value achievementArray, int totalAchievementsOnScreen,
                               std::function<void()> onClosed)
    : achArray_(std::move(achievementArray)),
      title_(achArray_.at(1).isNullish() ? std::string() : achArray_.at(1).toString()),
      text_(achArray_.at(2).isNullish() ? std::string() : achArray_.at(2).toString()),
      totalAchievementsOnScreen_(std::max(0, totalAchievementsOnScreen)),
      knight_(GlobalVars::myCharacterObject),
      onClosed_(std::move(onClosed)) {
    // A count beyond any real stack would push the toast off the screen and the times past any
    // tween; the display root never counts that many at once.
    totalAchievementsOnScreen_ = std::min(totalAchievementsOnScreen_, 1000);
    // Uses the count after both limits, since every later delay is derived from this: the third
    // toast (count 2) gets 700 + 300 = 1000 ticks.
    disappearAfter_ = kDisappearTicks + kStackDelayTicks * totalAchievementsOnScreen_;
    setName("AchievementBox");
    content_ = std::make_shared<Sprite>();
    content_->setName("content");
    addChild(content_);
}

AchievementBox::~AchievementBox() = default;

std::string AchievementBox::pool() const { return std::string(kPoolPrefix) + title_; }

void AchievementBox::start() {
    const int n = totalAchievementsOnScreen_;
    const double d = disappearAfter_;
    // The callbacks below hold the box weakly, so a tween or listener that outlives it finds
    // nothing to call instead of keeping it alive.
    std::weak_ptr<AchievementBox> weak = std::static_pointer_cast<AchievementBox>(self());

    if (n == 0) addStarburst();
    addAchievementBox();
    // Count 0 stands at y 490, count 2 at 600 - 330 = 270.
    setPosition(toastX(), kStageHeight - (kStackStep + kStackStep * n));

    content_->setAlpha(0);
    // The wait is a fifth of the toast's time: 140 ticks for the first, 200 for the third.
    fadeIn_ = BTween::create(content_, kFadeInTicks, BTween::EASE_IN, d * 0.2);
    fadeIn_->fadeTo(1);
    fadeIn_->onComplete = [weak] {
        if (auto b = weak.lock()) b->addStars();
    };
    fadeIn_->start();

    slideOut_ = BTween::create(self(), kSlideTicks, BTween::EASE_IN, d);
    // Ends 100 units below the stage's bottom edge; the box closes only once the slide has
    // completed.
    slideOut_->animate("y", kStageHeight + 100);
    slideOut_->onComplete = [weak] {
        if (auto b = weak.lock()) b->killMe();
    };
    slideOut_->start();

    // Comes after setPosition() because the particles burst at the toast's own x and y.
    if (n == 0) {
        if (auto s = GlobalVars::gameSounds) s->playSound(std::string(kSound));
        if (auto layer = GlobalVars::TopPDparticleLayer) {
            layer->addParticle(kParticleImage, x(), y(), PEXParticles::BIG_EXPLOSION, kParticleSeconds);
        }
    }

    addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            if (auto b = weak.lock()) b->onEnterFrame();
        },
        weak);
    addEventListener(
        Event::ADDED_TO_STAGE,
        [weak](Event&) {
            if (auto b = weak.lock()) b->onAddedToStage();
        },
        weak);
    addEventListener(
        TouchEvent::TOUCH,
        [weak](Event& e) {
            auto b = weak.lock();
            const TouchEvent* te = e.asTouchEvent();
            if (!b || !te || !b->achievementBox_) return;
            if (te->getTouch(b->achievementBox_.get(), TouchPhase::Ended)) b->killMe();
        },
        weak);
    // A box already on a stage would get no ADDED_TO_STAGE event for it, so the same step is run
    // directly.
    if (stage()) onAddedToStage();
}

void AchievementBox::addStarburst() {
    if (starburst_) return;
    try {
        DrawnClip clip = DrawnClip::make("StarburstMC");
        starburst_ = Assets::convertToImage(clip, kStarburstPool, kStarburstSequence);
    } catch (const std::exception& e) {
        Trace::line(std::string("AchievementBox: no starburst picture (") + e.what() + ")");
        return;
    }
    starburstHold_ = TexturePackHold(kStarburstPool, kStarburstSequence);
    starburst_->setTouchable(false);
    starburst_->setPosition(kStarburstX, 0);
    // Index 0 keeps it behind the card whichever of the two is added first.
    content_->addChildAt(starburst_, 0);
    // The fade starts halfway: at tick 350 of 700 for the first toast, so the starburst is gone by
    // 410 while the card stays.
    starburstFade_ = BTween::create(starburst_, kStarburstFadeTicks, BTween::EASE_OUT, disappearAfter_ * 0.5);
    starburstFade_->fadeFromTo(1, 0);
    starburstFade_->start();
}

void AchievementBox::addAchievementBox() {
    if (achievementBox_) return;
    try {
        DrawnClip clip = DrawnClip::make("AchievementBoxMC");
        clip.child("mainText").setText(title_);
        clip.child("subText").setText(text_ + std::string(kStarPromise));
        clip.setScale(kRasterScale);
        // Keeps the range valid for the conversion: at least frame 1, at most the five glow
        // frames. A shorter clip is traced and loops over the frames it has.
        const int frames = std::clamp(clip.totalFrames(), 1, kToastFrames);
        if (frames < kToastFrames) {
            Trace::line("AchievementBox: AchievementBoxMC has " + std::to_string(frames) + " of its " +
                        std::to_string(kToastFrames) + " glow frames");
        }
        achievementBox_ = Assets::convertToMovieClip(clip, pool(), kToastSequence, 1, frames);
    } catch (const std::exception& e) {
        Trace::line("AchievementBox: no picture for \"" + title_ + "\" (" + e.what() + ")");
        // Without a card the toast cannot be tapped, but its tweens still credit the star and
        // close it.
        return;
    }
    // The pivot goes to the card's middle, so the toast's position is the card's centre.
    achievementBox_->setPivotX(achievementBox_->width() * 0.5);
    achievementBox_->setPivotY(achievementBox_->height() * 0.5);
    achievementBox_->setFps(kGlowFps);
    achievementBox_->setLoop(true);
    achievementBox_->play();
    achievementBox_->setTouchable(true);
    content_->addChild(achievementBox_);
}

void AchievementBox::onAddedToStage() {
    if (closed() || !achievementBox_) return;
    if (Stage* s = stage()) {
        // The glow advances only while a juggler drives the clip; the check avoids adding it a
        // second time if the toast is put on the stage again.
        if (!s->juggler().contains(achievementBox_.get())) s->juggler().add(achievementBox_);
    }
}

void AchievementBox::onEnterFrame() {
    if (closed()) return;
    if (starburst_) starburst_->setRotation(starburst_->rotation() + kTurnPerFrame);
    // Another knight took the player's place before the fade-in: the star goes to its earner now.
    if (!starCredited_ && GlobalVars::myCharacterObject != knight_.lock()) addStars();
}

DisplayObject* AchievementBox::hitTest(const Point& localPoint) {
    if (closed() || !visible() || !touchable() || !achievementBox_) return nullptr;
    if (!achievementBox_->visible() || !achievementBox_->touchable()) return nullptr;
    if (!content_->visible()) return nullptr;
    // The bounds are taken in the toast's own coordinates, the same space as the point. Opacity is
    // not consulted.
    return achievementBox_->getBounds(this).containsPoint(localPoint) ? achievementBox_.get() : nullptr;
}

void AchievementBox::addStars() {
    if (starCredited_) return;
    // Set before the knight is looked up, so a knight who is gone settles the matter too and later
    // calls do nothing.
    starCredited_ = true;
    auto knight = knight_.lock();
    knight_.reset();
    if (!knight) return;
    knight->stars += 1;
    knight->totalStarsEarnt += 1;
}

void AchievementBox::teardown() {
    // The star comes first, so the maker's callback already sees it credited; the pictures go
    // last.
    addStars();
    if (auto told = std::move(onClosed_)) told();
    removeAssets();
}

void AchievementBox::removeAssets() {
    // Stopped before the pictures are let go, so no tween goes on working on a toast that has
    // closed.
    for (auto* t : {&fadeIn_, &slideOut_, &starburstFade_}) {
        if (*t) (*t)->stop();
        t->reset();
    }
    if (achievementBox_) {
        // The juggler is reached through the stage, so the card can be taken off it only while the
        // toast still has one.
        if (Stage* s = stage()) s->juggler().remove(achievementBox_.get());
        achievementBox_->stop();
    }
    if (starburst_) {
        BTween::removeTargetFromCue(starburst_);
        starburst_->removeFromParent(true);
        starburst_.reset();
    }
    starburstHold_.release();
    removeEventListeners();
}

}  // namespace gld
