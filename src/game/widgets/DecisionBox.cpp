/*
 * Asks a yes-or-no question and hands the answer to a callback. create() stores the callback and
 * calls open(), which draws the card and starts its pop-up; the tween's end makes the buttons, and
 * a tap on one runs through clickHandler() to answerSelected(), which reports and then closes the
 * box. Flags limit the box to one opening and one answer. Closing by another route drops the
 * callback without calling it.
 */
#include "game/widgets/DecisionBox.h"

#include <exception>
#include <utility>

#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"

namespace gld {

std::shared_ptr<DecisionBox> DecisionBox::create(std::string decisionHeading, std::string decisionMain,
                                                 Answer onAnswer) {
    auto box = std::make_shared<DecisionBox>(std::move(decisionHeading), std::move(decisionMain));
    box->onAnswer_ = std::move(onAnswer);
    box->open();
    return box;
}

DecisionBox::DecisionBox(std::string decisionHeading, std::string decisionMain)
    : decisionHeading_(std::move(decisionHeading)), decisionMain_(std::move(decisionMain)) {
    setName("DecisionBox");
}

DecisionBox::~DecisionBox() = default;

void DecisionBox::open() {
    if (opened_ || closed()) return;
    opened_ = true;
    if (auto s = GlobalVars::gameSounds) s->playSound("harp");
    drawCard();

    std::weak_ptr<DecisionBox> weak = std::static_pointer_cast<DecisionBox>(self());
    popTween_ = BTween::create(decisionBoxImage_, kPopTicks, BTween::EASE_OUT_ELASTIC, kPopPauseTicks);
    popTween_->scaleTo(1);
    popTween_->onComplete = [weak] {
        if (auto b = weak.lock()) {
            // The box can be closed during the pop-up yet still be held by someone, so being alive
            // is not enough.
            if (!b->closed()) b->activateButtons();
        }
    };
    popTween_->start();
}

void DecisionBox::drawCard() {
    std::shared_ptr<DisplayObject> picture;
    try {
        DrawnClip clip = DrawnClip::make("DecisionBoxMC");
        clip.child("headingText").setText(decisionHeading_);
        clip.child("mainText").setText(decisionMain_);
        picture = Assets::convertToImage(clip, kPool, kSequence);
    } catch (const std::exception& e) {
        Trace::line(std::string("DecisionBox: no card picture (") + e.what() + ")");
    }
    if (picture && picture->width() >= 1) {
        // Measured before the scale is set to 0 below, since width follows scale and would then
        // read 0.
        cardWidth_ = picture->width();
    } else {
        // An empty sprite stands in for a card that failed to draw: the pop-up still has a target,
        // and its end still brings the buttons.
        if (!picture) picture = std::make_shared<Sprite>();
        cardWidth_ = kFallbackWidth;
    }
    picture->setName("decisionBoxImage");
    picture->setPosition(kCentreX, kCentreY);
    picture->setScale(0);
    decisionBoxImage_ = std::move(picture);
    addChild(decisionBoxImage_);
}

void DecisionBox::activateButtons() {
    if (closed()) return;
    // Clears an earlier pair first, so a repeated call does not leave two sets on the box.
    deactivateButtons();
    std::weak_ptr<DecisionBox> weak = std::static_pointer_cast<DecisionBox>(self());
    auto handler = [weak](const Touch& touch) {
        if (auto b = weak.lock()) b->clickHandler(touch);
    };
    // With the fallback width of 520 the right edge is 400 + 260 = 660, which puts Yes at x 480
    // and No at 590.
    const double right = kCentreX + cardWidth_ / 2;
    buttonYes_ = DuzarButton::create(std::string(ButtonName::YES), "Yes", handler);
    buttonYes_->setPosition(right - kYesFromRight, kButtonsY);
    addChild(buttonYes_);
    buttonNo_ = DuzarButton::create(std::string(ButtonName::NO), "No", handler);
    buttonNo_->setPosition(right - kNoFromRight, kButtonsY);
    addChild(buttonNo_);
}

void DecisionBox::deactivateButtons() {
    for (auto* b : {&buttonYes_, &buttonNo_}) {
        if (!*b) continue;
        // The member is emptied before the button leaves the box, so nothing reached from the
        // removal finds a half-removed button there.
        auto button = std::move(*b);
        b->reset();
        button->removeFromParent(true);
    }
}

void DecisionBox::clickHandler(const Touch& touch) {
    if (closed()) return;
    // A touch without a target yields an empty name, which matches neither button.
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    if (name == ButtonName::YES) {
        answerSelected(true);
    } else if (name == ButtonName::NO) {
        answerSelected(false);
    }
}

void DecisionBox::answerSelected(bool yesSelected) {
    if (closed() || answered_) return;
    answered_ = true;    // one answer, even if a tap reaches the box while the hook runs
    auto hold = self();  // the asker's hook may let go of the box
    // Moved into a local because killMe() leads to teardown(), which clears the member; the call
    // has to come before the close.
    if (auto told = std::move(onAnswer_)) told(yesSelected);
    killMe();
}

void DecisionBox::removeAssets() {
    // Stopping the pop-up here keeps its completion from making buttons on a closed box.
    if (popTween_) {
        popTween_->stop();
        popTween_.reset();
    }
    if (decisionBoxImage_) BTween::removeTargetFromCue(decisionBoxImage_);
    TexturePack::deleteTexturePack(kPool);
}

void DecisionBox::teardown() {
    // Dropped first, which also frees whatever the asker's callback captured. After an answer the
    // running copy lives in answerSelected().
    onAnswer_ = nullptr;
    deactivateButtons();
    removeAssets();
    removeEventListeners();
}

void DecisionBox::dispose() {
    // Disposed without a close (the stage went): it closes silently.
    OverlayWidget::dispose();
    // Let go only after the base class has disposed, because removeAssets() still uses the card to
    // clear its tweens.
    decisionBoxImage_.reset();
}

}  // namespace gld
