/*
 * Stages the reveal of the tournament's legend as a chain of timers and tweens. drawScreen builds
 * the background, the mounted legend and two panels; a timer then starts the gallop, whose
 * completion starts the ride back, whose completion halts the horse. Meanwhile the panels run
 * their own chain, which ends by sliding in the button that leaves the screen. On each frame the
 * rider and shadow are placed from the horse's saddle bone, so the tweens move just the horse. The
 * flag runningBack switches between the distant and the near pass, and removeAssets has to cut the
 * listener and tweens before it lets the figures go.
 */
#include "game/battle/BossBattleMenu.h"
#include "game/battle/ScriptRefs.h"

#include <exception>
#include <utility>

#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Horse.h"
#include "game/characters/Jouster.h"
#include "game/characters/JousterShadow.h"
#include "game/characters/Mouth.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/frontend/DisplayRef.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"

namespace gld {
namespace {

constexpr int kLastTournament = 16;
// Length of each of the two rides, in tween ticks; the outward and return rides share it.
constexpr int kCrossTicks = 240;
constexpr int kBackPause = 30;
// Multiplies the legend's own scale during the distant pass: a characterScale of 1 is drawn at
// 0.33 until runningBack is set.
constexpr double kFarScale = 0.33;
// Added to the saddle bone's y, which seats the rider 20 units further down than the bone.
constexpr double kSaddleDrop = 20;

}  // namespace

BossBattleMenu::BossBattleMenu(ScreenContext context) : BaseMenu(std::move(context)) { outdoors = false; }

BossBattleMenu::~BossBattleMenu() = default;

std::string BossBattleMenu::legendTitle(int tournament) {
    return "Zuvuze of Legend " + tomeOfKnowledge::getRomanNumeral(tournament);
}

// Tournament 1 gives 750 and tournament 15 gives 1030; tournament 16 would give 1050 but comes out
// at 950.
double BossBattleMenu::rideBackY(int tournament) {
    return 730 + 20.0 * tournament - (tournament == kLastTournament ? 100 : 0);
}

std::string BossBattleMenu::themeFor(int tournament) {
    return tournament % 2 == 0 ? "ZuvuzeOfLegendIntro_Alternative" : "ZuvuzeOfLegendIntro2";
}

// Sounds are stopped last, yet the gallop and the theme survive, because drawScreen has merely set
// timers for them (50 and 500 ms). Starting either sound directly in drawScreen would have it
// silenced here.
void BossBattleMenu::setupScreen() {
    fadeIn("fade", 30);
    drawScreen();
    if (auto s = context().sounds.lock()) s->stopAllSounds();
}

void BossBattleMenu::drawScreen() {
    section = "bossBattleMenu";
    const auto knight = GlobalVars::myCharacterObject;
    // Leaves before anything is built, so the figures and panels may still be null when the screen
    // is torn down.
    if (!knight) {
        Trace::line("boss reveal: no knight, back to the title");
        navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::TOURNAMENT_MENU));
        return;
    }
    // This changes the global hour; nothing in this class sets it back.
    if (knight->tournamentBossFight) tomeOfTime::currentHour = kEveningHour;
    // A background that cannot be built is logged and skipped, so the reveal still runs without
    // it.
    try {
        DrawnClip clip = DrawnClip::make("BossBattleImage");
        screenBG = Assets::convertToImage(clip, kPool, "screenImage");
        scaleBackground(*screenBG);
        // Index 0 keeps the background behind the children added later.
        addChildAt(screenBG, 0);
    } catch (const std::exception& e) {
        Trace::line(std::string("boss reveal: no background (") + e.what() + ")");
    }
    // Must come before addPanels, which takes the name and description from the villain record
    // created here.
    addCharacters();
    addPanels();
    // The listener id is kept so that removeAssets can unregister it. The direct call that follows
    // places the rider at once instead of waiting for the first frame event.
    frameListener_ = addEventListener(Event::ENTER_FRAME, [this](Event&) { scaleCharacters(); });
    scaleCharacters();
    timers.setTimeout(kMusicMs, bound(&BossBattleMenu::playBossTheme));
}

void BossBattleMenu::addCharacters() {
    const auto knight = GlobalVars::myCharacterObject;
    const int tournament = knight ? knight->currentTournament : 1;
    // The record is looked up by the knight's tournament, with 1 as the fallback when there is no
    // knight.
    villainCharacterObject = tomeOfZuvuzes::getZuvuze(tournament, CharacterObject::create(false, "", 3, true));
    // Published globally so that the opponent is known outside this screen too.
    GlobalVars::villainCharacterObject = villainCharacterObject;
    villainCharacter = Character::make<Jouster>(villainCharacterObject);
    villainShadow = Character::make<JousterShadow>(villainCharacterObject);
    villainShadow->setShadowCaster(villainCharacter);
    villainHorse = std::make_shared<Horse>(villainCharacterObject->horseObject);
    // Starts 100 units beyond the right edge, from where the gallop crosses to the left.
    villainHorse->setPosition(GlobalVars::stageW + 100, 600);
    // Order matters: later children are drawn over earlier ones, so the shadow lies under the
    // horse and the rider sits on top.
    addChild(villainShadow);
    addChild(villainHorse);
    addChild(villainCharacter);
    // Both the horse record and the backup weapon are optional; without them the rider keeps its
    // own speed and weapon.
    if (villainCharacterObject->horseObject)
        villainCharacter->horseSpeedMax = villainCharacterObject->horseObject->speed;
    if (villainCharacterObject->backupEquippedWeapon)
        villainCharacter->switchWeapon(*villainCharacterObject->backupEquippedWeapon);
    timers.setTimeout(kGallopMs, bound(&BossBattleMenu::gallop));
}

void BossBattleMenu::gallop() {
    ridePhase = "gallop";
    // Asks for 99 loops, so the sound carries through both rides until stopRunning stops it by the
    // same name.
    if (auto s = context().sounds.lock()) s->playSound("horseGallop", 1, 99);
    GlobalVars::gamePaused = false;
    villainCharacter->animate("Lunge", true, Eyes::RIGHT, Mouth::NORMAL);
    villainShadow->animate("Lunge", true, Eyes::RIGHT, Mouth::NORMAL);
    villainHorse->animate("run", true);
    // Crosses from stageW + 100 to -600 at constant speed; the completion callback starts the
    // return ride.
    auto t = BTween::create(villainHorse, kCrossTicks, BTween::LINEAR);
    t->animate("x", -600);
    t->onComplete = bound(&BossBattleMenu::runBack);
    t->start();
}

void BossBattleMenu::runBack() {
    // From the next scaleCharacters call the legend is drawn at full size and no longer mirrored.
    // It is set while the horse stands at x -600, where the first ride ended, together with the
    // jump to the new height.
    runningBack = true;
    ridePhase = "back";
    const auto knight = GlobalVars::myCharacterObject;
    villainHorse->setY(rideBackY(knight ? knight->currentTournament : 1));
    // The last argument holds the return ride back by kBackPause ticks.
    auto t = BTween::create(villainHorse, kCrossTicks, BTween::LINEAR, kBackPause);
    t->animate("x", GlobalVars::stageWC - 20);
    t->onComplete = bound(&BossBattleMenu::stopRunning);
    t->start();
}

// Last step of the ride: the looping gallop has to be stopped by name, and rider, shadow and horse
// each change to a standing animation.
void BossBattleMenu::stopRunning() {
    ridePhase = "halt";
    if (auto s = context().sounds.lock()) {
        s->stopSound("horseGallop");
        s->playSound("horseWhinny");
    }
    villainCharacter->animate("WaitingHorse", true, Eyes::NORMAL, Mouth::NORMAL);
    villainShadow->animate("WaitingHorse", true, Eyes::NORMAL, Mouth::NORMAL);
    villainHorse->animate("standing", true);
}

// Runs on each frame and derives everything from the horse. With a characterScale of 1.2 the
// distant pass uses x -0.396 and y 0.396, the near pass 1.2 for both; the negative x mirrors the
// figures for the leftward ride.
void BossBattleMenu::scaleCharacters() {
    if (!villainCharacter || !villainHorse || !villainCharacterObject) return;
    const double scale = villainCharacterObject->characterScale * (runningBack ? 1 : kFarScale);
    const double sx = runningBack ? scale : -scale;
    villainCharacter->setScaleX(sx);
    villainCharacter->setScaleY(scale);
    villainHorse->setScaleX(sx);
    villainHorse->setScaleY(scale);
    // The saddle point is read after the horse has been scaled, since the scale moves the bone.
    // Without a saddle point the rider keeps its last position and rotation.
    if (auto p = villainHorse->getBonePoint("saddle", this)) {
        villainCharacter->setPosition(p->x, p->y + kSaddleDrop);
        villainCharacter->setRotation(villainHorse->getBoneRotation("saddle", this));
    }
    // Done last so that the shadow takes the rider's position of this same frame.
    if (villainShadow) villainShadow->setPosition(villainCharacter->x(), villainCharacter->y());
}

// Each panel has its own try block, so a failure in one does not cost the other.
void BossBattleMenu::addPanels() {
    const auto knight = GlobalVars::myCharacterObject;
    const int tournament = knight ? knight->currentTournament : 1;
    try {
        DrawnClip clip = DrawnClip::make("BossBattlePanelMC");
        // Texts are written into the clip before it is converted, because the panel becomes a
        // plain image.
        writeText(clip, "characterNameText", villainCharacterObject->characterName);
        writeText(clip, "zuvuzeOfLegendText", legendTitle(tournament));
        bossBattlePanel = Assets::convertToImage(clip, kPool, "BossBattlePanel");
        bossBattlePanel->setPosition(GlobalVars::stageWC, 240);
        bossBattlePanel->setScale(4);
        addChild(bossBattlePanel);
        // The panel shrinks from scale 4 to 1 while rising from y 240 to 60 in 60 ticks, and the
        // screen shakes as it lands.
        auto t = BTween::create(bossBattlePanel, 60, BTween::LINEAR);
        t->animate("y", 60);
        t->scaleTo(1);
        t->onComplete = bound(&BossBattleMenu::shakeScreen);
        t->start();
    } catch (const std::exception& e) {
        Trace::line(std::string("boss reveal: no name panel (") + e.what() + ")");
    }
    try {
        DrawnClip clip = DrawnClip::make("BossDescriptionPanelMC");
        writeText(clip, "headingText", villainCharacterObject->charDesc);
        bossDescriptionPanel = Assets::convertToImage(clip, kPool, "BossDescriptionPanel");
        bossDescriptionPanel->setY(420);
        pinToLeftEdge(bossDescriptionPanel, 0);
        bossDescriptionPanel->setAlpha(0);
        addChild(bossDescriptionPanel);
        auto t = BTween::create(bossDescriptionPanel, 400, BTween::EASE_IN, 400);
        t->fadeTo(1);
        // The end of this fade is what brings in the "Ready" button.
        t->onComplete = bound(&BossBattleMenu::activateButtons);
        t->start();
    } catch (const std::exception& e) {
        Trace::line(std::string("boss reveal: no description (") + e.what() + ")");
        // With no panel there is no fade to complete, so a timer must bring the button instead;
        // otherwise the player could not leave the screen.
        timers.setTimeout(6700, bound(&BossBattleMenu::activateButtons));
    }
}

void BossBattleMenu::shakeScreen() {
    snippets::shakeScreen(10, 10, 10, std::static_pointer_cast<DisplayObject>(weakSelf().lock()));
    if (auto s = context().sounds.lock()) s->playSound("armoury");
}

void BossBattleMenu::playBossTheme() {
    // With music off, themePlayed stays as it was, so the field does not name a theme that was not
    // started.
    if (!GlobalVars::musicOn) return;
    const auto knight = GlobalVars::myCharacterObject;
    themePlayed = themeFor(knight ? knight->currentTournament : 1);
    if (auto s = context().sounds.lock()) s->playSound(themePlayed, 1, 1);
}

void BossBattleMenu::activateButtons() {
    // Clearing first means a repeated call replaces the button instead of adding a second one.
    deactivateButtons();
    // This is reached from a tween or a timer, so the screen may already be on its way out by
    // then.
    if (flagForRemoval || tornDown()) return;
    buttonReady = DuzarButton::create(std::string(ButtonName::DUEL), "Ready", clickHandlerFn(), DuzarButton::RECTANGLE);
    buttonReady->setName("buttonReady");
    // Puts the pivot at half the width, so the button is centred on stageWC.
    buttonReady->setPivotX(buttonReady->width() / 2);
    buttonReady->setPosition(GlobalVars::stageWC, GlobalVars::stageH + 200);
    addChild(buttonReady);
    auto t = BTween::create(buttonReady, 90, BTween::EASE_OUT, 100);
    // Rises from 200 below the bottom edge to 60 below the middle: with a stageH of 640, from 840
    // to 380.
    t->animate("y", GlobalVars::stageH / 2.0 + 60);
    t->start();
}

void BossBattleMenu::deactivateButtons() {
    removeTextfields();
    deactivateCharSheetButton();
    if (buttonReady) {
        // The slide is taken off the cue before the button goes, so no tween keeps moving a
        // removed button. Without a button the whole step is skipped.
        BTween::removeTargetFromCue(buttonReady);
        buttonReady->removeFromParent(true);
    }
    buttonReady.reset();
}

void BossBattleMenu::clickHandler(const Touch& touch) {
    if (flagForRemoval || isFaceDimmed(touch) || isDimmed(touch)) return;
    const DisplayObject* target = touch.target();
    // Matched by display name, so this string must agree with the setName call in activateButtons.
    if (target && target->name() == "buttonReady")
        navMenuTo(std::string(MenuName::BATTLE_INTRO_MENU), std::string(MenuName::TOURNAMENT_MENU));
}

void BossBattleMenu::removeAssets() {
    // An id of 0 stands for no listener, which also makes a second call harmless here.
    if (frameListener_) removeEventListener(Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
    // Running tweens are dropped before the figures are killed; the horse's tween would otherwise
    // still call runBack or stopRunning.
    for (const std::shared_ptr<DisplayObject>& d :
         std::initializer_list<std::shared_ptr<DisplayObject>>{villainHorse, bossBattlePanel, bossDescriptionPanel})
        if (d) BTween::removeTargetFromCue(d);
    if (villainCharacter) villainCharacter->killMe();
    if (villainShadow) villainShadow->killMe();
    if (villainHorse) villainHorse->killMe();
    villainCharacter.reset();
    villainShadow.reset();
    villainHorse.reset();
    TexturePack::deleteTexturePack(kPool);
}

// Names listed here need a matching branch in getField; the base menu's names come first.
std::vector<std::string> BossBattleMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"runningBack", "ridePhase", "themePlayed", "buttonReady", "villainName", "horseX",
                               "horseY", "villainCharacterObject", "villainCharacter", "villainShadow", "villainHorse",
                               "bossBattlePanel", "bossDescriptionPanel"});
    return names;
}

std::optional<Value> BossBattleMenu::getField(std::string_view name) const {
    if (name == "runningBack") return Value(runningBack);
    if (name == "ridePhase") return Value(ridePhase);
    if (name == "themePlayed") return Value(themePlayed);
    if (name == "buttonReady") return displayRef(buttonReady);
    // The villain record is not reset by removeAssets, so the name remains readable after the
    // figures are gone, whereas horseX and horseY fall back to 0.
    if (name == "villainName")
        return Value(villainCharacterObject ? villainCharacterObject->characterName : std::string());
    if (name == "horseX") return Value(villainHorse ? villainHorse->x() : 0.0);
    if (name == "horseY") return Value(villainHorse ? villainHorse->y() : 0.0);
    if (name == "villainCharacterObject") return recordRef(villainCharacterObject);
    if (name == "villainCharacter") return displayRef(villainCharacter);
    if (name == "villainShadow") return displayRef(villainShadow);
    if (name == "villainHorse") return displayRef(villainHorse);
    if (name == "bossBattlePanel") return displayRef(bossBattlePanel);
    if (name == "bossDescriptionPanel") return displayRef(bossDescriptionPanel);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(BossBattleMenu)
