/*
 * Plays one luck test as a line of phases: Waiting, PoppingIn, Rolling, Stopped, Closed. Reaching
 * the stage calls init, the end of the die's pop-in calls startRolling, and a tap or stopAt calls
 * stopRolling, which settles the result and sets the timer that closes the panel and reports it.
 * Each step checks the phase first, so late callbacks and repeated taps do nothing. playerRoll_
 * follows the face last chosen and becomes the result when rolling stops. Closing is possible from
 * any phase and ends in removeAssets.
 */
#include "game/widgets/TestYourLuckPanel.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/tomes/Achievements.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"

namespace gld {
namespace {

// Five degrees in radians, so the rolling die makes a full turn in 72 frames.
constexpr double kTurnPerFrame = 5 * std::numbers::pi / 180;
constexpr double kStageCentreX = 400;
constexpr double kStageCentreY = 300;
// The two buttons stand 60 to either side of the stage centre at 400.
constexpr double kRollX = 340;
constexpr double kLuckX = 460;
constexpr double kButtonsY = 460;
constexpr int kShakeAmplitude = 10;
constexpr std::uint32_t kShakeSteps = 5;

void playSound(const char* id) {
    if (auto s = GlobalVars::gameSounds) s->playSound(id);
}

}  // namespace

TestYourLuckPanel::TestYourLuckPanel(std::string headingString, int minRoll, Answers answers)
    : headingString_(std::move(headingString)),
      subheadingString_(subheadingFor(minRoll)),
      minRoll_(minRoll),
      answers_(std::move(answers)) {
    setName("TestYourLuckPanel");
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        if (phase_ == Phase::Waiting) init();
    });
}

TestYourLuckPanel::~TestYourLuckPanel() = default;

std::string TestYourLuckPanel::subheadingFor(int minRoll) {
    const std::string n = std::to_string(minRoll);
    // Nothing on the die is higher than 6, so that roll gets its own wording.
    if (minRoll == 6) return "Test your Luck. Roll a " + n + "!";
    return "Test your Luck. Roll a " + n + " or higher!";
}

// This text needs no case for 6: using luck lowers a needed 6 to 5, where "or higher" still fits.
std::string TestYourLuckPanel::luckUsedSubheadingFor(int minRoll) {
    return "1 LUCK used! You now only need to roll a " + std::to_string(minRoll) + " or higher.";
}

std::shared_ptr<TestYourLuckPanel> TestYourLuckPanel::selfPanel() {
    return std::static_pointer_cast<TestYourLuckPanel>(self());
}

// ---- Opening ----

void TestYourLuckPanel::init() {
    if (phase_ != Phase::Waiting) return;
    phase_ = Phase::PoppingIn;
    addTestYourLuckMC(headingString_, subheadingString_);

    try {
        DrawnClip clip = DrawnClip::make("DiceMC");
        // The clamp keeps the frame range valid: a clip reporting no frames is still asked for
        // frame 1, and frames past the sixth are ignored.
        const int last = std::clamp(clip.totalFrames(), 1, 6);
        if (last < 6) Trace::line("TestYourLuckPanel: DiceMC has " + std::to_string(last) + " of its 6 faces");
        dice_ = Assets::convertToMovieClip(clip, kPool, kDiceSequence, 1, last);
    } catch (const std::exception& e) {
        Trace::line(std::string("TestYourLuckPanel: no die picture (") + e.what() + ")");
    }
    // A clip without frames stands in when the die cannot be drawn, so the tween, the rolling and
    // the result work without a picture.
    if (!dice_) dice_ = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{});
    // Playback stays paused because showFace picks the frame.
    dice_->pause();
    dice_->setTouchable(false);
    showFace(1);
    dice_->setPosition(kStageCentreX, kStageCentreY);
    dice_->setScale(3);
    addChild(dice_);
    if (Stage* s = stage()) s->juggler().add(dice_);

    std::weak_ptr<TestYourLuckPanel> weak = selfPanel();
    // The die shrinks from three times its size to its own. Rolling waits for the end of this,
    // because startRolling measures the die to size the button that covers it.
    diceTween_ = BTween::create(dice_, kPopInTicks, BTween::EASE_OUT);
    diceTween_->scaleTo(1);
    diceTween_->onComplete = [weak] {
        if (auto p = weak.lock()) p->startRolling();
    };
    diceTween_->start();
}

// Draws the panel with its two texts, once on opening and again from useLuck with the new
// subheading.
void TestYourLuckPanel::addTestYourLuckMC(const std::string& heading, const std::string& subheading) {
    // The key always shows what it was first drawn with, so the old picture goes first.
    TexturePack::deleteTexturePack(kPool, kPanelSequence);
    std::shared_ptr<Image> picture;
    try {
        DrawnClip clip = DrawnClip::make("TestYourLuckMC");
        clip.child("headingText").setText(heading);
        clip.child("subheadingText").setText(subheading);
        picture = Assets::convertToImage(clip, kPool, kPanelSequence);
    } catch (const std::exception& e) {
        Trace::line(std::string("TestYourLuckPanel: no panel picture (") + e.what() + ")");
        return;
    }
    picture->setPosition(kStageCentreX, kStageCentreY);
    // The new picture takes the old one's place, beneath the die and the buttons.
    if (testYourLuckImage_) testYourLuckImage_->removeFromParent(true);
    testYourLuckImage_ = std::move(picture);
    addChildAt(testYourLuckImage_, 0);
}

// ---- Rolling ----

void TestYourLuckPanel::startRolling() {
    // A panel closed during the pop-in is in phase Closed, so a late callback adds no buttons to
    // it.
    if (phase_ != Phase::PoppingIn) return;
    phase_ = Phase::Rolling;
    std::weak_ptr<TestYourLuckPanel> weak = selfPanel();
    enterFrameListener_ = addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            if (auto p = weak.lock()) p->onEnterFrame();
        },
        weak);

    auto handler = [weak](const Touch& touch) {
        if (auto p = weak.lock()) p->clickHandler(touch);
    };
    // Tapping the die is tapping this button: it covers the die as it stands after popping in.
    buttonInvisible_ = DuzarButton::create(std::string(ButtonName::RANDOMIZE), "", handler, DuzarButton::INVISIBLE);
    buttonInvisible_->setName(std::string(kInvisibleButtonName));
    Rectangle die = dice_->bounds();
    // A die without a picture has no usable bounds; an 80 by 80 square around the stage centre,
    // from (360, 260) to (440, 340), then takes the tap.
    if (die.width < 1 || die.height < 1) die = Rectangle{kStageCentreX - 40, kStageCentreY - 40, 80, 80};
    buttonInvisible_->setWidth(die.width);
    buttonInvisible_->setHeight(die.height);
    // The button's bounds need not begin at its own position, so their offset is taken off. With
    // the die's left edge at 360 and the button's at -40, the button goes to x 400 and its edge
    // lands on 360. The bounds are read after the resizing, which can change that offset.
    const Rectangle hit = buttonInvisible_->bounds();
    buttonInvisible_->setPosition(die.x - hit.x, die.y - hit.y);
    addChild(buttonInvisible_);

    buttonRandomize_ = DuzarButton::create(std::string(ButtonName::RANDOMIZE), "Roll", handler);
    buttonRandomize_->setPosition(kRollX, kButtonsY);
    addChild(buttonRandomize_);

    const auto& knight = GlobalVars::myCharacterObject;
    // Without a knight the luck counts as 0: the button reads "Luck (0)" and is dimmed, and
    // useLuck refuses as well.
    const int luck = knight ? knight->luck : 0;
    buttonFeelingLucky_ =
        DuzarButton::create(std::string(ButtonName::PUSH_LUCK), "Luck (" + std::to_string(luck) + ")", handler);
    buttonFeelingLucky_->setPosition(kLuckX, kButtonsY);
    if (luck <= 0 && buttonFeelingLucky_->buttonMovieClip()) buttonFeelingLucky_->buttonMovieClip()->setAlpha(kDimmed);
    addChild(buttonFeelingLucky_);
}

void TestYourLuckPanel::onEnterFrame() {
    if (phase_ != Phase::Rolling) return;
    // The face changes once the countdown runs out and then every kRollEveryFrames frames, while
    // the die turns on each frame.
    if (--nextRollIn_ <= 0) {
        nextRollIn_ = kRollEveryFrames;
        showFace(snippets::randomBetween(1, 6));
    }
    dice_->setRotation(dice_->rotation() + kTurnPerFrame);
}

// Sets the result along with the picture, so stopping takes the face chosen last. Face 5 is frame
// 4; on a die drawn with four faces it shows frame 3, but playerRoll_ is still 5.
void TestYourLuckPanel::showFace(int face) {
    playerRoll_ = std::clamp(face, 1, 6);
    // Frame k of the die shows face k + 1; a die drawn with fewer faces shows its last one.
    if (dice_ && dice_->numFrames() > 0) dice_->setCurrentFrame(std::min(playerRoll_, dice_->numFrames()) - 1);
}

void TestYourLuckPanel::clickHandler(const Touch& touch) {
    // A touch on a dimmed button is dropped here, before its name is looked at.
    if (phase_ != Phase::Rolling || DuzarButton::isDimmed(touch)) return;
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    if (name == kInvisibleButtonName || name == ButtonName::RANDOMIZE) {
        stopRolling();
    } else if (name == ButtonName::PUSH_LUCK) {
        useLuck();
    }
}

// Spends one point of the knight's luck to lower the needed roll by one, at most once per panel.
// The die rolls on, so the player still has to stop it.
void TestYourLuckPanel::useLuck() {
    if (phase_ != Phase::Rolling || luckUsed_) return;
    const auto& knight = GlobalVars::myCharacterObject;
    if (!knight || knight->luck <= 0) return;
    // Set before changeLuck, so that nothing the change sets off can spend a second point through
    // this panel.
    luckUsed_ = true;
    knight->changeLuck(-1);
    if (buttonFeelingLucky_ && buttonFeelingLucky_->buttonMovieClip())
        buttonFeelingLucky_->buttonMovieClip()->setAlpha(kDimmed);
    // A needed 4 becomes 3; a needed 1 stays 1, the lowest face.
    minRoll_ = std::max(1, minRoll_ - 1);
    subheadingString_ = luckUsedSubheadingFor(minRoll_);
    addTestYourLuckMC(headingString_, subheadingString_);
}

// ---- Stopping ----

void TestYourLuckPanel::stopRolling() {
    if (phase_ != Phase::Rolling) return;
    // The phase changes before anything else, so from here no frame or tap can alter playerRoll_
    // or stop the die twice.
    phase_ = Phase::Stopped;
    removeButtons();
    if (enterFrameListener_) removeEventListener(Event::ENTER_FRAME, enterFrameListener_);
    enterFrameListener_ = 0;

    snippets::shakeScreen(kShakeAmplitude, kShakeAmplitude, kShakeSteps, self());

    // The needed roll itself wins: with minRoll_ at 4 a 4 succeeds and a 3 fails, unless luck had
    // lowered minRoll_ to 3.
    success_ = playerRoll_ >= minRoll_;
    playSound(success_ ? "viola" : "harpsichord");
    settleStreaks();

    diceTween_ = BTween::create(dice_, kGrowTicks, BTween::EASE_IN, kGrowPauseTicks);
    diceTween_->scaleTo(4);
    diceTween_->start();

    // The result is shown for kCloseAfterStopMs before killMe(true) reports it. The timer holds
    // the panel weakly, and removeAssets cancels it if the panel closes sooner.
    std::weak_ptr<TestYourLuckPanel> weak = selfPanel();
    closeTimer_ = timers_.setTimeout(kCloseAfterStopMs, [weak] {
        if (auto p = weak.lock()) p->killMe(true);
    });
}

// Lengthens one streak and resets the other. Without a knight there is nothing to count and no
// achievement is reported.
void TestYourLuckPanel::settleStreaks() {
    const auto& knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    std::optional<Achievements::Entry> earned;
    if (success_) {
        // Stopping at the largest 32-bit value avoids signed overflow, which is undefined.
        if (knight->luckyStreak < std::numeric_limits<std::int32_t>::max()) ++knight->luckyStreak;
        knight->unluckyStreak = 0;
        // Testing for equality reports an achievement on the roll that reaches the mark: going
        // from 4 to 5 earns it, 6 to 9 do not repeat it, and 10 earns the next. A streak that
        // breaks and grows back to 5 reports again.
        if (knight->luckyStreak == 5) earned = Achievements::LUCK_WINSTREAK_5;
        if (knight->luckyStreak == 10) earned = Achievements::LUCK_WINSTREAK_10;
    } else {
        knight->luckyStreak = 0;
        if (knight->unluckyStreak < std::numeric_limits<std::int32_t>::max()) ++knight->unluckyStreak;
        if (knight->unluckyStreak == 5) earned = Achievements::LUCK_LOSING_STREAK_5;
        if (knight->unluckyStreak == 10) earned = Achievements::LUCK_LOSING_STREAK_10;
    }
    if (earned && answers_.onAchievement) answers_.onAchievement(earned->toValue());
}

void TestYourLuckPanel::removeButtons() {
    for (auto* b : {&buttonInvisible_, &buttonRandomize_, &buttonFeelingLucky_}) {
        if (!*b) continue;
        // The field is emptied before the button is disposed, so code reached from the removal
        // finds no half-removed button. The local pointer keeps the button alive until the end of
        // this pass.
        auto button = std::move(*b);
        b->reset();
        button->removeFromParent(true);
    }
}

// ---- Closing ----

bool TestYourLuckPanel::stopAt(int face) {
    // Stops the die on a chosen face along the same path as a tap. Outside the rolling phase, or
    // for a face outside 1 to 6, it changes nothing and returns false.
    if (phase_ != Phase::Rolling || face < 1 || face > 6) return false;
    showFace(face);
    stopRolling();
    return true;
}

void TestYourLuckPanel::killMe(bool doComplete) {
    // markClosed lets the first close through and turns away later ones, including a close made
    // from inside the report below.
    if (!markClosed()) return;
    phase_ = Phase::Closed;
    auto hold = self();  // the report may make the screen let go of the panel
    // The callback is moved out and answers_ cleared before the call, so it runs at most once. It
    // comes before the teardown and receives the roll and whether it succeeded; close() passes
    // false, and then nothing is reported.
    auto report = std::move(answers_.onComplete);
    answers_ = {};
    if (doComplete && report) report(playerRoll_, success_);
    teardown();
    removeFromParent(true);
}

void TestYourLuckPanel::close() { killMe(false); }

void TestYourLuckPanel::teardown() {
    // Phase and answers are settled here too, so a teardown that did not come through killMe also
    // leaves the panel closed and silent.
    phase_ = Phase::Closed;
    answers_ = {};
    removeAssets();
}

void TestYourLuckPanel::removeAssets() {
    // Timers, frame listener and tween go first, so nothing still running can reach the die while
    // it is taken apart.
    timers_.cancelAll();
    closeTimer_ = 0;
    if (enterFrameListener_) removeEventListener(Event::ENTER_FRAME, enterFrameListener_);
    enterFrameListener_ = 0;
    if (diceTween_) {
        diceTween_->stop();
        diceTween_.reset();
    }
    removeButtons();
    if (dice_) {
        BTween::removeTargetFromCue(dice_);
        dice_->stop();
        // The juggler is reached through the die's stage, so this has to come before the die
        // leaves its parent.
        if (Stage* s = dice_->stage()) s->juggler().remove(dice_.get());
        dice_->removeFromParent(true);
        dice_.reset();
    }
    if (testYourLuckImage_) {
        testYourLuckImage_->removeFromParent(true);
        testYourLuckImage_.reset();
    }
    // The pool goes after the die and the panel picture drawn from it have been removed and
    // disposed.
    TexturePack::deleteTexturePack(kPool);
    removeEventListeners();
}

std::vector<std::string> TestYourLuckPanel::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    // These names must match the ones getField answers; a new field has to be added in both
    // places.
    names.insert(names.end(), {"minRoll", "playerRoll", "success", "phase"});
    return names;
}

std::optional<Value> TestYourLuckPanel::getField(std::string_view name) const {
    if (name == "minRoll") return Value(minRoll_);
    if (name == "playerRoll") return Value(playerRoll_);
    if (name == "success") return Value(success_);
    if (name == "phase") {
        switch (phase_) {
            case Phase::Waiting: return Value("Waiting");
            case Phase::PoppingIn: return Value("PoppingIn");
            case Phase::Rolling: return Value("Rolling");
            case Phase::Stopped: return Value("Stopped");
            case Phase::Closed: return Value("Closed");
        }
    }
    // Names that are not the panel's own are left to Sprite.
    return Sprite::getField(name);
}

}  // namespace gld
