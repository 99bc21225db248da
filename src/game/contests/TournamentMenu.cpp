/*
 * Runs the visit to a tournament's map, from arrival to the start of a fight. setupScreen loads
 * the tournament and draws the map, then setupRound decides which kind of visit this is. A fresh
 * visit goes through a chain of timers and tween callbacks: the tower, the entry panel, the hero's
 * walk, the tournament sheet and its battle button. A visit that is already past entry goes
 * straight to the sheet, or on to the boss battle. Progress lives on the shared knight in
 * GlobalVars, while scaleCharacters scales the figures and scrolls the map every frame.
 */
#include "game/contests/TournamentMenu.h"

#include <cmath>
#include <exception>

#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterFigures.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/ButtonName.h"
#include "game/frontend/DisplayRef.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/menu/MenuRoot.h"
#include "game/menu/TakeOff.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Stage.h"

namespace gld {
namespace {

constexpr std::string_view kTournamentMusic = "Tournament";
constexpr double kPanelAboveMiddle = 60;
constexpr int kPanelTicks = 60;
constexpr double kButtonsBelow = 100, kButtonsAbove = 160;
constexpr int kButtonsPause = 75, kEntryRiseTicks = 360, kBackRiseTicks = 300;
constexpr int kSheetFadeTicks = 120;
constexpr double kReadyFromRight = 60, kReadyY = 540;
// Scroll limits before mapScale is applied. scaleCharacters tests them before it moves the map, so
// the last step can carry the map slightly past them.
constexpr double kMapRight = -210, kMapBottom = -280;

}  // namespace

int TournamentMenu::maxZuvuzes() const { return static_cast<int>(tournamentObject.get("maxZuvuzes").toInt()); }

// Clamps the index to the road, so a huge one such as 1 << 20 gives the last point and a negative
// one the first. The road must hold at least one point. The result is in the map's scaled
// coordinates, ready for placing figures.
TournamentRounds::Waypoint TournamentMenu::waypoint(int i) const {
    const auto road = TournamentRounds::pathArray(tournamentNumber);
    const auto& w = road[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(road.size()) - 1))];
    return {w.x * mapScale, w.y * mapScale};
}

// The order matters: drawScreen needs tournamentNumber to mark the castles, and setupRound adds
// its figures to the tournamentMap that drawScreen creates.
void TournamentMenu::setupScreen() {
    const auto knight = GlobalVars::myCharacterObject;
    tournamentNumber = TournamentRounds::clampTournament(knight ? knight->currentTournament : 1);
    tournamentObject = tomeOfZuvuzes::getTournament(tournamentNumber);
    // The full price for now; doPreTournament works it out again once it knows whether a discount
    // applies.
    fee = static_cast<int>(tournamentObject.get("tournamentStarsCost").toInt());
    fadeIn("fade", 30, 0);
    drawScreen();
    if (auto s = context().sounds.lock()) {
        s->stopAllSounds();
        if (GlobalVars::musicOn) {
            // Read before setupRound, which overwrites tournamentRound with the decided round. The
            // intro tune therefore depends on the round the knight arrived with.
            const bool opening = knight && knight->tournamentRound == 0 && !knight->usedScroll;
            s->playSound(opening ? "ZuvuzeOfLegendIntro" : std::string(kTournamentMusic));
        }
    }
    setupRound();
}

void TournamentMenu::drawScreen() {
    outdoors = true;
    // Pictures converted under section land in kPool, which is why a single pool delete in
    // removeAssets covers them all.
    section = std::string(kPool);
    tournamentMap = std::make_shared<Sprite>();
    tournamentMap->setName("tournamentMap");
    tournamentMap->setX(visibleScreen().left());
    addChild(tournamentMap);
    try {
        DrawnClip clip = DrawnClip::make("TournamentImage");
        for (int i = 1; i <= TournamentRounds::kTournaments; ++i) {
            ClipChild castle = clip.child("map/castle" + std::to_string(i));
            // The castle just before the current one is hidden and its centre stored, because the
            // animated tower stands in for it. In tournament 3, castles 1 and 2 go to frame 2,
            // castle 2 is hidden, and castle 3 onwards stay on frame 1. The centre is multiplied
            // by mapScale because screenBG is shown at that scale.
            if (i == tournamentNumber - 1) {
                const ClipRect b = castle.bounds();
                lastCastleX = (b.x + b.width / 2) * mapScale;
                lastCastleY = (b.y + b.height / 2) * mapScale;
                castle.setVisible(false);
            }
            castle.gotoAndStop(i < tournamentNumber ? 2 : 1);
        }
        screenBG = Assets::convertToImage(clip, section, "screenImage");
        screenBG->setName("screenBG");
        screenBG->setScale(mapScale);
        tournamentMap->addChild(screenBG);
    } catch (const std::exception& e) {
        Trace::line(std::string("TournamentMenu: no map (") + e.what() + ")");
    }
    // The first tournament has no castle behind it: no tower stands on the map.
    if (tournamentNumber <= 1) return;
    try {
        DrawnClip tower = DrawnClip::make("TourneyTowerMC");
        lastCastle = Assets::convertToMovieClip(tower, section, "lastCastle", 1, kTowerFrames);
    } catch (const std::exception& e) {
        Trace::line(std::string("TournamentMenu: no tower (") + e.what() + ")");
    }
    // Without a tower the visit still works: doLastCastle skips the animation and moves on to the
    // panel.
    if (!lastCastle) return;
    lastCastle->setName("lastCastle");
    lastCastle->setFps(kTowerFps);
    lastCastle->setLoop(false);
    lastCastle->stop();
    lastCastle->setScale(kTowerScale);
    const Rectangle b = lastCastle->bounds();
    // Moves the pivot to the middle of the picture, so that setting the position centres the tower
    // on the stored castle point. The bounds include the scale, so offsets and sizes are divided
    // by it first: at a scale of 2, a width of 80 adds 80 / 2 / 2 = 20 to the pivot.
    lastCastle->setPivotX(lastCastle->pivotX() + (b.x - lastCastle->x()) / kTowerScale + b.width / kTowerScale / 2);
    lastCastle->setPivotY(lastCastle->pivotY() + (b.y - lastCastle->y()) / kTowerScale + b.height / kTowerScale / 2);
    // The tower is a child of the screen and not of the map, so the map's offset has to be added
    // here and again in scaleCharacters whenever the map scrolls.
    lastCastle->setPosition(tournamentMap->x() + lastCastleX, tournamentMap->y() + lastCastleY);
    addChild(lastCastle);
    // The juggler is given the clip here, and removeAssets has to take it out again.
    if (Stage* s = stage()) s->juggler().add(lastCastle);
}

void TournamentMenu::setupRound() {
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) {
        Trace::line("TournamentMenu: no knight to hold a tournament for");
        return;
    }
    const int m = maxZuvuzes();
    // Gathers the knight's and the global flags into one record, so that the choice of visit is
    // made in one place from a single snapshot.
    TournamentRounds::Arrival in;
    in.usedScroll = knight->usedScroll;
    in.tournamentInProgress = knight->tournamentInProgress;
    in.returnToBossFight = GlobalVars::returnToBossFight;
    in.tournamentCostPaid = GlobalVars::tournamentCostPaid;
    in.tournamentRound = knight->tournamentRound;
    in.lastTournamentRound = knight->lastTournamentRound;
    const auto d = TournamentRounds::decide(in, m);
    // The decision is written back to the knight at once, since the sheet and later screens read
    // the round from him. A Ready visit replaces this round with shownRound further down.
    knight->tournamentRound = d.round;
    knight->tournamentBossFight = d.bossFight;
    if (d.clearReturnToBossFight) GlobalVars::returnToBossFight = false;
    nextEvent = "jousting";
    heroCurrentPathLoc = 0;
    visit = TournamentRounds::visitName(d.visit);

    // The roster outlives a single visit, so it is rebuilt just when the rules ask for it. This
    // has to come before rosterEntry picks the opponent.
    if (TournamentRounds::rosterNeedsBuilding(tournamentNumber, knight))
        TournamentRounds::buildRoster(tournamentNumber, m, knight);
    // Two different opponents are held: bossZuvuzeObject is the one whose figure waits at the end
    // of the road and whose name goes on the sheet, while villainCharacterObject is the roster
    // entry to be fought in this round.
    bossZuvuzeObject = tomeOfZuvuzes::getZuvuze(tournamentNumber, CharacterObject::create(false, "", 1, true));
    GlobalVars::villainCharacterObject = TournamentRounds::rosterEntry(d.opponentEntry);
    if (!GlobalVars::villainCharacterObject)
        Trace::line("TournamentMenu: the field has no entry " + std::to_string(d.opponentEntry) +
                    "; the face-off finds an opponent");

    // Must follow the assignment of bossZuvuzeObject, from which the villain's figure is made.
    addFigures();
    std::weak_ptr<TournamentMenu> weak = weakSelfAs<TournamentMenu>();
    frameListener_ = addEventListener(
        Event::ENTER_FRAME, [this](Event&) { scaleCharacters(); }, weak);

    // This round has no map scene: the screen hides and hands over before any figure is placed or
    // any timer is started.
    if (d.visit == TournamentRounds::Visit::LegendsRound) {
        setVisible(false);
        navMenuTo(std::string(MenuName::BOSS_BATTLE_MENU), std::string(MenuName::TOURNAMENT_MENU));
        return;
    }
    const auto first = waypoint(0);
    // The oversized index is clamped by waypoint to the end of the road.
    const auto last = waypoint(1 << 20);
    placeFigure(heroCharacter, first.x, first.y);
    placeFigure(villainCharacter, last.x + TournamentRounds::kLegendOffsetX * mapScale,
                last.y + TournamentRounds::kLegendOffsetY * mapScale);
    if (heroCharacter) heroCharacter->animate("Standing");
    if (villainCharacter) villainCharacter->animate("Standing");

    // The entry is already behind the knight, so he is put at the end of the road without panel,
    // fee or walk, and the sheet opens at once. heroCurrentPathLoc is set to match that place.
    if (d.visit == TournamentRounds::Visit::Ready) {
        knight->tournamentRound = d.shownRound;
        heroCurrentPathLoc = static_cast<int>(TournamentRounds::pathArray(tournamentNumber).size()) - 1;
        placeFigure(heroCharacter, last.x, last.y);
        // Has to come after tournamentRound is set to shownRound, because the sheet takes its
        // number of fights from the knight.
        addTournamentInfo();
    } else if (tournamentNumber > 1) {
        // Later tournaments first show the tower of the previous castle, and the first one goes
        // directly to the panel. Both timers hold a weak pointer, so a screen destroyed in the
        // meantime is simply not called.
        timers.setTimeout(kTowerDelayMs, [weak] {
            if (auto m = weak.lock()) m->doLastCastle();
        });
    } else {
        timers.setTimeout(kPanelDelayMs, [weak] {
            if (auto m = weak.lock()) m->doPreTournament();
        });
    }
}

// Old figures are cleared first, so calling this again does not leave a second pair on the map.
// The villain is added before the hero, which puts the hero in front where they overlap.
void TournamentMenu::addFigures() {
    clearFigures();
    const auto knight = GlobalVars::myCharacterObject;
    villainCharacter = CharacterFigures::make(bossZuvuzeObject);
    heroCharacter = CharacterFigures::make(knight);
    for (const auto& f : {villainCharacter, heroCharacter}) {
        if (auto shown = f ? f->displayObject() : nullptr) tournamentMap->addChild(shown);
    }
    if (knight) charScale = knight->characterScale * kFigureScale;
}

void TournamentMenu::placeFigure(const std::shared_ptr<CharacterFigure>& figure, double x, double y) {
    if (auto shown = figure ? figure->displayObject() : nullptr) shown->setPosition(x, y);
}

void TournamentMenu::clearFigures() {
    // Loops over the addresses of the members, so that reset empties the members themselves and
    // not copies of the pointers. Null entries are skipped, which makes repeated calls harmless.
    for (auto* f : {&heroCharacter, &villainCharacter}) {
        if (*f) (*f)->killMe();
        f->reset();
    }
}

// Plays the tower once from its first frame. Its COMPLETE event leads to stopLastCastle, which
// schedules the entry panel; with no tower that step is called directly, so the chain does not
// stall.
void TournamentMenu::doLastCastle() {
    if (tornDown() || leaving()) return;
    if (GlobalVars::musicOn) {
        if (auto s = context().sounds.lock()) s->playSound("Win_Tournament_Trumpets");
    }
    if (!lastCastle) {
        stopLastCastle();
        return;
    }
    std::weak_ptr<TournamentMenu> weak = weakSelfAs<TournamentMenu>();
    // Drops a listener left by an earlier run, which would otherwise call stopLastCastle twice and
    // schedule the panel twice.
    lastCastle->removeEventListeners(Event::COMPLETE);
    lastCastle->addEventListener(
        Event::COMPLETE,
        [weak](Event&) {
            if (auto m = weak.lock()) m->stopLastCastle();
        },
        weak);
    lastCastle->setCurrentFrame(0);
    lastCastle->play();
}

void TournamentMenu::stopLastCastle() {
    if (tornDown() || leaving()) return;
    if (lastCastle) {
        lastCastle->removeEventListeners(Event::COMPLETE);
        lastCastle->pause();
        // Frames count from 0, so the last one is numFrames() - 1. The tower rests on it for the
        // remainder of the visit.
        lastCastle->setCurrentFrame(lastCastle->numFrames() - 1);
    }
    std::weak_ptr<TournamentMenu> weak = weakSelfAs<TournamentMenu>();
    timers.setTimeout(kAfterTowerMs, [weak] {
        if (auto m = weak.lock()) m->doPreTournament();
    });
}

void TournamentMenu::doPreTournament() {
    // Keeps a second timer from laying the panel over an existing one, or from bringing it back
    // after the knight has entered.
    if (tornDown() || leaving() || preTournamentIntroImage || entered) return;
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    const int prize = static_cast<int>(tournamentObject.get("tournamentStarsPrize").toInt());
    const bool maiden = knight->hasEquippedItem("entourage", Entourage::FAIR_MAIDEN) > 0;
    // The maiden halves the tournament's own fee, however often the panel is laid.
    fee = TournamentRounds::entryFee(static_cast<int>(tournamentObject.get("tournamentStarsCost").toInt()), maiden);
    if (maiden) doQuickMessage("Tournament entry was half price thanks to the fair maiden!");
    try {
        DrawnClip clip = DrawnClip::make("PreTournamentIntroMC");
        writeText(clip, "romanNumerals/romanNumeralsText", TournamentRounds::romanNumeral(tournamentNumber));
        writeText(clip, "mainText", tournamentObject.get("tournamentName").toString());
        writeText(clip, "entryCostText", TournamentRounds::entryCostText(fee, prize));
        preTournamentIntroImage = Assets::convertToImage(clip, section, "preTournamentIntroImage");
    } catch (const std::exception& e) {
        Trace::line(std::string("TournamentMenu: no entry panel (") + e.what() + ")");
    }
    // A panel that could not be drawn is skipped, but the buttons below are still made, so the
    // player can enter or go back.
    if (preTournamentIntroImage) {
        preTournamentIntroImage->setName("preTournamentIntroImage");
        preTournamentIntroImage->setTouchable(false);
        preTournamentIntroImage->setPosition(GlobalVars::stageWC, GlobalVars::stageHC - kPanelAboveMiddle);
        addChild(preTournamentIntroImage);
        auto t = BTween::create(preTournamentIntroImage, kPanelTicks, BTween::LINEAR);
        // The panel drops in from double size to normal, and the screen shakes when it lands.
        t->scaleFromTo(2, 1);
        t->onComplete = bound(&TournamentMenu::shakeScreen);
        t->start();
    }

    const auto entry = TournamentRounds::entryButton(knight->ownsHorse, fee, knight->stars);
    // Stored for clickHandler, which relies on this answer and does not compare the stars with the
    // fee again.
    canEnterTournament = entry.canEnter;
    const double fromY = GlobalVars::stageH + kButtonsBelow, toY = GlobalVars::stageH - kButtonsAbove;
    // Slides a button up from 100 below the stage's bottom edge to 160 above it while it fades in.
    // On a stage 600 high that is from y 700 to y 440. The final alpha is a parameter because the
    // entry button takes its opacity from the entry rules.
    auto rise = [this, fromY, toY](const std::shared_ptr<DuzarButton>& b, int ticks, double alpha) {
        b->setY(fromY);
        b->setAlpha(0);
        addChild(b);
        auto t = BTween::create(b, ticks, BTween::EASE_OUT_ELASTIC, kButtonsPause);
        t->animate("y", toY);
        t->fadeTo(alpha);
        t->start();
    };
    buttonJourneyOn = DuzarButton::create("buttonJourneyOn", entry.label, clickHandlerFn(), DuzarButton::RECTANGLE);
    buttonJourneyOn->setX(GlobalVars::stageWC + 5);
    rise(buttonJourneyOn, kEntryRiseTicks, entry.opacity);
    buttonBack = DuzarButton::create("buttonBack", "Return To Town", clickHandlerFn(), DuzarButton::RECTANGLE);
    // Uses the width of buttonJourneyOn, so that button has to exist first. With equal widths the
    // two sit either side of the centre with a gap of 10.
    buttonBack->setX(GlobalVars::stageWC - buttonJourneyOn->width() - 5);
    rise(buttonBack, kBackRiseTicks, 1);
}

void TournamentMenu::shakeScreen() {
    snippets::shakeScreen(10, 10, 10, self());
    if (auto s = context().sounds.lock()) s->playSound("armoury");
}

// The panel's fade and the hero's walk start together. The panel is removed when its fade ends,
// and the walk does not wait for it.
void TournamentMenu::hidePreTournament() {
    takeOff(buttonJourneyOn);
    takeOff(buttonBack);
    if (preTournamentIntroImage) {
        // Cancels the drop-in tween if the player taps before it has finished, so that two tweens
        // do not work on the panel at once.
        BTween::removeTargetFromCue(preTournamentIntroImage);
        auto t = BTween::create(preTournamentIntroImage, kPanelTicks, BTween::EASE_OUT);
        t->fadeTo(0);
        t->onComplete = bound(&TournamentMenu::killPreTournament);
        t->start();
    }
    moveHero();
}

void TournamentMenu::killPreTournament() {
    if (!preTournamentIntroImage) return;
    BTween::removeTargetFromCue(preTournamentIntroImage);
    // The image leaves the screen before its texture is deleted, so nothing on display still uses
    // that texture.
    takeOff(preTournamentIntroImage);
    TexturePack::deleteTexturePack(section, "preTournamentIntroImage");
}

// Walks the road one point per call, and each tween's completion calls it again. With 4 points and
// a start at index 0, three calls walk to points 1, 2 and 3; the fourth counts to 4, finds no such
// point, sets the index back to 3 and opens the sheet.
void TournamentMenu::moveHero() {
    if (tornDown()) return;
    const int n = static_cast<int>(TournamentRounds::pathArray(tournamentNumber).size());
    ++heroCurrentPathLoc;
    if (heroCurrentPathLoc < n) {
        heroMoving = true;
        const auto to = waypoint(heroCurrentPathLoc);
        auto shown = heroCharacter ? heroCharacter->displayObject() : nullptr;
        if (!shown) {
            // No figure to walk: the road is walked all the same, a step a second.
            std::weak_ptr<TournamentMenu> weak = weakSelfAs<TournamentMenu>();
            timers.setTimeout(kStepTicks * 1000.0 / 60.0 / 2, [weak] {
                if (auto m = weak.lock()) m->moveHero();
            });
            return;
        }
        // Read by scaleCharacters each frame as the sign of the hero's x scale: -1 turns him round
        // when the next point lies to his left.
        heroFacing_ = to.x < shown->x() ? -1 : 1;
        heroCharacter->animate("WalkForward");
        auto t = BTween::create(shown, kStepTicks, BTween::LINEAR);
        t->moveTo(to.x, to.y);
        t->onComplete = bound(&TournamentMenu::moveHero);
        t->start();
        return;
    }
    heroCurrentPathLoc = n - 1;
    heroMoving = false;
    heroFacing_ = 1;
    if (auto s = context().sounds.lock()) s->playSound("TitleSounds");
    addTournamentInfo();
    if (heroCharacter) heroCharacter->animate("Attack2", false);
    if (villainCharacter) villainCharacter->animate("Defend2", false);
}

void TournamentMenu::addTournamentInfo() {
    // The sheet is made once per visit; sheetShown_ also blocks repeats when its picture failed to
    // draw.
    if (tornDown() || sheetShown_) return;
    const auto knight = GlobalVars::myCharacterObject;
    const int m = maxZuvuzes();
    const int r = knight ? knight->tournamentRound : 0;
    const std::string legend = bossZuvuzeObject ? bossZuvuzeObject->characterName : std::string();
    try {
        DrawnClip clip = DrawnClip::make("TournamentSheetMC");
        writeText(clip, "tournamentShieldMC/romanNumerals/romanNumeralsText",
                  TournamentRounds::romanNumeral(tournamentNumber));
        writeText(clip, "fancyLetter/firstLetter", std::to_string(TournamentRounds::fightsLeft(m, r)));
        writeText(clip, "headingText", tournamentObject.get("tournamentName").toString());
        writeText(clip, "subText", tournamentObject.get("tournamentDesc").toString());
        writeText(clip, "moreFightsText", TournamentRounds::fightsText(m, r, legend));
        const auto icons = TournamentRounds::sheetIcons(m, r);
        for (int i = 1; i <= TournamentRounds::kIcons; ++i) {
            // The clip's children are numbered from 1 and the array from 0, so zuvuze1 takes
            // icons[0].
            const auto& icon = icons[static_cast<std::size_t>(i - 1)];
            ClipChild c = clip.child("zuvuze" + std::to_string(i));
            c.setVisible(icon.shown);
            c.gotoAndStop(icon.frame);
        }
        tournamentSheetImage = Assets::convertToImage(clip, section, "tournamentSheetMC");
    } catch (const std::exception& e) {
        Trace::line(std::string("TournamentMenu: no tournament sheet (") + e.what() + ")");
    }
    // Set even without a picture, and before activateButtons, which makes no button while this is
    // false. A missing sheet therefore does not keep the player from the fight.
    sheetShown_ = true;
    if (tournamentSheetImage) {
        tournamentSheetImage->setName("tournamentSheetImage");
        tournamentSheetImage->setAlpha(0);
        addChild(tournamentSheetImage);
        auto t = BTween::create(tournamentSheetImage, kSheetFadeTicks, BTween::EASE_IN);
        t->fadeTo(1);
        t->start();
    }
    activateButtons();
    doAchievement(Achievements::ENTER_FIRST_TOURNAMENT);
}

void TournamentMenu::activateButtons() {
    // Takes off any earlier button first, so repeated calls leave a single one on the screen.
    deactivateButtons();
    if (!sheetShown_ || tornDown() || leaving()) return;
    buttonReady = DuzarButton::create(std::string(ButtonName::YES), "To Battle!", clickHandlerFn());
    // The button is created under another name, and clickHandler recognises it by this one.
    // Without the renaming a tap would match no branch.
    buttonReady->setName("buttonReady");
    buttonReady->setY(kReadyY);
    pinToRightEdge(buttonReady, kReadyFromRight);
    addChild(buttonReady);
}

void TournamentMenu::deactivateButtons() { takeOff(buttonReady); }

// The buttons share this handler and are told apart by the name of the touched object. Taps are
// ignored while the screen is leaving, after teardown, or on a dimmed face.
void TournamentMenu::clickHandler(const Touch& touch) {
    if (tornDown() || leaving() || isFaceDimmed(touch)) return;
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    const auto knight = GlobalVars::myCharacterObject;
    if (name == "buttonReady") {
        beginFight();
    } else if (name == "buttonBack") {
        // Once the fee is paid the way back is closed, even if the button can still be touched
        // while it goes away.
        if (entered) return;
        tomeOfTime::addHours(1);
        leaveTournament();
    } else if (name == "buttonJourneyOn") {
        if (entered || !knight) return;
        if (canEnterTournament) {
            // Set before anything else, so that a second tap cannot charge the fee or start the
            // walk again.
            entered = true;
            tomeOfTime::addHours(kEntryHours);
            hidePreTournament();
            if (auto s = context().sounds.lock()) s->playSound("gotStar1");
            GlobalVars::tournamentCostPaid = true;
            // Taken before the save, so the saved knight already has the smaller purse: a fee of
            // 40 is added as -40.
            knight->addStars(-fee);
            if (auto saves = context().saves.lock()) saves->saveCharacter();
        } else if (!knight->ownsHorse) {
            navMenuTo(std::string(MenuName::TAVERN_MENU), std::string(MenuName::TOURNAMENT_MENU));
        }
    }
}

void TournamentMenu::beginFight() {
    const auto knight = GlobalVars::myCharacterObject;
    if (knight) {
        knight->usedScroll = false;
        // Has to be set before leaving, because removeAssets reads it to decide whether the
        // tournament music plays on into the fight.
        knight->tournamentInProgress = true;
        knight->battleType = nextEvent;
    }
    navMenuTo(std::string(MenuName::BATTLE_INTRO_MENU), std::string(MenuName::TOURNAMENT_MENU));
}

void TournamentMenu::leaveTournament() {
    // Cleared before navigating, so that removeAssets stops the tournament music on the way to
    // town.
    if (auto knight = GlobalVars::myCharacterObject) knight->tournamentInProgress = false;
    navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::TOURNAMENT_MENU));
}

// Runs each frame. It scales both figures from the knight's own scale and mirrors the villain to
// face the other way, then moves the map so that the hero drifts towards the middle of the view.
void TournamentMenu::scaleCharacters() {
    if (tornDown() || !tournamentMap) return;
    const auto knight = GlobalVars::myCharacterObject;
    const double s = knight ? knight->characterScale * kFigureScale : kFigureScale;
    charScale = s;
    auto hero = heroCharacter ? heroCharacter->displayObject() : nullptr;
    if (auto legend = villainCharacter ? villainCharacter->displayObject() : nullptr) {
        legend->setScaleX(-s);
        legend->setScaleY(s);
    }
    if (!hero) return;
    hero->setScaleX(heroMoving ? s * heroFacing_ : s);
    hero->setScaleY(s);

    const Rectangle v = visibleScreen();
    const Point p0 = tournamentMap->localToGlobal(Point{hero->x(), hero->y()});
    // Measured from the visible left edge, so that it can be compared with half the visible width.
    const Point p{p0.x - v.left(), p0.y};
    const double c = std::floor(v.width / 2);
    double mx = tournamentMap->x(), my = tournamentMap->y();
    // Each frame covers a fraction of the hero's distance from the centre, which makes the scroll
    // slow down as he nears it. With scrollSpeed 0.1, a hero at 500 and a centre of 400, the map
    // moves left by 10. Nothing moves once the map has reached its limit on that side.
    if (p.x > c && mx > kMapRight * mapScale) mx -= (p.x - c) * scrollSpeed;
    else if (p.x < c && mx < v.left()) mx += (c - p.x) * scrollSpeed;
    const double mid = GlobalVars::stageHC;
    if (p.y > mid && my > kMapBottom * mapScale) my -= (p.y - mid) * scrollSpeed;
    else if (p.y < mid && my < 0) my += (mid - p.y) * scrollSpeed;
    // A step to the right could overshoot, and this keeps the map's left edge from coming inside
    // the view.
    mx = std::min(mx, v.left());
    tournamentMap->setPosition(mx, my);
    if (lastCastle) lastCastle->setPosition(mx + lastCastleX, my + lastCastleY);
}

void TournamentMenu::removeAssets() {
    clearFigures();
    if (lastCastle) {
        lastCastle->stop();
        // The juggler would otherwise go on holding the tower after the screen is gone.
        if (Stage* s = stage()) s->juggler().remove(lastCastle.get());
    }
    // The flag counts for one visit; cleared here, it does not affect the next arrival.
    if (auto knight = GlobalVars::myCharacterObject) knight->usedScroll = false;
    if (frameListener_) removeEventListener(Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
    const auto knight = GlobalVars::myCharacterObject;
    // During a running tournament the music is left playing for the next screen.
    if (!knight || !knight->tournamentInProgress) {
        if (auto s = context().sounds.lock()) s->stopSound(std::string(kTournamentMusic));
    }
    for (const auto& o : {std::static_pointer_cast<DisplayObject>(preTournamentIntroImage),
                          std::static_pointer_cast<DisplayObject>(tournamentSheetImage),
                          std::static_pointer_cast<DisplayObject>(buttonJourneyOn),
                          std::static_pointer_cast<DisplayObject>(buttonBack)}) {
        // Stops tweens that may still be running, so they no longer work on these objects once the
        // pool is deleted.
        if (o) BTween::removeTargetFromCue(o);
    }
    TexturePack::deleteTexturePack(kPool);
}

// ---- Fields for scripts ----

namespace {

// Built on the first call and shared by all instances. Plain members are bound directly, whereas
// pointers to display objects and computed values go through accessors that have a getter and no
// setter.
const FieldTable<TournamentMenu>& tournamentFields() {
    using M = TournamentMenu;
    static const FieldTable<M> t =
        FieldTable<M>("TournamentMenu")
            .field("tournamentNumber", &M::tournamentNumber)
            .field("tournamentObject", &M::tournamentObject)
            .field("fee", &M::fee)
            .field("heroCurrentPathLoc", &M::heroCurrentPathLoc)
            .field("heroMoving", &M::heroMoving)
            .field("lastCastleX", &M::lastCastleX)
            .field("lastCastleY", &M::lastCastleY)
            .field("nextEvent", &M::nextEvent)
            .field("canEnterTournament", &M::canEnterTournament)
            .field("mapScale", &M::mapScale)
            .field("scrollSpeed", &M::scrollSpeed)
            .field("charScale", &M::charScale)
            .field("visit", &M::visit)
            .field("entered", &M::entered)
            .accessor(
                "tournamentMap", [](const M& m) { return displayRef(m.tournamentMap); }, nullptr)
            .accessor(
                "lastCastle", [](const M& m) { return displayRef(m.lastCastle); }, nullptr)
            .accessor(
                "preTournamentIntroImage", [](const M& m) { return displayRef(m.preTournamentIntroImage); }, nullptr)
            .accessor(
                "tournamentSheetImage", [](const M& m) { return displayRef(m.tournamentSheetImage); }, nullptr)
            .accessor(
                "buttonJourneyOn", [](const M& m) { return displayRef(m.buttonJourneyOn); }, nullptr)
            .accessor(
                "buttonBack", [](const M& m) { return displayRef(m.buttonBack); }, nullptr)
            .accessor(
                "buttonReady", [](const M& m) { return displayRef(m.buttonReady); }, nullptr)
            .accessor(
                "heroCharacter",
                [](const M& m) { return displayRef(m.heroCharacter ? m.heroCharacter->displayObject() : nullptr); },
                nullptr)
            .accessor(
                "villainCharacter",
                [](const M& m) {
                    return displayRef(m.villainCharacter ? m.villainCharacter->displayObject() : nullptr);
                },
                nullptr)
            .accessor(
                "bossZuvuzeObject",
                [](const M& m) {
                    return m.bossZuvuzeObject ? Value(std::static_pointer_cast<ValueObject>(m.bossZuvuzeObject))
                                              : Value::null();
                },
                nullptr)
            .accessor(
                "heroPath",
                [](const M& m) {
                    Value list = Value::array();
                    // These are the road's own coordinates, without mapScale: a point listed as
                    // 100, 50 is walked to at 200, 100 when mapScale is 2.
                    for (const auto& w : TournamentRounds::pathArray(m.tournamentNumber)) {
                        Value point = Value::array();
                        point.push(Value(w.x));
                        point.push(Value(w.y));
                        list.push(point);
                    }
                    return list;
                },
                nullptr);
    return t;
}

}  // namespace

// Base names come first, then the table's plain fields and its accessors, which the table keeps in
// two separate lists.
std::vector<std::string> TournamentMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    for (const auto& n : tournamentFields().fieldNames()) names.push_back(n);
    for (const auto& a : tournamentFields().accessors()) names.push_back(a.name);
    return names;
}

std::optional<Value> TournamentMenu::getField(std::string_view name) const {
    // The table is asked first, so a name it shares with BaseMenu gives this screen's value.
    if (auto v = tournamentFields().get(*this, name)) return v;
    return BaseMenu::getField(name);
}

bool TournamentMenu::setField(std::string_view name, const Value& v) {
    // A name found in the table is settled here: if setting it fails, that result is returned and
    // BaseMenu is not tried.
    if (tournamentFields().find(name)) return tournamentFields().set(*this, name, v);
    return BaseMenu::setField(name, v);
}

}  // namespace gld

GLD_REGISTER_SCREEN(TournamentMenu)
