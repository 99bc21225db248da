/*
 * Builds the strip in one pass: drawScreen reads the knight's record and the clock, gathers every
 * text, frame and width in a Content, and only then writes that to a clip and turns it into one
 * Image. The small static helpers give the sentences and bar lengths and touch no state. The
 * warnings' sounds, particles and tips go out while the Content is being filled, so they do not
 * depend on the picture succeeding. fRandom_ ties drawing to closing: it forms the texture key
 * that teardown later deletes.
 */
#include "game/widgets/FoodSleepPanel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/ProTips.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"

namespace gld {
namespace {

constexpr std::string_view kOwnPool = "FoodSleepPanel";
constexpr double kWarningSeconds = 2;
// The tips' rings stand outside the stage: the squire points at nothing.
constexpr int kTipRingX = 1000;
constexpr int kTipRingY = 800;
constexpr int kTipFrame = 1;
constexpr int kTipTicks = 999;

const char* const kTiredTip =
    "You seem very weary from battle, sire. I think you should hire a room at the Tavern and get some sleep.";
const char* const kHungryTip =
    "You've not eaten in some time! Head to the Tavern for a nice meal or try and catch a fish by tapping "
    "'Adventure'.";

// Like burst below, does nothing while its global service is absent, so a panel can be drawn
// without sound or particles.
void playSound(const char* id) {
    if (auto s = GlobalVars::gameSounds) s->playSound(id);
}

void burst(int particleImage, double x, double y, std::string_view emitter) {
    if (auto layer = GlobalVars::TopPDparticleLayer) layer->addParticle(particleImage, x, y, emitter, kWarningSeconds);
}

}  // namespace

// pool_ is built from section_, not from the parameter, which has already been moved from; this
// relies on section_ being declared before pool_. With an empty section the pool becomes
// "FoodSleepPanel" while section() stays empty.
FoodSleepPanel::FoodSleepPanel(std::string section, TipRequest askForTip)
    : askForTip_(std::move(askForTip)),
      section_(std::move(section)),
      pool_(section_.empty() ? std::string(kOwnPool) : section_) {
    setName("FoodSleepPanel");
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        if (!drawn_ && !closed()) drawScreen();
    });
}

FoodSleepPanel::~FoodSleepPanel() = default;

// Before drawScreen has run the number is 0, a value the draw never picks (it starts at 1), so 0
// means no key has been used.
std::string FoodSleepPanel::sequence() const { return std::string(kSequencePrefix) + std::to_string(fRandom_); }

std::string FoodSleepPanel::timeSentence(int hour, bool gladiator) {
    if (gladiator) return "You only see darkness.";
    return "It is " + tomeOfTime::timeOfDayName(hour) + ".";
}

std::string FoodSleepPanel::hoursSentence(int hoursPassed) {
    if (hoursPassed <= 0) return {};
    if (hoursPassed == 1) return "An hour passes.";
    return std::to_string(hoursPassed) + " hours pass.";
}

// Matches single hours only: 20 gives "Shops close soon." but 19 gives nothing. drawScreen
// replaces this advice when the knight is tired or hungry.
std::string FoodSleepPanel::adviceFor(int hour) {
    switch (hour) {
        case 7: return "Battles are open!";
        case 18: return "Battles are closed.";
        case 20: return "Shops close soon.";
        case 21: return "Shops have closed.";
        case 23: return "Tavern closes soon.";
        default: return {};
    }
}

// Both values are cut to whole numbers first: 3.9 of 10 counts as 3 of 10, 30 percent, so 60 wide.
// The NaN test has to come before the clamp, since clamp would hand NaN straight back.
double FoodSleepPanel::barWidth(double value, double maximum) {
    const double whole = std::trunc(value);
    const double wholeMax = std::trunc(maximum);
    const double w = snippets::get_percentage(whole, wholeMax) * 2;
    // An empty maximum gives no number at all: an empty bar.
    if (std::isnan(w)) return 0;
    return std::clamp(w, 0.0, kFullBar);
}

void FoodSleepPanel::drawScreen() {
    if (drawn_ || closed()) return;
    // Set before the knight is looked up, so a panel that found no knight, or whose picture
    // failed, does not try again when re-added.
    drawn_ = true;
    fRandom_ = snippets::randomBetween(1, 10000);
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) {
        Trace::line("FoodSleepPanel: no knight to show");
        return;
    }
    const int h = tomeOfTime::currentHour;
    const bool gladiator = knight->hasEquippedItem("entourage", Entourage::GLADIATOR) > 0;
    const bool wizard = knight->hasEquippedItem("entourage", Entourage::WIZARD) > 0;

    const std::string timeText = timeSentence(h, gladiator);
    // Must be read before hoursPassed is set to 0 further down, or the heading would never mention
    // the hours.
    const std::string hoursText = hoursSentence(knight->hoursPassed);
    std::string advice = adviceFor(h);

    Content c;
    // Low numbers mean tired or hungry. The test uses the unrounded value: 1.9 is tired and 2.0 is
    // not, although the bar would show 1.9 as 1.
    if (knight->currentFatigue < kTiredBelow) {
        c.fatigueBarFrame = kLowBarFrame;
        playSound("restB_2");
        c.fatigueWarningFrame = 2;
        c.fatigueRed = true;
        advice = "Find a place to sleep!";
        burst(25, 600, 80, PEXParticles::BLUE_PULSE);
        if (askForTip_) askForTip_(ProTips::YOU_ARE_TIRED, kTiredTip, kTipFrame, kTipTicks, kTipRingX, kTipRingY);
    }
    // Separate from the tiredness test, not an else: a knight low on both gets both sounds, both
    // bursts and both red texts, but the heading keeps only "You must eat!".
    if (knight->currentHunger < kHungryBelow) {
        c.hungerBarFrame = kLowBarFrame;
        playSound("taunt");
        c.hungerWarningFrame = 2;
        c.hungerRed = true;
        advice = "You must eat!";
        burst(24, 200, 80, PEXParticles::FIRE);
        // Asked after the tiredness tip, it takes that tip's place on the screen.
        if (askForTip_) askForTip_(ProTips::YOU_ARE_HUNGRY, kHungryTip, kTipFrame, kTipTicks, kTipRingX, kTipRingY);
    }

    // Settled before the picture is attempted, so the hours count as told even if drawing fails
    // below.
    knight->hoursPassed = 0;
    knight->currentHour = h;
    knight->currentDay = tomeOfTime::currentDay;

    c.goldText = snippets::addCommas(knight->gold) + " gold";
    c.starsText = snippets::addCommas(knight->stars) + " stars";
    c.fatigueBarWidth = barWidth(knight->currentFatigue, knight->maxFatigue);
    c.hungerBarWidth = barWidth(knight->currentHunger, knight->maxHunger);
    // Called with a change of 0 for the words it returns, which become the bar's label.
    c.hungerText = knight->changeHunger(0);
    c.fatigueText = knight->changeFatigue(0);
    // The wizard alters only the words: the hunger text is replaced and the fatigue text extended,
    // while bar widths, colours and warnings still follow the real values.
    if (wizard) {
        c.hungerText = "Under a Spell";
        c.fatigueText += "(x2)";
    }
    // Three hours passed at hour 20, with the gladiator and no warning, reads "3 hours pass. You
    // only see darkness. Shops close soon."
    c.heading = hoursText.empty() ? timeText : hoursText + " " + timeText;
    if (!advice.empty()) c.heading += " " + advice;
    // Stored ahead of the drawing, so content() is filled even when no picture can be made.
    content_ = std::move(c);

    std::shared_ptr<Image> picture;
    try {
        DrawnClip clip = DrawnClip::make("FoodSleepPanelMC");
        clip.child("mainHeadingText").setText(content_.heading);
        clip.child("goldText").setText(content_.goldText);
        clip.child("starsText").setText(content_.starsText);
        ClipChild hungerText = clip.child("hungerText");
        hungerText.setText(content_.hungerText);
        if (content_.hungerRed) hungerText.setColor(kRed);
        ClipChild fatigueText = clip.child("fatigueText");
        fatigueText.setText(content_.fatigueText);
        if (content_.fatigueRed) fatigueText.setColor(kRed);
        clip.child("hungerWarning").gotoAndStop(content_.hungerWarningFrame);
        clip.child("fatigueWarning").gotoAndStop(content_.fatigueWarningFrame);
        skinBar(clip, "fatigueBar", content_.fatigueBarFrame, knight->currentFatigue, knight->maxFatigue);
        skinBar(clip, "hungerBar", content_.hungerBarFrame, knight->currentHunger, knight->maxHunger);
        picture = Assets::convertToImage(clip, pool_, sequence());
    } catch (const std::exception& e) {
        Trace::line(std::string("FoodSleepPanel: no picture (") + e.what() + ")");
        return;
    }
    // Centred on the stage's middle; its registration point's height stays at the top line.
    picture->setPivotX(picture->width() / 2);
    picture->setPosition(kCentreX, kTopY);
    foodSleepPanelImage_ = std::move(picture);
    addChild(foodSleepPanelImage_);
}

void FoodSleepPanel::skinBar(DrawnClip& clip, const std::string& whichBar, int colFrame, double val1, double val2) {
    ClipChild gradient = clip.child(whichBar + "/barGradient");
    gradient.gotoAndStop(colFrame);
    const double w = barWidth(val1, val2);
    // An empty bar is collapsed through its scale, so setWidth receives positive widths only.
    if (w <= 0) {
        gradient.setScaleX(0);
        return;
    }
    gradient.setWidth(w);
}

void FoodSleepPanel::removeAssets() {
    if (markClosed()) teardown();
}

// The picture leaves the display before its texture is deleted. Dropping the callback also
// releases whatever the opener captured in it.
void FoodSleepPanel::teardown() {
    askForTip_ = nullptr;
    if (foodSleepPanelImage_) {
        foodSleepPanelImage_->removeFromParent(true);
        foodSleepPanelImage_.reset();
    }
    if (fRandom_ > 0) TexturePack::deleteTexturePack(pool_, sequence());
    removeEventListeners();
}

}  // namespace gld
