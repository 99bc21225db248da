/*
 * Runs the duelling grounds, choosing what the visit offers from the knight's progress.
 * addCompeteSheet draws the background and then either sends him straight to battle, shows the
 * tournament lock with the noble deeds overlay, or shows the banner and the button row. A duel
 * goes from the overlay through endNobleDeeds and its battle button to prepareForBattle, which
 * cleans up and leaves. Two flags keep this single: buttonClicked holds off further taps once one
 * is being handled, and battleBegun_ lets the battle start only once.
 */
#include "game/contests/CompeteMenu.h"

#include <exception>

#include "game/characters/BattleTypes.h"
#include "game/characters/CharacterObject.h"
#include "game/contests/TournamentRounds.h"
#include "game/core/ButtonName.h"
#include "game/frontend/DisplayRef.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/quests/NobleDeedOverlay.h"
#include "game/menu/TakeOff.h"
#include "game/tomes/ProTips.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// Offsets are taken from the stage's centre or edges, so the layout follows the stage size. The
// fade and banner times are given to BTween as ticks, with a separate pause before the movement
// starts.
constexpr double kRowFromCentre = 50, kRowAboveBottom = 62;
constexpr double kCornerFromRight = 60, kCornerAboveBottom = 60;
constexpr double kToBattleAboveBottom = 120;
constexpr int kToBattleFadeTicks = 120, kToBattlePause = 180;
constexpr double kLockX = 70, kLockAboveBottom = 100;
constexpr int kLockFadeTicks = 60, kLockPause = 30;
constexpr double kBannerX = 10, kBannerBelow = 20, kBannerShows = 70;
constexpr int kBannerTicks = 120, kBannerPause = 120;
constexpr int kTipBox = 2, kTipFadesAfter = 999;

constexpr const char* kKeepDuelling =
    "Congratulations on winning a duel! Keep wining duels until you are a Level 4 Zuvuze, and the King may invite "
    "you into a tournament!";
constexpr const char* kNearlyThere =
    "The tournament is not far away, Sir Zuvuze! Only one more level and you'll be able to take on one of the "
    "Zuvuzes of Legend!";
constexpr const char* kEnterTournament =
    "Congratulations, you've been invited to the tournament! Visit the shops before you enter the tourney - once "
    "you start, you may not leave!";
constexpr const char* kBuyAHorse =
    "Mi'lord, congratulations! You've been invited to compete in the tournament. Buy a horse from the tavern or you "
    "will not be able to joust!";

}  // namespace

void CompeteMenu::setupScreen() { drawScreen(); }

void CompeteMenu::drawScreen() {
    outdoors = true;
    // Set before anything is drawn, because the images below are converted into this pool and
    // removeAssets deletes the pool by the same name.
    section = std::string(kPool);
    addCompeteSheet();
}

void CompeteMenu::addCompeteSheet() {
    // Missing art must not block the screen: the failure is logged and the choice of mode below
    // still runs. Index 0 keeps the background beneath whatever is already on the screen.
    try {
        DrawnClip clip = DrawnClip::make("CompeteSheetMC");
        competeSheetImage = Assets::convertToImage(clip, section, "competeSheetMC");
        competeSheetImage->setName("competeSheetImage");
        scaleBackground(*competeSheetImage);
        addChildAt(competeSheetImage, 0);
    } catch (const std::exception& e) {
        Trace::line(std::string("CompeteMenu: no background (") + e.what() + ")");
    }
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) {
        Trace::line("CompeteMenu: no knight on the grounds; only the way to town");
        mode = "locked";
        activateButtons();
        return;
    }
    // The order of these tests matters. A won campaign comes first, so such a knight goes to
    // battle after a delay even if he is also ready for the tournament. Without an invitation,
    // level 1 goes to battle at once, during setup, while other levels get the lock and the
    // overlay. Only the invited knight gets the button row here; the overlay brings its own Town
    // button.
    if (knight->wonGamePart1) {
        mode = "campaignWon";
        timers.setTimeout(kCampaignWonDelayMs, bound(&CompeteMenu::prepareForBattle));
    } else if (!knight->readyForTournament) {
        if (knight->characterLevel == 1) {
            mode = "firstDuel";
            prepareForBattle();
        } else {
            mode = "locked";
            addTournamentLock();
            beginNobleDeeds();
        }
    } else {
        mode = "invited";
        addTournamentBanner();
        activateButtons();
    }
}

// Takes the old row off before building a new one, so a repeated call does not stack a second set
// of buttons. Nothing is built once the screen is torn down or being left.
void CompeteMenu::activateButtons() {
    deactivateButtons();
    if (tornDown() || leaving()) return;
    activateCharSheetButton();
    // The start point and the cleared counters have to be in place before alignCircleButtons,
    // which is called last, when every button of the row has been added. On a stage 600 high the
    // row's y is 538.
    buttonPosX = GlobalVars::stageWC + static_cast<int>(kRowFromCentre);
    buttonPosY = GlobalVars::stageH - static_cast<int>(kRowAboveBottom);
    buttonXCounter = 0;
    totalButtons = 0;
    buttonDuel = DuzarButton::create(std::string(ButtonName::DUEL), "Duel", clickHandlerFn());
    buttonExit = DuzarButton::create(std::string(ButtonName::EXIT), "Town", clickHandlerFn());
    addChild(buttonDuel);
    addChild(buttonExit);
    const auto knight = GlobalVars::myCharacterObject;
    // The tourney is offered only between the invitation and the winning of the campaign;
    // gotoTournament tests the invitation again for itself.
    if (knight && knight->readyForTournament && !knight->wonGamePart1) {
        buttonTournament = DuzarButton::create(std::string(ButtonName::TOURNAMENT), "Tourney", clickHandlerFn());
        addChild(buttonTournament);
    }
    alignCircleButtons();
}

void CompeteMenu::deactivateButtons() {
    // buttonDuel stands for the whole row. When it is null nothing is taken off, so a Town button
    // that beginNobleDeeds made on its own stays.
    if (!buttonDuel) return;
    takeOff(buttonTournament);
    takeOff(buttonDuel);
    takeOff(buttonExit);
}

// The flag is set before the name is looked at, so a second tap cannot start another action while
// the screen is being left. Branches that stay on this screen must clear it again, or every later
// tap would be ignored: the duel does so before opening the overlay, and so do unknown names and a
// refused tournament.
void CompeteMenu::clickHandler(const Touch& touch) {
    if (tornDown() || leaving() || isFaceDimmed(touch) || buttonClicked) return;
    buttonClicked = true;
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    if (name == ButtonName::TOURNAMENT) {
        gotoTournament();
    } else if (name == ButtonName::EXIT) {
        // Going back to town costs an hour. Both Town buttons, in the row and beside the overlay,
        // carry the same name and end up here.
        tomeOfTime::addHours(1);
        navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::COMPETE_MENU));
    } else if (name == "buttonToBattle") {
        prepareForBattle();
    } else if (name == ButtonName::DUEL) {
        buttonClicked = false;
        beginNobleDeeds();
    } else {
        buttonClicked = false;
    }
}

// Clears the row first, which also removes its Town button, so a new one is pinned to the
// right-hand corner as the way out. It is added after the overlay and therefore lies above it. If
// an overlay already exists the method stops before making a second one.
void CompeteMenu::beginNobleDeeds() {
    deactivateButtons();
    deactivateCharSheetButton();
    if (nobleDeedOverlay) return;
    nobleDeedOverlay = std::make_shared<NobleDeedOverlay>(bound(&CompeteMenu::endNobleDeeds));
    addChild(nobleDeedOverlay);
    buttonExit = DuzarButton::create(std::string(ButtonName::EXIT), "Town", clickHandlerFn());
    buttonExit->setY(GlobalVars::stageH - kCornerAboveBottom);
    pinToRightEdge(buttonExit, kCornerFromRight);
    addChild(buttonExit);
}

// Called back by the overlay. An existing battle button means this has already run, so a repeated
// call does nothing. The Town button goes, leaving battle as the next step, while the overlay
// itself stays until prepareForBattle removes it.
void CompeteMenu::endNobleDeeds() {
    if (tornDown() || leaving() || buttonToBattle) return;
    takeOff(buttonExit);
    buttonToBattle = DuzarButton::create("buttonToBattle", "To Battle!", clickHandlerFn(), DuzarButton::RECTANGLE);
    buttonToBattle->setPosition(GlobalVars::stageWC - buttonToBattle->width() / 2,
                                GlobalVars::stageH - kToBattleAboveBottom);
    // Starts invisible, waits 180 ticks and then fades in over 120.
    buttonToBattle->setAlpha(0);
    addChild(buttonToBattle);
    auto t = BTween::create(buttonToBattle, kToBattleFadeTicks, BTween::EASE_OUT, kToBattlePause);
    t->fadeTo(1);
    t->start();
}

// Reached from the campaign timer, directly for a level 1 knight, or from the battle button. The
// flag makes sure the battle hours are added and the navigation started only once, whichever comes
// first.
void CompeteMenu::prepareForBattle() {
    if (tornDown() || battleBegun_) return;
    battleBegun_ = true;
    // The fade may still be waiting or running, so it is cancelled before its target is taken off.
    if (buttonToBattle) BTween::removeTargetFromCue(buttonToBattle);
    takeOff(buttonToBattle);
    if (nobleDeedOverlay) {
        nobleDeedOverlay->killMe();
        // Clearing the pointer keeps removeAssets from calling killMe a second time.
        nobleDeedOverlay.reset();
    }
    tomeOfTime::addHours(kBattleHours);
    leaveForBattle();
}

void CompeteMenu::leaveForBattle() {
    if (auto knight = GlobalVars::myCharacterObject) {
        // Both values are written before the navigation starts, so they are in place when the next
        // screen is set up. Without a knight the navigation still goes ahead.
        knight->battleType = std::string(BattleTypes::COMBAT);
        knight->inDeathMatch = true;
    }
    navMenuTo(std::string(MenuName::BATTLE_INTRO_MENU), std::string(MenuName::COMPETE_MENU));
}

void CompeteMenu::gotoTournament() {
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight || !knight->readyForTournament) {
        // The click handler has already set the flag; without clearing it here a refusal would
        // leave the screen deaf to taps.
        buttonClicked = false;
        return;
    }
    // Resets the knight for a fresh tournament, beginning at round 0. If no gift has been chosen
    // yet, he passes through the King's gift screen first.
    knight->tournamentInProgress = true;
    knight->isAlive = true;
    knight->inDeathMatch = true;
    knight->tournamentRound = 0;
    navMenuTo(std::string(knight->giftChosen ? MenuName::TOURNAMENT_MENU : MenuName::KING_GIFT_MENU),
              std::string(MenuName::COMPETE_MENU));
}

// The panel and the tip are independent: if the panel cannot be made, the failure is logged and
// the tip is still shown.
void CompeteMenu::addTournamentLock() {
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    try {
        DrawnClip clip = DrawnClip::make("TournamentLockMC");
        writeText(clip, "unlockLevelText", std::to_string(knight->tournamentLevelRequired));
        writeText(clip, "romanNumerals/romanNumeralsText", TournamentRounds::romanNumeral(knight->currentTournament));
        tournamentLockImage = Assets::convertToImage(clip, section, "tournamentLockMC");
    } catch (const std::exception& e) {
        Trace::line(std::string("CompeteMenu: no lock panel (") + e.what() + ")");
    }
    if (tournamentLockImage) {
        // Moves the pivot to the middle of the picture, so the position set below places its
        // centre. Bounds are in the parent's space, hence the subtraction of x and y: with x and
        // pivot at 0, bounds starting at -10 and a width of 200, the pivot becomes 90. The bounds
        // are read once beforehand because changing the pivot shifts them. The sum holds for an
        // unscaled, unrotated picture.
        const Rectangle b = tournamentLockImage->bounds();
        tournamentLockImage->setPivotX(tournamentLockImage->pivotX() + (b.x - tournamentLockImage->x()) + b.width / 2);
        tournamentLockImage->setPivotY(tournamentLockImage->pivotY() + (b.y - tournamentLockImage->y()) + b.height / 2);
        tournamentLockImage->setName("tournamentLockImage");
        tournamentLockImage->setPosition(kLockX, GlobalVars::stageH - kLockAboveBottom);
        tournamentLockImage->setAlpha(0);
        addChild(tournamentLockImage);
        auto t = BTween::create(tournamentLockImage, kLockFadeTicks, BTween::LINEAR, kLockPause);
        t->fadeTo(1);
        t->start();
    }
    // Only levels 2 and 3 have a tip here; a higher level without an invitation sees just the
    // panel.
    if (knight->characterLevel == 2) doProTip(ProTips::KEEP_DUELING, kKeepDuelling, kTipBox, kTipFadesAfter, 300, 940);
    else if (knight->characterLevel == 3)
        doProTip(ProTips::NEARLY_THERE_DUELING, kNearlyThere, kTipBox, kTipFadesAfter, 300, 940);
}

void CompeteMenu::addTournamentBanner() {
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    // Other sounds are stopped even when music is off; only the fanfare depends on that setting.
    // The sound manager is held weakly, so it may be gone.
    if (auto s = context().sounds.lock()) {
        s->stopAllSounds();
        if (GlobalVars::musicOn) s->playSound("EnteringtheTournament");
    }
    // An invited knight may still lack a horse, which he needs for the joust, so the tip sends him
    // to buy one instead of to the shops in general.
    if (knight->ownsHorse) doProTip(ProTips::ENTER_TOURNAMENT, kEnterTournament, kTipBox, kTipFadesAfter, 300, 540);
    else doProTip(ProTips::BUY_A_HORSE, kBuyAHorse, kTipBox, kTipFadesAfter, 300, 540);
    try {
        DrawnClip clip = DrawnClip::make("TournamentBannerMC");
        writeText(clip, "romanNumerals/romanNumeralsText", TournamentRounds::romanNumeral(knight->currentTournament));
        tournamentBanner = Assets::convertToMovieClip(clip, section, "tournamentBanner");
    } catch (const std::exception& e) {
        Trace::line(std::string("CompeteMenu: no banner (") + e.what() + ")");
    }
    if (!tournamentBanner) return;
    tournamentBanner->setName("tournamentBanner");
    // Lets taps pass through the banner to what lies beneath it.
    tournamentBanner->setTouchable(false);
    tournamentBanner->setPosition(kBannerX, GlobalVars::stageH + kBannerBelow);
    addChild(tournamentBanner);
    auto t = BTween::create(tournamentBanner, kBannerTicks, BTween::EASE_OUT_ELASTIC, kBannerPause);
    // Rises from 20 below the stage's bottom edge. With a height of 400 it stops at y = stageH -
    // 330, so, measured from its top, the lowest 70 units remain below the edge.
    t->animate("y", GlobalVars::stageH - (tournamentBanner->height() - kBannerShows));
    t->start();
}

void CompeteMenu::removeAssets() {
    // These three may still be in a running or waiting tween, which would go on working on them
    // after the screen is gone. The casts give the list one element type, and those never created
    // are null and skipped.
    for (const auto& o : {std::static_pointer_cast<DisplayObject>(tournamentBanner),
                          std::static_pointer_cast<DisplayObject>(tournamentLockImage),
                          std::static_pointer_cast<DisplayObject>(buttonToBattle)}) {
        if (o) BTween::removeTargetFromCue(o);
    }
    // The overlay is still here when the player leaves by the Town button, since only
    // prepareForBattle removes it earlier.
    if (nobleDeedOverlay) {
        nobleDeedOverlay->killMe();
        nobleDeedOverlay.reset();
    }
    // Comes last, after the tweens and the overlay that could still be using the pictures have
    // been stopped.
    TexturePack::deleteTexturePack(kPool);
}

// ---- Fields for scripts ----

namespace {

// Built on the first call and shared by all screens of this type. The accessors take the screen as
// an argument and read its pointer at each request, so a script sees the present button or picture
// rather than the one from when the table was made. They are given no setter; mode is bound
// directly to its member.
const FieldTable<CompeteMenu>& competeFields() {
    using M = CompeteMenu;
    static const FieldTable<M> t =
        FieldTable<M>("CompeteMenu")
            .field("mode", &M::mode)
            .accessor(
                "buttonDuel", [](const M& m) { return displayRef(m.buttonDuel); }, nullptr)
            .accessor(
                "buttonExit", [](const M& m) { return displayRef(m.buttonExit); }, nullptr)
            .accessor(
                "buttonTournament", [](const M& m) { return displayRef(m.buttonTournament); }, nullptr)
            .accessor(
                "buttonToBattle", [](const M& m) { return displayRef(m.buttonToBattle); }, nullptr)
            .accessor(
                "competeSheetImage", [](const M& m) { return displayRef(m.competeSheetImage); }, nullptr)
            .accessor(
                "tournamentLockImage", [](const M& m) { return displayRef(m.tournamentLockImage); }, nullptr)
            .accessor(
                "tournamentBanner", [](const M& m) { return displayRef(m.tournamentBanner); }, nullptr)
            .accessor(
                "nobleDeedOverlay", [](const M& m) { return displayRef(m.nobleDeedOverlay); }, nullptr);
    return t;
}

}  // namespace

// Inherited names come first, then the plain fields, then the accessors, which the table lists
// separately.
std::vector<std::string> CompeteMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    for (const auto& n : competeFields().fieldNames()) names.push_back(n);
    for (const auto& a : competeFields().accessors()) names.push_back(a.name);
    return names;
}

// The screen's own table is asked first, so a name it shares with BaseMenu gives the value from
// here.
std::optional<Value> CompeteMenu::getField(std::string_view name) const {
    if (auto v = competeFields().get(*this, name)) return v;
    return BaseMenu::getField(name);
}

// Once the table knows the name its answer is final: a rejected value is reported as such and not
// tried on BaseMenu.
bool CompeteMenu::setField(std::string_view name, const Value& v) {
    if (competeFields().find(name)) return competeFields().set(*this, name, v);
    return BaseMenu::setField(name, v);
}

}  // namespace gld

GLD_REGISTER_SCREEN(CompeteMenu)
