/*
 * Runs the celebration on two clocks. The frame listener moves the colour sweep, and each turn of
 * the sweep brings the next legend through createBoss; a timer that sets itself again launches the
 * fireworks. drawScreen stacks the picture, the colour field, the figures and the banner, and
 * starts the frames once these exist. Tapping the button sets ended_, which the frame, legend,
 * button and firework paths test before doing more. removeAssets then lets go of the figures and
 * tweens when the screen is torn down.
 */
#include "game/frontend/WinGameMenu.h"

#include <algorithm>
#include <exception>

#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterFigures.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/frontend/DisplayRef.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/Achievements.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DrawnEffectIds.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/colorUtils.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/display/Quad.h"

namespace gld {

// The turn comes on reaching or passing a bound. Rising from 0.01 by 0.008 a frame, the progress
// is 0.994 after 123 frames and 1.002 after 124, which turns it; a full sweep is thus about 124
// frames long.
WinGameMenu::Sweep WinGameMenu::step(double percent, bool up) {
    Sweep s{percent, up, false};
    if (up) {
        s.percent += kFadeSpeed;
        if (s.percent >= 1) {
            s.countingUp = false;
            s.turned = true;
        }
    } else {
        s.percent -= kFadeSpeed;
        if (s.percent <= kLowest) {
            s.countingUp = true;
            s.turned = true;
        }
    }
    return s;
}

// The 0 that bossNum starts with gives 1, 15 gives 16 and 16 gives 1. A number outside 0 to 15
// also restarts at 1.
int WinGameMenu::nextLegend(int n) { return n < kLegends && n >= 0 ? n + 1 : 1; }

WinGameMenu::WinGameMenu(ScreenContext context) : BaseMenu(std::move(context)) { section = "winGameMenu"; }

WinGameMenu::~WinGameMenu() = default;

// Unlike the base version, this does not call activateButtons: the button waits until createBoss
// reaches the fourth legend.
void WinGameMenu::setupScreen() {
    fadeIn("fade", 30);
    drawScreen();
    if (auto s = context().sounds.lock()) {
        s->stopAllSounds();
        if (GlobalVars::musicOn) s->playSound("ArcheryTheme", 1, 999);
    }
    // heroCharacterObject is filled by drawScreen, so this has to come after it. The tournament
    // state is cleared and hunger and fatigue are set to their maximum on the knight's own record.
    if (auto knight = heroCharacterObject) {
        knight->gotTourmanentInvite = false;
        knight->readyForTournament = false;
        knight->tournamentInProgress = false;
        knight->tournamentPhase = 0;
        knight->currentHunger = knight->maxHunger;
        knight->currentFatigue = knight->maxFatigue;
    }
}

void WinGameMenu::drawScreen() {
    outdoors = false;
    section = "winGameMenu";
    // The screen keeps its own pointer to the record, so the knight's figure and scale outlast
    // endGame, which empties the global one.
    heroCharacterObject = GlobalVars::myCharacterObject;
    try {
        DrawnClip clip = DrawnClip::make("WinGameMC");
        screenBG = Assets::convertToImage(clip, section, "screenImage");
        addChildAt(screenBG, 0);
    } catch (const std::exception& e) {
        Trace::line("victory: the background is not drawn: " + std::string(e.what()));
    }
    setupDisco();
    addCharacters();
    addPanels();
    beginEnterFrame();
    doAchievement(Achievements::COMPLETE_GAME);
}

void WinGameMenu::setupDisco() {
    discoQuad = std::make_shared<Quad>(1, 1, 0xFFFFFF);
    // The quad can be made 1 by 1 because pinCover gives it its size from the visible screen at
    // once, and again at each relayout.
    pinCover(discoQuad);
    // Index 1 lies just above the background picture. With no picture drawn the quad itself
    // becomes the lowest child.
    addChildAt(discoQuad, screenBG ? 1 : 0);
    discoStartColor = 0xFFFFFF;
    getNextDiscoColor();
    discoColorPercent = kLowest;
    countingUp = true;
}

// Needs countingUp to hold the direction of the coming sweep, because that decides which end of
// the pair is the colour now shown. The random colour is cut to a whole number and, as chance()
// stays below 1, ends at 0xFFFFFE.
void WinGameMenu::getNextDiscoColor() {
    discoFinishColor = static_cast<std::uint32_t>(chance() * 0xFFFFFF);
    const auto ends = mixEnds(discoStartColor, discoFinishColor, countingUp);
    discoColors = colorUtils::calculateStartAndFinalColorsArgbs(ends[0], ends[1]);
}

std::array<std::uint32_t, 2> WinGameMenu::mixEnds(std::uint32_t shown, std::uint32_t finish, bool up) {
    if (up) return {shown, finish};
    // Turning down from red 0xFF0000 towards blue 0x0000FF gives (blue, red). The progress is then
    // near 1, the end that holds red, so red stays in view at the turn.
    return {finish, shown};
}

// The context may carry no dice; the shared Random::rules() then serves.
double WinGameMenu::chance() const {
    Random* dice = context().chance;
    return dice ? dice->nextDouble() : Random::rules().nextDouble();
}

void WinGameMenu::doDisco() {
    const Sweep s = step(discoColorPercent, countingUp);
    discoColorPercent = s.percent;
    countingUp = s.countingUp;
    if (s.turned) {
        // Each new sweep starts from the colour shown at the turn, so the field never jumps.
        if (discoQuad) discoStartColor = discoQuad->color();
        // The new direction was stored above, as the pair chosen here depends on it. Each turn, at
        // the top as well as the bottom, also brings a legend.
        getNextDiscoColor();
        createBoss();
    }
    // This call takes only the progress, so the colour pair must already have been handed to
    // colorUtils by getNextDiscoColor.
    if (discoQuad) discoQuad->setColor(colorUtils::calculateColorBasedOnProgress(discoColorPercent));
}

// The knight's figure is made before createBoss, which poses and scales him along with the first
// legend.
void WinGameMenu::addCharacters() {
    if (heroCharacterObject) heroCharacter = CharacterFigures::make(heroCharacterObject);
    if (heroCharacter) {
        if (auto shown = heroCharacter->displayObject()) {
            shown->setPosition(kKnightX, kFiguresY);
            addChild(shown);
        }
    }
    createBoss();
    doFireworkLaunch();
}

void WinGameMenu::createBoss() {
    if (ended_) return;
    // Tested before the number moves on: three legends have been shown, so the button arrives with
    // the fourth. After the sixteenth the count wraps and meets 3 again; activateButtons then
    // replaces the button instead of adding a second.
    if (bossNum == 3) activateButtons();
    bossNum = nextLegend(bossNum);
    ++legendsShown;
    // The game's current opponent record is refilled with each legend.
    if (!GlobalVars::villainCharacterObject) GlobalVars::villainCharacterObject = CharacterObject::create(false);
    if (auto shown = legend_.show(bossNum, GlobalVars::villainCharacterObject)) {
        shown->setPosition(kLegendX, kFiguresY);
        shown->setAlpha(0);
        addChild(shown);
        auto t = BTween::create(shown, 60, BTween::EASE_IN);
        t->fadeTo(1);
        t->start();
    }
    villainCharacterObject = legend_.record();
    villainCharacter = legend_.figure();
    heroAttack = snippets::randomBetween(1, 9);
    // Drawn again until it differs, so the two figures never get the same attack number.
    do {
        legendAttack = snippets::randomBetween(1, 9);
    } while (legendAttack == heroAttack);
    if (heroCharacter)
        heroCharacter->animate("Attack" + std::to_string(heroAttack), true, Eyes::HAPPY, Mouth::BIG_SMILE);
    legend_.pose("Attack" + std::to_string(legendAttack));
    scaleCharacters();
}

// Both figures take half of the knight's scale: a characterScale of 1 gives 0.5, as does a missing
// record. It runs for each new legend and again on each frame.
void WinGameMenu::scaleCharacters() {
    const double scale = (heroCharacterObject ? heroCharacterObject->characterScale : 1) * 0.5;
    if (heroCharacter) {
        if (auto shown = heroCharacter->displayObject()) shown->setScale(scale);
    }
    if (villainCharacter) {
        if (auto shown = villainCharacter->displayObject()) {
            shown->setScaleY(scale);
            // The negative scale mirrors the legend, who stands at 550, to the right of the knight
            // at 250.
            shown->setScaleX(-scale);
        }
    }
}

void WinGameMenu::beginEnterFrame() {
    // The listener belongs to the screen, so a strong pointer in it would keep the screen alive
    // through itself.
    std::weak_ptr<WinGameMenu> weak = weakSelfAs<WinGameMenu>();
    addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            auto m = weak.lock();
            if (!m || m->tornDown() || m->ended_) return;
            m->doDisco();
            m->scaleCharacters();
        },
        weak);
}

void WinGameMenu::addPanels() {
    try {
        DrawnClip clip = DrawnClip::make("BossBattlePanelMC");
        writeText(clip, "characterNameText", "CONGRATULATIONS");
        writeText(clip, "zuvuzeOfLegendText", "You have completed the game!");
        bossBattlePanel = Assets::convertToImage(clip, section, "BossBattlePanel");
        // Pivoted on its horizontal middle, whatever the clip's registration point.
        bossBattlePanel->setPivotX(bossBattlePanel->width() / 2);
        bossBattlePanel->setPosition(400, 240);
        bossBattlePanel->setScale(4);
        addChild(bossBattlePanel);
        // The banner starts at four times its size at y 240 and shrinks to full size while it
        // climbs to y 60.
        auto t = BTween::create(bossBattlePanel, 60, BTween::LINEAR);
        t->moveTo(400, 60);
        t->scaleTo(1);
        t->start();
    } catch (const std::exception& e) {
        Trace::line("victory: the banner is not drawn: " + std::string(e.what()));
    }
}

// Each launch sets the timer for the next one, 2 to 3 seconds later, so the chain runs on until f1
// is cancelled or the guard below returns early.
void WinGameMenu::doFireworkLaunch() {
    if (ended_ || tornDown()) return;
    const int f = snippets::randomBetween(1, 5);
    const double startX = snippets::randomBetween(200, 600);
    // The burst lies up to 200 to either side of the start: a flare from 200 can end anywhere from
    // 0 to 400.
    const double toX = startX + snippets::randomBetween(-200, 200);
    const double toY = snippets::randomBetween(100, 300);
    std::shared_ptr<Image> picture;
    try {
        DrawnClip clip = DrawnClip::make("FlareMC");
        picture = Assets::convertToImage(clip, section, "flare" + std::to_string(f), f, f);
    } catch (const std::exception& e) {
        Trace::line("victory: flare " + std::to_string(f) + " not drawn: " + e.what());
    }
    if (picture) {
        // One field is enough for the newest flare, since a flight takes about one second and the
        // next launch is at least two seconds away.
        flare = picture;
        picture->setName("flare" + std::to_string(flareNum));
        picture->setPosition(startX, 620);
        addChild(picture);
        auto t = BTween::create(picture, kFlareTicks, BTween::LINEAR);
        t->moveTo(toX, toY);
        // The tween keeps its target after the screen has gone: the burst asks the screen first.
        std::weak_ptr<WinGameMenu> weak = weakSelfAs<WinGameMenu>();
        // The picture is held weakly as well. If it has gone by then, the burst gets null, which
        // doFireworkExplode accepts.
        std::weak_ptr<Image> rising = picture;
        t->onComplete = [weak, rising, toX, toY] {
            auto m = weak.lock();
            if (m && !m->tornDown()) m->doFireworkExplode(toX, toY, rising.lock());
        };
        t->start();
    } else {
        std::weak_ptr<WinGameMenu> weak = weakSelfAs<WinGameMenu>();
        // Without a picture there is no tween to wait for, so a timer stands in for the flight:
        // 120 ticks at 120 a second make 1000 ms, and the burst comes when it would have come.
        timers.setTimeout(kFlareTicks * 1000.0 / 120, [weak, toX, toY] {
            if (auto m = weak.lock()) m->doFireworkExplode(toX, toY, nullptr);
        });
    }
    f1 = timers.setTimeout(snippets::randomBetween(2000, 3000), bound(&WinGameMenu::doFireworkLaunch));
}

void WinGameMenu::doFireworkExplode(double x, double y, std::shared_ptr<Image> burst) {
    // The flare is removed before the check on ended_, so one still rising when the player taps
    // the button disappears on arrival, without effect or sound.
    if (burst) burst->removeFromParent(true);
    if (ended_ || tornDown()) return;
    static constexpr std::array<int, 3> kEffects{SpecialFX::FIREWORK_1, SpecialFX::FIREWORK_2, SpecialFX::FIREWORK_3};
    // The clamp below keeps the index within the three effects whatever the draw returns.
    const int pick = snippets::randomBetween(0, 2);
    if (auto layer = GlobalVars::TopPDparticleLayer)
        layer->addSpecialFX(kEffects.at(static_cast<std::size_t>(std::clamp(pick, 0, 2))), static_cast<int>(x),
                            static_cast<int>(y));
    ++burstsShown;
    // One of four sounds is picked, and its last argument varies from 0.2 to just under 0.8.
    if (auto s = context().sounds.lock())
        s->playSound("firework_" + std::to_string(snippets::randomBetween(1, 4)), 0.3, 1, 0.2 + 0.6 * chance());
}

void WinGameMenu::activateButtons() {
    deactivateButtons();
    if (ended_ || flagForRemoval || tornDown()) return;
    buttonReady = DuzarButton::create(std::string(ButtonName::EXIT), "Victory!", clickHandlerFn(), DuzarButton::ROUND);
    buttonReady->setName("buttonReady");
    buttonReady->setY(800);
    pinToRightEdge(buttonReady, 60);
    addChild(buttonReady);
    // The button waits at y 800 for 100 ticks, then slides up to 540 in 90 ticks, slowing at the
    // end.
    auto t = BTween::create(buttonReady, 90, BTween::EASE_OUT, 100);
    t->animate("y", 540);
    t->start();
}

void WinGameMenu::deactivateButtons() {
    removeTextfields();
    deactivateCharSheetButton();
    if (buttonReady) {
        // The slide may still be waiting or running, so its tween is taken off before the button
        // is removed and disposed.
        BTween::removeTargetFromCue(buttonReady);
        buttonReady->removeFromParent(true);
    }
    buttonReady.reset();
}

void WinGameMenu::clickHandler(const Touch& touch) {
    if (flagForRemoval || ended_ || isDimmed(touch)) return;
    const DisplayObject* target = touch.target();
    // The name must stay the one given in activateButtons; other targets are ignored.
    if (target && target->name() == "buttonReady") endWinGame();
}

// The order matters. ended_ is set first, so a second tap does nothing; the knight's flags are set
// before the save, so the saved record carries them; endGame comes last because it empties the
// global record.
void WinGameMenu::endWinGame() {
    if (ended_) return;
    ended_ = true;
    // From here the screen lives on with no knight until its leave ends: everything stops now.
    removeEventListeners(Event::ENTER_FRAME);
    timers.cancel(f1);
    deactivateButtons();
    if (auto knight = GlobalVars::myCharacterObject) {
        knight->castlePieceEarnt = false;
        knight->viewEndGame1 = true;
    }
    if (auto amf = context().saves.lock()) amf->saveCharacter();
    endGame(false);
}

// Also runs when the screen is torn down without a tap, so it stops the frames and the launch
// timer itself. The button needs nothing here, because killMe calls deactivateButtons just before
// this.
void WinGameMenu::removeAssets() {
    removeEventListeners(Event::ENTER_FRAME);
    timers.cancel(f1);
    if (heroCharacter) {
        if (auto shown = heroCharacter->displayObject()) BTween::removeTargetFromCue(shown);
        heroCharacter->killMe();
    }
    heroCharacter.reset();
    legend_.dispose();
    villainCharacter.reset();
    // The loop goes over the addresses of the fields, so reset empties the fields themselves and
    // not copies.
    for (auto* image : {&bossBattlePanel, &flare}) {
        if (*image) BTween::removeTargetFromCue(*image);
        image->reset();
    }
}

std::vector<std::string> WinGameMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"bossNum", "discoColorPercent", "countingUp", "discoColor", "discoStartColor",
                               "discoFinishColor", "heroAttack", "legendAttack", "legendsShown", "burstsShown", "ended",
                               "bossBattlePanel", "discoQuad", "buttonReady"});
    return names;
}

std::optional<Value> WinGameMenu::getField(std::string_view name) const {
    auto num = [](auto v) { return Value(static_cast<std::int64_t>(v)); };
    if (name == "bossNum") return num(bossNum);
    if (name == "discoColorPercent") return Value(discoColorPercent);
    if (name == "countingUp") return Value(countingUp);
    // Null until setupDisco has made the quad.
    if (name == "discoColor") return discoQuad ? num(discoQuad->color()) : Value::null();
    if (name == "discoStartColor") return num(discoStartColor);
    if (name == "discoFinishColor") return num(discoFinishColor);
    if (name == "heroAttack") return num(heroAttack);
    if (name == "legendAttack") return num(legendAttack);
    if (name == "legendsShown") return num(legendsShown);
    if (name == "burstsShown") return num(burstsShown);
    if (name == "ended") return Value(ended_);
    if (name == "bossBattlePanel") return displayRef(bossBattlePanel);
    if (name == "discoQuad") return displayRef(discoQuad);
    if (name == "buttonReady") return displayRef(buttonReady);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(WinGameMenu)
