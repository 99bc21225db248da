/*
 * Runs the death screen from the moment the knight is recorded as dead until he is revived or the
 * player quits. setupScreen draws the scene, updates the record and saves it; when the panel has
 * faded in, activateButtons offers the choices. Paying leads straight to doResurrect, while the
 * luck test gets there through rollTheDice and showLuckResult. doResurrect changes the knight and
 * plays the effects, then a timer calls doResurrectB, which saves and leaves for the town. The
 * flags resurrecting_ and quitting_ shut out further input once a choice is final.
 */
#include "game/frontend/EndGameMenu.h"

#include <exception>

#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterFigures.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/ButtonName.h"
#include "game/core/GameCenterInterface.h"
#include "game/core/GlobalVars.h"
#include "game/core/GoogleAnalytics.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/frontend/DisplayRef.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/widgets/MiniText.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

constexpr int kJellyfishImage = 14, kRedFlameImage = 16;
constexpr double kParticleSeconds = 1;
constexpr int kTalentTextStyle = 7;

void play(const ScreenContext& c, const std::string& id, double volume = 1, int repeats = 1) {
    if (auto s = c.sounds.lock()) s->playSound(id, volume, repeats);
}

void track(std::string_view name, std::string_view extra) {
    if (auto ga = GlobalVars::googleAnalytics) ga->trackEvent(GoogleAnalytics::CUSTOM_EVENT, name, extra);
}

std::string orEmpty(const std::optional<std::string>& s) { return s.value_or(std::string()); }

}  // namespace

// Adding 1 before the integer division rounds the half up. Level 3 gives 1 + 10 / 2 = 6, and level
// 4 gives 1 + 13 / 2 = 7.
int EndGameMenu::resurrectionCost(int level) { return 1 + (level * 3 + 1) / 2; }

std::string EndGameMenu::resCostLine(int cost, int stars) {
    // Having exactly the price is enough: 6 stars against a cost of 6 gets the offer, 5 stars gets
    // the refusal. activateButtons uses the same boundary for the stars button, so the text and
    // the buttons agree.
    if (cost > stars)
        return "You don't have enough stars (" + std::to_string(stars) +
               ") to resurrect. When you run out of stars, you must test your luck to avoid losing a random talent "
               "point.";
    return "To resurrect costs " + std::to_string(cost) + " stars (you have " + std::to_string(stars) +
           ")...or test your luck?";
}

EndGameMenu::EndGameMenu(ScreenContext context) : BaseMenu(std::move(context)) {
    outdoors = true;
    section = "endGameMenu";
}

EndGameMenu::~EndGameMenu() = default;

void EndGameMenu::setupScreen() {
    // Read before drawScreen, because addCharacters uses it to decide whether the figure starts
    // out hidden. A knight who comes from the load screen died earlier, so the sounds of a fresh
    // death are skipped for him.
    fromLoad_ = GlobalVars::lastMenuName == MenuName::LOADGAME_MENU;
    fadeIn("fade", kFadeTicks);
    drawScreen();
    deactivateCharSheetButton();
    // Silence comes first, since stopping all sounds after the wind had started would cut the wind
    // as well.
    if (auto s = context().sounds.lock()) s->stopAllSounds();
    play(context(), "wind_light", 1, 999);
    if (!fromLoad_) {
        play(context(), "GameOver");
        play(context(), "crowdGasp");
    }
    // The save comes last so that it holds the death mark together with what drawScreen has just
    // changed: the counted death, the ended tournament, hunger and fatigue.
    if (heroCharacterObject) heroCharacterObject->isAlive = false;
    if (auto amf = context().saves.lock()) amf->saveCharacter();
}

void EndGameMenu::drawScreen() {
    outdoors = true;
    section = "endGameMenu";
    heroCharacterObject = GlobalVars::myCharacterObject;
    const auto knight = heroCharacterObject;
    // The hour is drawn afresh from 19 to 23 so that the scene is set in the evening. It goes to
    // the shared clock, not to the knight, and doResurrect later overwrites it with the morning
    // hour.
    tomeOfTime::currentHour = snippets::randomBetween(19, 23);
    // The scene and the panel each have their own try block, so a missing drawing loses that
    // picture but not the changes to the record or the way out of the screen.
    try {
        DrawnClip clip = DrawnClip::make("EndGameImage");
        writeText(clip, "grave/characterNameText", knight ? knight->characterName : std::string());
        writeText(clip, "grave/levelText", knight ? std::to_string(knight->characterLevel) : std::string());
        writeText(clip, "grave/nicknameText", knight && !knight->nickname.empty() ? "'" + knight->nickname + "'" : "");
        screenBG = Assets::convertToImage(clip, section, "screenImage");
        addChildAt(screenBG, 0);
    } catch (const std::exception& e) {
        Trace::line("graveyard: the scene is not drawn: " + std::string(e.what()));
    }
    // Dying ends any tournament or death match. The round and phase go back to 0 along with the
    // flags, so no half-finished bracket is left in the record.
    if (knight) {
        knight->changeHunger(5);
        knight->changeFatigue(5);
        knight->inDeathMatch = false;
        knight->tournamentInProgress = false;
        knight->tournamentRound = 0;
        knight->tournamentPhase = 0;
        ++knight->totalDeaths;
    }
    GlobalVars::tournamentCostPaid = false;
    addCharacters();
    addWeatherSheets();
    const int level = knight ? knight->characterLevel : 1;
    const int stars = knight ? knight->stars : 0;
    // The price is kept in the member because three later steps read it: the stars button's label,
    // the check that he can afford it, and the payment in doResurrect.
    resCost = resurrectionCost(level);
    try {
        DrawnClip clip = DrawnClip::make("ThouArtDeadMC");
        writeText(
            clip, "causeOfDeathText",
            (knight ? knight->characterName : std::string()) + " " + (knight ? orEmpty(knight->causeOfDeath) : ""));
        writeText(clip, "resCostText", resCostLine(resCost, stars));
        thouArtDeadImage = Assets::convertToImage(clip, section, "thouArtDead");
        thouArtDeadImage->setPosition(kPanelX, kPanelY);
        thouArtDeadImage->setAlpha(0);
        addChild(thouArtDeadImage);
        // The buttons depend on this tween: activateButtons is called when the fade completes, not
        // by drawScreen itself.
        auto t = BTween::create(thouArtDeadImage, kPanelFadeTicks, BTween::EASE_OUT, kPanelPauseTicks);
        t->fadeTo(1);
        t->onComplete = bound(&EndGameMenu::activateButtons);
        t->start();
    } catch (const std::exception& e) {
        Trace::line("graveyard: the panel is not drawn: " + std::string(e.what()));
        // With no panel there is no tween to finish, so a timer calls activateButtons after the
        // same delay: (120 + 180) ticks at 120 a second make 2,500 ms. Without it the player would
        // be stuck here with no buttons.
        timers.setTimeout((kPanelPauseTicks + kPanelFadeTicks) * 1000.0 / 120, bound(&EndGameMenu::activateButtons));
    }
    track(GoogleAnalytics::CHARACTER_DIED, std::to_string(level));
    if (priestWorn()) doQuickMessage("The priest is praying for you.\n+1 chance of success if you Test your Luck!");
}

bool EndGameMenu::priestWorn() const {
    return heroCharacterObject && heroCharacterObject->hasEquippedItem("entourage", Entourage::PRIEST) > 0;
}

void EndGameMenu::addCharacters() {
    if (!heroCharacterObject) return;
    // An existing figure is reused, so a second call does not build another one over it.
    if (!heroCharacter) heroCharacter = CharacterFigures::make(heroCharacterObject);
    if (!heroCharacter) return;
    if (auto shown = heroCharacter->displayObject()) {
        shown->setPosition(kFigureX, kFigureY);
        shown->setScale(1);
        // After a load the grave is shown without the body. The figure is still made and posed,
        // and doResurrect fades it in when he comes back.
        if (fromLoad_) shown->setAlpha(0);
        addChild(shown);
    }
    heroCharacter->animate("Death", true, Eyes::BLINK, Mouth::PAIN);
    // At a count of exactly 10 the body is shown without its head, so the bones of the head and
    // all that sits on it are hidden together. The count goes back to 0 at once, so the effect
    // does not repeat on the next death.
    if (heroCharacterObject->timesSinceLastExecution == 10) {
        heroCharacterObject->timesSinceLastExecution = 0;
        for (const char* bone : {"features", "hair", "facehair", "head", "helmet"})
            heroCharacter->showBone(bone, false);
    }
}

void EndGameMenu::activateButtons() {
    // This is called late, by a tween or a timer, so the choice may already be made or the screen
    // may be closing by then.
    if (resurrecting_ || quitting_ || flagForRemoval || tornDown()) return;
    if (fromLoad_) play(context(), "crows");
    deactivateButtons();
    // Makes a button below its resting place and lets it spring up to y after its own pause. The
    // name set here is what clickHandler compares, so the two must stay in step.
    auto rise = [this](std::shared_ptr<DuzarButton>& slot, const char* name, const std::string& label, double y,
                       int pause, bool shown) {
        slot = DuzarButton::create(name, label, clickHandlerFn(), DuzarButton::RECTANGLE);
        slot->setName(name);
        slot->setPosition(GlobalVars::stageWC - slot->width() / 2, kButtonStartY);
        // A button that is not shown still fills its slot but is never added to the stage, so it
        // cannot be clicked.
        if (!shown) return;
        addChild(slot);
        auto t = BTween::create(slot, kButtonRiseTicks, BTween::EASE_OUT_ELASTIC, pause);
        t->animate("y", y);
        t->start();
    };
    const int stars = heroCharacterObject ? heroCharacterObject->stars : 0;
    // The pauses of 60, 90 and 120 ticks bring the buttons up one after another, from the top
    // down. The stars button appears only when he can pay, and that is what keeps clickHandler
    // from spending stars he lacks.
    rise(buttonResurrectStars, "buttonResurrectStars", std::to_string(resCost) + " Stars", 320, 60, resCost <= stars);
    rise(buttonResurrectTalents, "buttonResurrectTalents", "Test your luck", 400, 90, true);
    rise(buttonBack, "buttonBack", "Quit Game", 480, 120, true);
    if (GameCenterInterface::leaderboardsAvailable()) {
        buttonLeaderboard =
            DuzarButton::create(std::string(ButtonName::MISC), "Leaderboards", clickHandlerFn(), DuzarButton::ROUND);
        buttonLeaderboard->setName("buttonLeaderboard");
        buttonLeaderboard->setY(540);
        pinToRightEdge(buttonLeaderboard, 80);
        // This one fades in where it stands instead of rising, at the same moment as "Quit Game"
        // starts to move.
        buttonLeaderboard->setAlpha(0);
        addChild(buttonLeaderboard);
        auto t = BTween::create(buttonLeaderboard, kButtonRiseTicks, BTween::EASE_OUT_ELASTIC, 120);
        t->fadeTo(1);
        t->start();
    }
}

void EndGameMenu::deactivateButtons() {
    removeTextfields();
    for (auto member : {&EndGameMenu::buttonResurrectStars, &EndGameMenu::buttonResurrectTalents,
                        &EndGameMenu::buttonBack, &EndGameMenu::buttonLeaderboard}) {
        if (auto b = std::move(this->*member)) {
            // The tween is dropped before the button, since a click can come while it is still
            // rising.
            BTween::removeTargetFromCue(b);
            b->removeFromParent(true);
        }
        (this->*member).reset();
    }
}

void EndGameMenu::clickHandler(const Touch& touch) {
    // Clicks are also ignored while a luck test is running, as its result will decide what happens
    // next.
    if (flagForRemoval || resurrecting_ || quitting_ || testingLuck) return;
    const DisplayObject* target = touch.target();
    const std::string name = target ? target->name() : std::string();
    // Any accepted click stops the wind, whichever button it hits, the leaderboard included.
    if (auto s = context().sounds.lock()) s->stopSound("wind_light");
    if (name == "buttonResurrectStars") {
        track(GoogleAnalytics::CHARACTER_RESURRECTED, "UsedStars");
        doResurrect(true);
    } else if (name == "buttonResurrectTalents") {
        rollTheDice();
    } else if (name == "buttonBack") {
        // Set before the buttons go, so that a pending activateButtons cannot bring them back
        // while the game is ending.
        quitting_ = true;
        deactivateButtons();
        endGame(false);
    } else if (name == "buttonLeaderboard") {
        showLeaderboards();
    }
}

void EndGameMenu::rollTheDice() {
    // The panel makes way for the luck test and is not shown again here, because either result
    // leads to a resurrection.
    if (thouArtDeadImage) thouArtDeadImage->setVisible(false);
    // An equipped priest lowers the number needed from 3 to 2. He is looked up again here and not
    // remembered from drawScreen.
    testYourLuck("Resurrect without losing a talent point!", priestWorn() ? kLuckNeededWithPriest : kLuckNeeded);
}

void EndGameMenu::showLuckResult(int, bool success) {
    if (resurrecting_ || quitting_) return;
    track(GoogleAnalytics::CHARACTER_RESURRECTED, "TestedLuck");
    if (success) {
        // Winning takes the same path as paying, so the price is set to 0 first and doResurrect
        // then takes no stars. Losing passes false, which costs a talent point instead.
        resCost = 0;
        doAchievement(Achievements::RESURRECT);
    }
    doResurrect(success);
}

// Both outcomes bring the knight back; loseStars only selects the price and the effects that go
// with it. True means stars, possibly 0 of them, and false means a random talent.
void EndGameMenu::doResurrect(bool loseStars) {
    if (resurrecting_) return;
    // Set at once, so a second call cannot charge the knight twice.
    resurrecting_ = true;
    const auto knight = heroCharacterObject;
    if (thouArtDeadImage) thouArtDeadImage->setVisible(false);
    if (knight) {
        knight->isAlive = true;
        knight->rejuvinate();
        knight->resetVariables(0);
        // The hour is written both to the knight and to the shared clock below, so the two agree
        // when the town opens.
        knight->currentHour = kResurrectionHour;
    }
    tomeOfTime::currentHour = kResurrectionHour;
    if (loseStars) {
        if (heroCharacter) heroCharacter->animate("Spare", false, Eyes::LARGE, Mouth::OPEN);
        play(context(), "ressurect");
        if (knight && resCost != 0) knight->addStars(-resCost);
    } else {
        play(context(), "PyroBlast", 0.5);
        play(context(), "deathB_1");
        if (heroCharacter) heroCharacter->animate("Yield", false, Eyes::LARGE, Mouth::FROWN);
        // The text returned is kept in talentLost as well as shown, so getField can report it
        // afterwards. It is empty when there is no knight.
        talentLost = knight ? knight->loseRandomTalent() : std::string();
        MiniText::show(Value(talentLost), 400, 200, kTalentTextStyle);
    }
    deactivateButtons();
    snippets::shakeScreen(20, 20, 20, self());
    // The wait lets the animation and effects play before the screen changes. The record is
    // changed already but is not saved here until the timer fires.
    t1 = timers.setTimeout(kReturnMs, bound(&EndGameMenu::doResurrectB));
    // Only a figure that addCharacters hid after a load needs to be faded in.
    if (fromLoad_ && heroCharacter) {
        if (auto shown = heroCharacter->displayObject()) {
            auto t = BTween::create(shown, 30, BTween::EASE_OUT);
            t->fadeTo(1);
            t->start();
        }
    }
    if (auto layer = GlobalVars::TopPDparticleLayer) {
        if (loseStars) layer->addParticle(kJellyfishImage, 400, 610, PEXParticles::JELLYFISH, kParticleSeconds);
        else layer->addParticle(kRedFlameImage, 400, 550, PEXParticles::RED_FLAME, kParticleSeconds);
    }
}

// The second half of the resurrection. The save stands before the change of screen and replaces
// the dead record written by setupScreen; the old opponent is cleared so that he does not follow
// the knight to the town.
void EndGameMenu::doResurrectB() {
    if (heroCharacterObject) heroCharacterObject->resetVariables(0);
    GlobalVars::villainCharacterObject.reset();
    if (auto amf = context().saves.lock()) amf->saveCharacter();
    navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::END_GAME_MENU));
}

void EndGameMenu::showLeaderboards() {
    if (auto gc = GlobalVars::gameCenterInterface) gc->showLeaderboard();
}

void EndGameMenu::removeAssets() {
    if (heroCharacter) heroCharacter->killMe();
    heroCharacter.reset();
    for (auto* image : {&screenBG, &thouArtDeadImage}) {
        if (*image) {
            // A picture may still be fading when the screen closes, so its tween goes before the
            // picture does.
            BTween::removeTargetFromCue(*image);
            (*image)->removeFromParent(true);
        }
        image->reset();
    }
}

std::vector<std::string> EndGameMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(),
                 {"resCost", "fromLoad", "resurrecting", "quitting", "talentLost", "hasFigure", "thouArtDeadImage",
                  "buttonResurrectStars", "buttonResurrectTalents", "buttonBack", "buttonLeaderboard"});
    return names;
}

std::optional<Value> EndGameMenu::getField(std::string_view name) const {
    if (name == "resCost") return Value(static_cast<std::int64_t>(resCost));
    if (name == "fromLoad") return Value(fromLoad_);
    if (name == "resurrecting") return Value(resurrecting_);
    if (name == "quitting") return Value(quitting_);
    if (name == "talentLost") return Value(talentLost);
    if (name == "hasFigure") return Value(heroCharacter != nullptr);
    if (name == "thouArtDeadImage") return displayRef(thouArtDeadImage);
    if (name == "buttonResurrectStars") return displayRef(buttonResurrectStars);
    if (name == "buttonResurrectTalents") return displayRef(buttonResurrectTalents);
    if (name == "buttonBack") return displayRef(buttonBack);
    if (name == "buttonLeaderboard") return displayRef(buttonLeaderboard);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(EndGameMenu)
