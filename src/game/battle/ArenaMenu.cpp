/*
 * Stages a duel between two character records: the arena and the fighters are built in two timed
 * steps, the turn loop runs the rules, and this screen supplies camera, projectiles, effects and
 * messages. showEndBattle() then works out the rewards, offers a scroll or shows the result, and
 * endDuel() credits, saves and picks the next screen. Cosmetic chance goes through onViewChance(),
 * which keeps it off the rules' dice. Flags such as resultShown_, questionShown_, leavingDuel_ and
 * pendingCredit_ keep late timers and repeated calls from counting a duel twice.
 */
#include "game/battle/ArenaMenu.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "game/battle/BattleButtons.h"
#include "game/battle/DuelTurnLoop.h"
#include "game/battle/EndBattlePanel.h"
#include "game/battle/OverlayArenaPanel.h"
#include "game/battle/Zuvuze.h"
#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/menu/MenuRoot.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/Arenas.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/ProTips.h"
#include "game/tomes/tomeOfTime.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/btween/BTweenQueue.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DrawnEffectIds.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/TexturePack.h"
#include "game/core/ButtonName.h"
#include "game/widgets/DamageSplat.h"
#include "game/widgets/MiniText.h"
#include "game/widgets/TestYourLuckPanel.h"
#include "platform/base/Trace.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/particles/PDParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"
#include "platform/values/NumberFormat.h"

namespace gld {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The height on the screen at which the camera tries to hold the point midway between the
// fighters.
constexpr double kCameraYmax = 440;
// In arena coordinates. A midpoint lower than this is read as 620, so a fighter far below the
// ground does not drag the camera down with him.
constexpr double kMidpointYCap = 620;

// Scripts get null for a picture that is gone or disposed, so they cannot reach a dead object
// through a field.
Value displayRef(const std::shared_ptr<DisplayObject>& o) {
    if (!o || o->isDisposed()) return Value::null();
    return Value(std::static_pointer_cast<ValueObject>(o));
}

// Pictures here are moved by two tween engines, so both let go of the target before it is
// disposed; a tween left behind would go on writing to it.
void dropPicture(const std::shared_ptr<DisplayObject>& o) {
    if (!o) return;
    BTween::removeTargetFromCue(o);
    Tweener::main().removeTweens(o);
    o->removeFromParent(true);
}

struct Tip {
    int id;
    const char* text;
    double x, y;
};

// Ordered by the player's turn: showTutorial() reads entry turn - 1 and limits the turn to 1 to 4,
// so a tip added here needs that limit raised too.
constexpr Tip kTips[] = {
    {ProTips::CLICK_TO_MOVE_FORWARD,
     "Combat is turn based. You choose an attack, then your enemy does. Try walking forward. Tap 'Advance'.", 630, 280},
    {ProTips::CLICK_TO_ATTACK,
     "The '% HIT' next to each attack button shows the chance (out of 100) of a successful hit. Choose one!", 590, 395},
    {ProTips::ABOUT_STAMINA,
     "Watch the blue potion at the bottom. Each time you perform an action, some of your STAMINA is lost. The less "
     "stamina you have, the less damage your attacks do.",
     490, 800},
    {ProTips::MORE_ABOUT_BATTLE,
     "Battle continues until you or your enemy run out of health. Good luck, save the Royal Hound!", 490, 800},
};

}  // namespace

// The view's generator is derived from a fixed key and kept apart from Random::rules().
ArenaMenu::ArenaMenu(const ScreenContext& context)
    : BaseMenu(context), viewChance_(std::make_shared<Random>(Random::derived(0x6172656e61ULL))) {}

ArenaMenu::~ArenaMenu() = default;

// Swaps the view's generator into Random::rules() while fn runs, so helpers that draw from the
// rules' dice use the view's numbers and the duel's own sequence stays as it was. Calls must not
// be nested: an inner one would swap the real rules' dice back in for its duration.
template <class F>
void ArenaMenu::onViewChance(F&& fn) {
    std::swap(Random::rules(), *viewChance_);
    struct Back {
        Random& a;
        Random& b;
        // A destructor does the swap back, so the rules' dice return even when fn throws.
        ~Back() { std::swap(a, b); }
    } back{Random::rules(), *viewChance_};
    fn();
}

// Draws one frame of a clip as an image that takes no touches. Missing frames and exceptions are
// traced and give nullptr, so callers test the result and the duel goes on without that picture.
std::shared_ptr<DisplayObject> ArenaMenu::picture(std::string_view clipName, std::string_view sequence, int frame) {
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        if (clip.totalFrames() < frame) {
            Trace::line("ArenaMenu: " + std::string(clipName) + " has no frame " + std::to_string(frame));
            return nullptr;
        }
        auto img = Assets::convertToImage(clip, section, sequence, frame, frame);
        if (img) img->setTouchable(false);
        return img;
    } catch (const std::exception& e) {
        Trace::line("ArenaMenu: " + std::string(clipName) + " not drawn: " + e.what());
        return nullptr;
    }
}

// One slot, t1, serves the screen's successive steps: asking for a new step cancels the one still
// waiting. Work that has to run beside a step needs a timer of its own, as powerTimer_ has.
void ArenaMenu::setTimer(double ms, void (ArenaMenu::*step)()) {
    if (t1) timers.cancel(t1);
    t1 = timers.setTimeout(ms, bound(step));
}

// ---- Drawing and set-up ----

void ArenaMenu::drawScreen() {
    // Published for the rest of the game; removeAssets() takes it back if it still points at this
    // screen.
    GlobalVars::arenaMenu = weakSelf().lock();
    outdoors = true;
    section = "arenaMenu";
    hero_ = GlobalVars::myCharacterObject;
    if (!hero_) {
        Trace::line("ArenaMenu: no knight to fight; back to the title");
        navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::ARENA_MENU));
        return;
    }
    villain_ = GlobalVars::villainCharacterObject;
    // An opponent marked zuvuzeOfLegend is accepted only in a tournament or its boss fight; one
    // left registered from elsewhere is replaced below.
    const bool legendOutsideFinal =
        villain_ && villain_->zuvuzeOfLegend && !hero_->tournamentBossFight && !hero_->tournamentInProgress;
    // The same record on both sides is refused as well, since health, stats and results are kept
    // per record.
    if (!villain_ || villain_ == hero_ || legendOutsideFinal) {
        Trace::line("ArenaMenu: no fit opponent set; one is made as the face-off makes one");
        villain_ = CharacterObject::create(false, "", 1, true);
        villain_->getCurrentStats(true);
        GlobalVars::villainCharacterObject = villain_;
    }
    // A negative number or one above totalArenas is traced and read as 1. Zero is no error:
    // endDuel() leaves it behind to mean that no arena is chosen, and it becomes 1 without a
    // trace.
    if (GlobalVars::arenaNumber < 0 || GlobalVars::arenaNumber > Arenas::totalArenas) {
        Trace::line("ArenaMenu: arena " + std::to_string(GlobalVars::arenaNumber) + " is no arena; read as 1");
        GlobalVars::arenaNumber = 1;
    }
    if (GlobalVars::arenaNumber == 0) GlobalVars::arenaNumber = 1;
    arenaNum = GlobalVars::arenaNumber;
    if (arenaNum == Arenas::THE_GRAVEYARD) tomeOfTime::changeWeather(15);
    // Gloomy arenas count as indoors: the weather stops here and setupDuelPartTwo() adds the gloom
    // where others get weather sheets. The picture is made now but added later, because it has to
    // lie over the fighters.
    if (Arenas::useGloom(arenaNum) == 1) {
        outdoors = false;
        gloom = picture("GloomMC", "gloom");
        if (gloom) scaleBackground(*gloom);
        tomeOfTime::stopWeather();
    }
    screenBG = std::dynamic_pointer_cast<Image>(picture("ArenaImage" + std::to_string(arenaNum), "screenImage"));
    if (screenBG) {
        screenBG->setName("screenImage");
        scaleBackground(*screenBG);
        addChild(screenBG);
    }
    setupDuel();
    // The camera drag hears every touch on the stage, whatever it lands on; it goes at teardown.
    if (Stage* st = stage()) {
        std::weak_ptr<ArenaMenu> weak = weakSelfAs<ArenaMenu>();
        // Held weakly, so the stage's listener does not keep a closed screen alive.
        touchListener_ = st->addEventListener(
            TouchEvent::TOUCH,
            [weak](Event& e) {
                if (auto m = weak.lock()) m->onTouch(e);
            },
            weak);
        // Remembered so that removeAssets() can take the listener off the stage it was added to,
        // even if this screen has left that stage by then.
        touchStage_ = st->self();
    }
    if (auto top = GlobalVars::TopPDparticleLayer) top->killParticles();
}

// The first of two steps: sound and ground now, fighters and overlays after kPartTwoMs in
// setupDuelPartTwo().
void ArenaMenu::setupDuel() {
    stopAllSounds();
    addArena();
    if (GlobalVars::musicOn) {
        int theme = 1;
        // The theme comes from the view's dice, so switching music on or off does not shift the
        // rules' sequence.
        onViewChance([&] { theme = snippets::randomBetween(1, 2); });
        if (auto s = context().sounds.lock()) s->playSound(theme == 1 ? "BattleTheme1" : "BattleTheme2", 1, 100);
    }
    setTimer(kPartTwoMs, &ArenaMenu::setupDuelPartTwo);
}

// The arena sprite carries ground, torches, fighters and projectiles in one coordinate space.
// moveCamera() moves and scales this sprite alone, so whatever must follow the camera belongs
// inside it.
void ArenaMenu::addArena() {
    arena = std::make_shared<Sprite>();
    arena->setName("arena");
    arena->setX(kArenaX);
    arena->setScale(kArenaScale);
    cameraZoom = kArenaScale;
    addChild(arena);
    auto left = picture("ArenaGrassLeft", "arenaGrassLeft", arenaNum);
    auto right = picture("ArenaGrassRight", "arenaGrassRight", arenaNum);
    // An arena without its own grass frame borrows the frame of arena 1.
    if (!left) left = picture("ArenaGrassLeft", "arenaGrassLeft", 1);
    if (!right) right = picture("ArenaGrassRight", "arenaGrassRight", 1);
    // Stands in for the ground's height when the left picture is missing. The fighters' floor
    // value is this minus 40: a ground 300 high gives 260, a missing one 60.
    double bottom = 100;
    if (left) {
        left->setPosition(0, 500);
        arena->addChild(left);
        bottom = left->height();
    }
    if (right) {
        right->setPosition(799, 500);
        arena->addChild(right);
    }
    if (Arenas::useGloom(arenaNum) == 1) {
        const bool caverns = arenaNum == Arenas::FATHOMLESS_CAVERNS;
        for (auto* t : {&torchA, &torchB}) {
            const char* clipName = caverns ? "CaveTorchMC" : "DungeonTorchMC";
            try {
                DrawnClip clip = DrawnClip::make(clipName);
                // Both the name and the clip are changed, so a failure traced below names the clip
                // that was really tried.
                if (caverns && clip.totalFrames() < 13) {
                    // A caverns' torch short of its frames (damaged art) gives way to the dungeons' one.
                    clipName = "DungeonTorchMC";
                    clip = DrawnClip::make(clipName);
                }
                // Uses at most 13 frames and at least one: a clip of 5 plays 5, a clip of 20 plays
                // the first 13.
                const int frames = std::max(1, std::min(13, clip.totalFrames()));
                *t = Assets::convertToMovieClip(clip, section, "CaveTorch", 1, frames);
            } catch (const std::exception& e) {
                Trace::line(std::string("ArenaMenu: ") + clipName + " not drawn: " + e.what());
            }
        }
        const double xs[2] = {caverns ? 490.0 : 460.0, caverns ? 1120.0 : 890.0};
        int i = 0;
        // The index moves on even when a torch could not be drawn, so the second keeps its own
        // place instead of taking the first one's.
        for (auto* t : {&torchA, &torchB}) {
            if (*t) {
                (*t)->setPosition(xs[i], 320);
                (*t)->setTouchable(false);
                arena->addChild(*t);
                // The juggler is what advances the animation; removeAssets() has to take the torch
                // off it again.
                if (auto* st = stage()) st->juggler().add(*t);
            }
            ++i;
        }
    }
    // Measured after the ground is laid; the fighters' set-up reads it.
    pendingBottomY_ = bottom - 40;
}

// The second step of the set-up. The order of the addChild() calls is the order of the layers:
// fighters in the arena, then weather or gloom, then the overlays, and last the caption, which is
// made first but has to lie over everything.
void ArenaMenu::setupDuelPartTwo() {
    t1 = 0;
    // The timer may fire when the screen is already on its way out; building fighters then would
    // leave them without an owner to end them.
    if (flagForRemoval || tornDown()) return;
    // The caption: the arena's name over the time of day.
    try {
        DrawnClip clip = DrawnClip::make("BattleLocationTextMC");
        writeText(clip, "mainText", Arenas::arenaName(arenaNum));
        // The hour is clamped to the table, so -1 reads its first entry and an hour past the end
        // its last.
        std::string sub = tomeOfTime::timesOfDay.at(static_cast<std::size_t>(
            std::clamp(tomeOfTime::currentHour, 0, static_cast<int>(tomeOfTime::timesOfDay.size()) - 1)));
        // Raises a plain a to z first letter only, so "midnight" would become "Midnight"; other
        // first characters stay as they are.
        if (!sub.empty() && sub[0] >= 'a' && sub[0] <= 'z') sub[0] = static_cast<char>(sub[0] - 'a' + 'A');
        writeText(clip, "subText", sub);
        battleLocIntro = Assets::convertToImage(clip, section, "battleLocationTextImage");
    } catch (const std::exception& e) {
        Trace::line(std::string("ArenaMenu: the caption is not drawn: ") + e.what());
    }
    if (battleLocIntro) {
        battleLocIntro->setTouchable(false);
        const Rectangle b = battleLocIntro->bounds();
        // The bounds' offset from the picture's own origin is taken out, so the visible part is
        // what gets centred, its lower edge on stageHC. With a width of 400, an offset of -200 and
        // stageWC at 400, x becomes 400 and the left edge lies at 200.
        battleLocIntro->setPosition(GlobalVars::stageWC - b.width / 2 - (b.x - battleLocIntro->x()),
                                    GlobalVars::stageHC - b.height - (b.y - battleLocIntro->y()));
        battleLocIntro->setAlpha(0);
        auto t = BTween::create(battleLocIntro, kCaptionInTicks, BTween::EASE_OUT);
        t->fadeTo(1);
        t->start();
    }
    addCharacters();
    if (outdoors) {
        addWeatherSheets();
    } else {
        if (gloom) addChild(gloom);
        // Added after the gloom so that the button is not covered by it.
        if (buttonCharSheet) addChild(buttonCharSheet);
    }
    addOverlays();
    // Inside the arena, so effects are placed in the fighters' coordinates and follow the camera.
    // The layer is shared through GlobalVars and is only borrowed here.
    if (auto layer = GlobalVars::ArenaPDparticleLayer) arena->addChild(layer);
    std::weak_ptr<ArenaMenu> weak = weakSelfAs<ArenaMenu>();
    frameListener_ = addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            if (auto m = weak.lock()) m->doEnterFrame();
        },
        weak);
    if (battleLocIntro) addChild(battleLocIntro);
}

// Makes a fighter for each record and the loop that joins them. Both records are marked busy for
// the length of the duel; removeAssets() clears the marks.
void ArenaMenu::addCharacters() {
    GlobalVars::lastCharacterSheetMenuVisited = "Stats";
    hero_->busy = true;
    villain_->busy = true;
    const DuelClock clock{context().clock, BTweenQueue::processWide(), &Tweener::main()};
    heroCharacter = Zuvuze::create(hero_, clock);
    villainCharacter = Zuvuze::create(villain_, clock);
    duel = DuelTurnLoop::create(*context().clock, *this, hero_, villain_, heroCharacter, villainCharacter);
    // Without a loop the fighters stay unplaced and unlinked, which is why the other methods test
    // duel before they use it.
    if (!duel) return;
    duel->arenaBottomY = pendingBottomY_;
    std::weak_ptr<ArenaMenu> weak = weakSelfAs<ArenaMenu>();
    for (auto* f : {&heroCharacter, &villainCharacter}) {
        (*f)->log = [weak](const std::string& line) {
            if (auto m = weak.lock()) m->ruleLog.push_back(line);
        };
    }
    heroCharacter->setPosition(kHeroX, kGroundY);
    villainCharacter->setPosition(kVillainX, kGroundY);
    arena->addChild(heroCharacter);
    arena->addChild(villainCharacter);
    heroCharacter->setVisible(false);
    villainCharacter->setVisible(false);
    // Linking the player's fighter asks for the opening (the caption's exit, then the toss).
    heroCharacter->setVillain(villainCharacter, villain_, duel);
    villainCharacter->setVillain(heroCharacter, hero_, duel);
    duel->meleeRange = DuelGeometry::meleeRangeFor(hero_->weapon, villain_->weapon);
}

// May run again on a live screen: the previous strip and button group are ended before new ones
// are made. The group made here is still empty; setupBattleButtons() replaces it when actions are
// offered.
void ArenaMenu::addOverlays() {
    if (auto old = std::move(overlayPanel)) old->killMe();
    overlayPanel = OverlayArenaPanel::create(hero_, villain_, weakSelf());
    overlayPanel->setName("overlayPanel");
    addChild(overlayPanel);
    if (battleButtons) battleButtons->killMe();
    battleButtons = BattleButtons::create();
    addChild(battleButtons);
}

// Fades the caption out and then calls start. The call is deferred on both paths, so the caller
// can finish its own set-up after asking.
void ArenaMenu::initDuel(std::function<void()> start) {
    if (!battleLocIntro) {
        // Without a caption the same time passes on a timer. Ticks run at 120 a second, so 240 of
        // them would be 2000 ms.
        timers.setTimeout((kCaptionWaitTicks + kCaptionOutTicks) * 1000 / 120, std::move(start));
        return;
    }
    auto t = BTween::create(battleLocIntro, kCaptionOutTicks, BTween::EASE_IN, kCaptionWaitTicks);
    t->fadeTo(0);
    std::weak_ptr<ArenaMenu> weak = weakSelfAs<ArenaMenu>();
    t->onComplete = [weak, start = std::move(start)] {
        auto m = weak.lock();
        if (!m || m->tornDown() || m->flagForRemoval) return;
        // A seed given through the ruleSeed field is used right before the opening, so draws made
        // while the screen was being built do not count. It is cleared afterwards and so applies
        // to one duel.
        if (m->pendingRuleSeed_) Random::rules().reseed(*m->pendingRuleSeed_);
        m->pendingRuleSeed_.reset();
        if (start) start();
    };
    t->start();
}

// dropPicture() also takes the caption's tweens off the queue, the one that carries initDuel()'s
// start callback included.
void ArenaMenu::killBattleLocIntro() {
    if (auto c = std::move(battleLocIntro)) dropPicture(c);
    battleLocIntro.reset();
}

// The frame's work once the duel exists. The frozen check stops when the battle is over, while the
// camera goes on moving behind the result.
void ArenaMenu::doEnterFrame() {
    if (!duel || tornDown()) return;
    if (!duel->battleOver) duel->doFrozenCheck();
    moveCamera();
    if (bullet) doBulletTrail();
    // The automatic choice waits for a later display frame than the one in which the buttons were
    // offered.
    if (choiceArmed_ && context().clock->displayFrames() >= choiceFrame_) autoPlay();
    if (autoPolicy == "ai") autoLuck();
}

// Stops a rolling dice panel for the automatic player. Rolls set by scripts are used first, in
// order and clamped to a die's faces, so 9 counts as 6 and 0 as 1; after the last of them the
// view's dice decide.
void ArenaMenu::autoLuck() {
    // Only a panel that is rolling is stopped, so one roll is spent per throw and not one per
    // frame.
    const auto& panel = testYourLuckPanel;
    if (!panel || panel->phase() != TestYourLuckPanel::Phase::Rolling) return;
    int roll = 0;
    if (nextLuckRoll_ < luckRolls.size()) {
        roll = std::clamp(luckRolls[nextLuckRoll_++], 1, 6);
    } else {
        onViewChance([&] { roll = snippets::randomBetween(1, 6); });
    }
    panel->stopAt(roll);
}

void ArenaMenu::startNewTurn() {
    if (duel) duel->startNewTurn();
}

void ArenaMenu::restartAfterError() {
    if (duel && !duel->battleOver) duel->restartAfterError();
}

bool ArenaMenu::battleOver() const { return duel && duel->battleOver; }

void ArenaMenu::showLuckResult(int result, bool success) {
    if (!duel) return;
    if (heroCharacter) heroCharacter->guarded("luck", [&] { duel->showLuckResult(result, success); });
}

void ArenaMenu::testYourLuck(const std::string& heading, int minimumRoll) {
    BaseMenu::testYourLuck(heading, minimumRoll);
}

// ---- The player's buttons ----

void ArenaMenu::disposeButtons() {
    // An armed automatic choice falls away with the buttons it was meant for.
    choiceArmed_ = false;
    if (auto b = std::move(battleButtons)) b->killMe();
    battleButtons.reset();
}

// Builds a new button group for the turn. Under the "ai" policy it also arms autoPlay() for the
// next display frame, so buttons offered in frame 500 are answered in 501 at the earliest.
void ArenaMenu::setupBattleButtons() {
    disposeButtons();
    battleButtons = BattleButtons::create();
    addChild(battleButtons);
    battleButtons->setupBattleButtons(hero_, heroCharacter, weakSelfAs<ArenaMenu>().lock());
    if (autoPolicy == "ai" && battleButtons->buttonsAvailable) {
        choiceArmed_ = true;
        choiceFrame_ = context().clock->displayFrames() + 1;
    }
}

bool ArenaMenu::buttonsAvailable() const { return battleButtons && battleButtons->buttonsAvailable; }

// Everything is checked again at this point, because the turn or the duel may have ended between
// arming and firing.
void ArenaMenu::autoPlay() {
    choiceArmed_ = false;
    if (!duel || duel->battleOver || !heroCharacter || !heroCharacter->myTurn() || !heroCharacter->canAct) return;
    if (!buttonsAvailable()) return;
    // An automatic choice counts as activity, just as a tap does in clickHandler().
    duel->fightAbandonedCounter = 0;
    // The buttons go dead before the fighter acts, so a tap cannot add a second action to the same
    // turn.
    battleButtons->deactivateButtons();
    heroCharacter->aiDriven = true;
    heroCharacter->guarded("ai", [this] { heroCharacter->checkAI(); });
}

// The screen's own buttons go; the player's group goes only with the anvil (a reactivation after
// the character sheet or the dice panel leaves the offered actions in place).
void ArenaMenu::deactivateButtons() {
    removeScreenButtons();
    // The test of duel matters: the screen is activated before the second set-up step has made the
    // loop.
    if (battleButtons && duel && duel->anvilDropped()) battleButtons->deactivateButtons();
}

// Each button is moved out of its member before it is disposed, so anything called meanwhile finds
// the member empty.
void ArenaMenu::removeScreenButtons() {
    for (auto* b : {&buttonYes, &buttonNo, &buttonExit}) {
        if (auto p = std::move(*b)) {
            BTween::removeTargetFromCue(p);
            p->removeFromParent(true);
        }
        b->reset();
    }
}

void ArenaMenu::setupScreen() {
    fadeIn("fade");
    drawScreen();
    activateButtons();
}

void ArenaMenu::activateButtons() {
    // Once the question or the result is up, YES, NO and DONE have to survive a reactivation; the
    // call below would remove them.
    if (leavingDuel_ || resultShown_ || questionShown_) return;
    deactivateButtons();
    // "My knight" is not offered during the intro fight or after the battle.
    if (hero_ && !hero_->introInProgress && !battleOver()) activateCharSheetButton();
}

// ---- What the loop and the fighters show ----

void ArenaMenu::updateOverlay() {
    if (overlayPanel) {
        overlayPanel->updateOverlay();
        return;
    }
    // Without a strip the records still recompute where it would.
    if (hero_) hero_->getCurrentStats(false);
    if (villain_) villain_->getCurrentStats(false);
}

void ArenaMenu::shakeScreen(int x, int y, int time) {
    // A negative time is raised to 0 before the unsigned cast, which would turn -1 into
    // 4294967295. The view's generator is passed along so that shaking does not draw from the
    // rules' dice.
    snippets::shakeScreen(x, y, static_cast<std::uint32_t>(std::max(0, time)), self(), viewChance_);
}

void ArenaMenu::playSound(const char* id) {
    if (auto s = context().sounds.lock()) s->playSound(id);
}

void ArenaMenu::stopAllSounds() {
    if (auto s = context().sounds.lock()) s->stopAllSounds();
}

void ArenaMenu::doAchievement(const Achievements::Entry& entry) { BaseMenu::doAchievement(entry.toValue()); }

void ArenaMenu::showTutorial(int playerTurn) {
    // Turns 1 to 4 map to entries 0 to 3, so turn 3 shows the stamina tip; other turns show
    // nothing.
    if (playerTurn < 1 || playerTurn > 4) return;
    const Tip& t = kTips[playerTurn - 1];
    doProTip(t.id, t.text, 1, 10000, static_cast<int>(t.x), static_cast<int>(t.y));
}

// Moves the arena under a fixed view. The fighters' midpoint is turned into screen coordinates,
// and the arena then covers the fraction kScrollSpeed of the remaining gap, which gives a glide
// instead of a jump. duel must be set, as doEnterFrame() makes sure.
void ArenaMenu::moveCamera() {
    if (!arena || !heroCharacter || !villainCharacter) return;
    // Refreshes combatDistance first; the zoom below and the flight time in fireBullet() read it.
    duel->measure(heroCharacter->x(), villainCharacter->x());
    const double mx = (heroCharacter->x() + villainCharacter->x()) / 2;
    const double my = std::min((heroCharacter->y() + villainCharacter->y()) / 2, kMidpointYCap);
    const double sx = arena->x() + mx * arena->scaleX() + cameraOffsetX;
    const double sy = arena->y() + my * arena->scaleY();
    arena->setX(arena->x() + (GlobalVars::stageWC - sx) * kScrollSpeed);
    arena->setY(arena->y() + (kCameraYmax - sy) * kScrollSpeed);
    // Until the opening is over the camera stays at its widest.
    if (duel->startDelay) {
        cameraZoom = kMinZoom;
    } else {
        // The closer the fighters, the larger the zoom. At distance 0 the share is 1580 of 9480,
        // about 16.7 per cent, which gives about 1.75; at 790 it is half that, and from 1580 on
        // kMinZoom takes over.
        const double pct = snippets::get_percentage(1580 - duel->combatDistance, 1580.0 * 6);
        cameraZoom = std::max(kMinZoom, pct * 0.015 * 7);
    }
    // The scale closes a twentieth of the gap per frame: from 0.5 towards 1.0 the next value is
    // 0.525. cameraZoom is therefore the aim, and the arena's scale is what is on the screen.
    const double s = arena->scaleY() + (cameraZoom - arena->scaleY()) * 0.05;
    if (arena->y() > -100) arena->setY(arena->y() + 5);
    arena->setScaleY(s);
    arena->setScaleX(s);
    if (battleButtons) battleButtons->setPosition(GlobalVars::stageWC, GlobalVars::stageHC - 20);
}

void ArenaMenu::onTouch(Event& e) {
    const TouchEvent* te = e.asTouchEvent();
    // Touches on the character sheet or the tournament's victory screen laid over it are theirs.
    if (!te || tornDown() || GlobalVars::gamePaused || !visible()) return;
    int moving = 0;
    const Touch* one = nullptr;
    for (const Touch& t : te->touches())
        if (t.phase() == TouchPhase::Moved) {
            ++moving;
            one = &t;
        }
    // Only a drag with one finger moves the camera; two moving fingers count as 2 and are ignored.
    if (moving != 1 || !one || !parent()) return;
    // Measured in the parent's space, so a movement of this screen itself does not read as a drag.
    const Point now = one->getLocation(parent());
    const Point before = one->getPreviousLocation(parent());
    // The sign makes the arena follow the finger: 10 to the right lowers the offset by 10, the
    // midpoint then seems 10 too far left, and moveCamera() shifts the arena right. The offset is
    // kept after the finger lifts.
    cameraOffsetX -= now.x - before.x;
}

// Shows the number over the fighter who was hit, while the swords and the enchantment come from
// the one who struck.
void ArenaMenu::addDamageSplat(bool onPlayer, int amount, int frame, const std::string& extra) {
    const auto& hit = onPlayer ? heroCharacter : villainCharacter;
    const auto& hitter = onPlayer ? villainCharacter : heroCharacter;
    if (!hit || !arena) return;
    int swords = 0;
    // Only frames 2 to 5 carry swords and have enchanted variants: frame 3 becomes 13 for fire and
    // 23 for ice.
    if (frame >= 2 && frame <= 5 && hitter) {
        const auto& r = *hitter->characterObject();
        swords = r.hitsInARow;
        const std::string& ench = r.weaponEnchanted;
        if (ench == "fire") frame += 10;
        else if (ench == "ice") frame += 20;
    }
    onViewChance([&] { damageSplat = DamageSplat::create(amount, frame, extra, swords); });
    if (!damageSplat) return;
    damageSplat->setY(hit->y() - 60);
    double x = hit->x();
    // In close view the number is moved 40 sideways, to the right for a mirrored fighter and to
    // the left otherwise.
    if (cameraZoom >= kMaxCameraZoom) x += hit->scaleX() < 0 ? 40 : -40;
    damageSplat->setX(x);
    arena->addChild(damageSplat);
}

void ArenaMenu::addMiniText(int amount, int kind, bool isPlayer) {
    // Kind 4 is the only one drawn here, and an amount of 0 is left out.
    if (kind != 4 || amount == 0) return;
    // The player's number stands at 140 from the left and the opponent's mirrors it: on a stage
    // 800 wide it starts at 650. The view's dice then scatter both by up to 10 across and 20 down
    // or up.
    double x = isPlayer ? 140 : GlobalVars::stageW - 10 - 140;
    double y = GlobalVars::stageH - 80;
    onViewChance([&] {
        x += snippets::randomBetween(-10, 10);
        y += snippets::randomBetween(-20, 20);
    });
    MiniText::show(static_cast<double>(amount), x, y, 4);
}

void ArenaMenu::burst(const std::string& emitter, int texture, double seconds, double x, double y) {
    auto layer = GlobalVars::ArenaPDparticleLayer;
    if (!layer) return;
    // Accepts either a constant listed in PEXParticles or a particle name itself; a text that
    // matches no constant is passed on unchanged.
    std::string_view name = emitter;
    for (const auto& e : PEXParticles::entries())
        if (e.constant == emitter) name = e.name;
    onViewChance([&] { layer->addParticle(texture, x, y, name, seconds); });
}

// Looks the effect's name up in a fixed table. A name that is not there draws nothing and is
// traced, so a new effect needs a row here.
void ArenaMenu::specialFx(const std::string& id, double x, double y) {
    auto layer = GlobalVars::ArenaPDparticleLayer;
    if (!layer) return;
    struct Fx {
        std::string_view name;
        int frame;
    };
    using D = SpecialFX;
    // clang-format off
    static constexpr Fx kFx[] = {{"REAL_EXPLOSION", D::REAL_EXPLOSION}, {"TAUNT_CIRCLE", D::TAUNT_CIRCLE},
                                 {"MISS_CLOUD", D::MISS_CLOUD},         {"FIREWORK_1", D::FIREWORK_1},
                                 {"CARTOON_EXPLOSION", D::CARTOON_EXPLOSION}, {"ICE_SPARKLE", D::ICE_SPARKLE},
                                 {"ORANGE_FLARE", D::ORANGE_FLARE},     {"ARMOUR_CLOUD", D::ARMOUR_CLOUD},
                                 {"ARROW_TRAIL", D::ARROW_TRAIL},       {"FIREWORK_2", D::FIREWORK_2},
                                 {"FIREWORK_3", D::FIREWORK_3}};
    // clang-format on
    for (const Fx& f : kFx) {
        if (f.name != id) continue;
        onViewChance([&] { layer->addSpecialFX(f.frame, static_cast<int>(x), static_cast<int>(y)); });
        return;
    }
    Trace::line("ArenaMenu: no effect \"" + id + "\"");
}

void ArenaMenu::showBattleMessage(const std::string& text, double y) {
    MiniText::show(Value(text), GlobalVars::stageWC, y, MiniText::BATTLE_MESSAGE_STYLE);
}

// ---- Projectiles ----

void ArenaMenu::fireBullet(bool fromPlayer, int arc, int frame, bool /*special*/) {
    // Draws one shot from shooter to target as a curve with a matching turn of the picture. It
    // reports nothing back: when the flight ends, the picture is simply cleared.
    const auto& shooter = fromPlayer ? heroCharacter : villainCharacter;
    const auto& target = fromPlayer ? villainCharacter : heroCharacter;
    if (!shooter || !target || !arena) return;
    // There is one projectile at a time. Clearing the old one also removes its tween, whose
    // completion would otherwise clear the new bullet.
    clearBullet();
    try {
        DrawnClip clip = DrawnClip::make("BulletMC");
        if (frame >= 1 && frame <= clip.totalFrames())
            bullet = Assets::convertToImage(clip, section, "bullet", frame, frame);
        else Trace::line("ArenaMenu: BulletMC has no frame " + std::to_string(frame));
    } catch (const std::exception& e) {
        Trace::line(std::string("ArenaMenu: no projectile picture: ") + e.what());
    }
    if (!bullet) return;
    bullet->setTouchable(false);
    // The shot starts at half the shooter's height and 0.4 of his width ahead of him. The width is
    // taken without its sign, so mirroring does not change the distance.
    const double h = shooter->bodyHeight();
    const double w = std::fabs(shooter->width());
    bullet->setY(shooter->y() - h / 2);
    double endRotation = 0;
    if (shooter->x() < target->x()) {
        bullet->setX(shooter->x() + 0.4 * w);
        // The picture tips from rising to falling: arc 1 turns from -20 to 20 degrees, arc 2 from
        // -40 to 40. For a shot to the left the picture is mirrored and both signs are reversed.
        bullet->setRotation(-20.0 * arc * kPi / 180);
        endRotation = 20.0 * arc * kPi / 180;
    } else {
        bullet->setX(shooter->x() - 0.4 * w);
        bullet->setScaleX(-1);
        bullet->setRotation(20.0 * arc * kPi / 180);
        endRotation = -20.0 * arc * kPi / 180;
    }
    arena->addChild(bullet);
    // The curve's control point lies midway between the fighters. Its height above the start grows
    // with the square of arc - 1: nothing extra for arc 1, 150 for arc 2, 600 for arc 3.
    const double cx = static_cast<int>((shooter->x() + target->x()) / 2);
    const double cy = static_cast<int>(shooter->y() - (h / 2 + 150.0 * (arc - 1) * (arc - 1)));
    double share = 0.5;
    // The point of impact lies between 20 and 80 per cent of the target's height, measured up from
    // his position; a draw of 0.5 gives the middle. It is for show, so the view's dice choose it.
    onViewChance([&] { share = 0.2 + 0.6 * Random::rules().nextDouble(); });
    const double endY = target->y() - target->bodyHeight() * share;
    // In seconds, longer for high arcs and long distances: arc 1 over 800 takes 0.25 + 0.4 = 0.65,
    // after the delay of 0.25 below.
    const double t = 0.25 * arc + 0.0005 * (duel ? duel->combatDistance : 0);
    std::weak_ptr<ArenaMenu> weak = weakSelfAs<ArenaMenu>();
    Tweener::main()
        .tween(bullet, t)
        ->bezier({{"x", cx}, {"y", cy}})
        .to("x", target->x())
        .to("y", endY)
        .to("rotation", endRotation)
        .delay(0.25)
        .ease("linear")
        .onComplete([weak] {
            if (auto m = weak.lock()) m->clearBullet();
        });
    // Frame 1 flies without a trail. For the others the emitter is kept in bulletParticle, so that
    // doBulletTrail() can move it along with the picture.
    if (frame > 1) {
        if (auto layer = GlobalVars::ArenaPDparticleLayer) {
            onViewChance(
                [&] { bulletParticle = layer->addParticle(30, bullet->x(), bullet->y(), PEXParticles::ARROW_TRAIL); });
            if (bulletParticle) {
                bulletParticle->setMaxNumParticles(50000);
                bulletParticle->setEmissionRate(100);
                bulletParticle->start();
            }
        }
    }
}

// Called each frame while a bullet exists, since the tween moves only the picture and not its
// emitter.
void ArenaMenu::doBulletTrail() {
    if (!bullet || !bulletParticle) return;
    bulletParticle->setEmitterPosition(bullet->x(), bullet->y());
    // Turns radians into degrees and reverses the sense: a bullet rotated by 20 degrees emits at
    // -20.
    bulletParticle->setEmitAngle(-bullet->rotation() * 180 / kPi);
}

void ArenaMenu::clearBullet() {
    // The emitter is stopped and let go but not removed here; it was created by the particle
    // layer.
    if (bulletParticle) bulletParticle->stop();
    bulletParticle.reset();
    if (auto b = std::move(bullet)) dropPicture(b);
    bullet.reset();
}

// ---- Battle Lust ----

void ArenaMenu::addPowerUpImage(bool player) {
    // Shows the overlay and its caption as two separate pictures, because they fade at different
    // times and either may fail to draw. A previous pair is removed first, its timer included.
    removePowerupImage();
    const auto& who = player ? hero_ : villain_;
    powerupImage = picture("BattleLustOverlayMC", "powerupImage");
    if (powerupImage) {
        scaleBackground(*powerupImage);
        powerupImage->setAlpha(0);
        addChild(powerupImage);
        pulsePowerImageIn();
    }
    try {
        DrawnClip clip = DrawnClip::make("BattleLustTextMC");
        writeText(clip, "charText",
                  (who ? who->characterName : std::string()) + " triggers\nBattle Lust (100% hit chance!)");
        clip.child("miniStar").gotoAndStop(4);
        powerupImage2 = Assets::convertToImage(clip, section, "powerupImage2");
    } catch (const std::exception& e) {
        Trace::line(std::string("ArenaMenu: no Battle Lust caption: ") + e.what());
    }
    if (powerupImage2) {
        powerupImage2->setTouchable(false);
        powerupImage2->setPosition(0, 0);
        addChild(powerupImage2);
    }
    setPowerTimer();
    playSound("battleLust_Enter");
    if (player) {
        // Remembered for the whole duel; showWin() counts it when it works out the stars.
        battleLustTriggered = true;
        if (heroCharacter) {
            // The fighter counts its own streaks of Battle Lust within the duel.
            const int n = heroCharacter->battleLusts;
            // Compared for equality, so each of the two is asked for when the streak stands
            // exactly at 1 or 5.
            if (n == 1) doAchievement(Achievements::BATTLE_LUST_1);
            if (n == 5) doAchievement(Achievements::BATTLE_LUST_5);
        }
    }
}

void ArenaMenu::pulsePowerImageIn() {
    if (!powerupImage) return;
    auto t = BTween::create(powerupImage, 120, BTween::EASE_IN);
    t->fadeTo(1);
    t->start();
}

// Fades only the caption; the overlay stays until fadePowerupImage() or a new Battle Lust takes it
// away.
void ArenaMenu::pulsePowerImageOut() {
    if (!powerupImage2) return;
    auto t = BTween::create(powerupImage2, 120, BTween::EASE_IN);
    t->fadeTo(0);
    t->start();
}

// The overlay's fade of 60 ticks ends in removePowerupImage(), which disposes both pictures. The
// caption's fade is 57 ticks, so it has finished by then.
void ArenaMenu::fadePowerupImage() {
    if (!powerupImage && !powerupImage2) return;
    if (powerupImage) {
        auto t = BTween::create(powerupImage, 60, BTween::EASE_OUT);
        t->fadeTo(0);
        t->onComplete = bound(&ArenaMenu::removePowerupImage);
        t->start();
    } else {
        // With only a caption left there is no fade to wait for: both members are cleared at once
        // and the block below does nothing.
        removePowerupImage();
    }
    if (powerupImage2) {
        auto t = BTween::create(powerupImage2, 57, BTween::EASE_OUT);
        t->fadeTo(0);
        t->start();
    }
}

void ArenaMenu::removePowerupImage() {
    // Without this the timer could start a fade on the caption of the next Battle Lust too early.
    if (powerTimer_) timers.cancel(powerTimer_);
    powerTimer_ = 0;
    if (auto p = std::move(powerupImage)) dropPicture(p);
    if (auto p = std::move(powerupImage2)) dropPicture(p);
    powerupImage.reset();
    powerupImage2.reset();
}

void ArenaMenu::setPowerTimer() {
    if (powerTimer_) timers.cancel(powerTimer_);
    powerTimer_ = timers.setTimeout(3000, bound(&ArenaMenu::pulsePowerImageOut));
}

// ---- The anvil ----

void ArenaMenu::doFightAbandoned() {
    if (duel) duel->doFightAbandoned();
}

// Turns the opponent's arena position into a screen position, since the anvil falls outside the
// arena sprite: with the arena at -200 and scale 0.5, a fighter at 900 stands at 250. Without a
// fighter the middle of the stage is used.
double ArenaMenu::opponentScreenX() const {
    if (!villainCharacter || !arena) return GlobalVars::stageWC;
    return arena->x() + villainCharacter->x() * arena->scaleX();
}

// Drops the anvil over the opponent and calls landed when it arrives. After teardown landed is not
// called, so nothing that has to happen in any case belongs in it.
void ArenaMenu::dropAnvil(std::function<void()> landed) {
    anvilFalling_ = true;
    // Nothing the player taps acts from here until the result: "My knight" goes with the buttons.
    deactivateCharSheetButton();
    anvil = picture("MassiveAnvilMC", "anvil");
    const double x = opponentScreenX();
    if (!anvil) {
        // Without a picture the same fall time passes on a timer, so the duel ends at the same
        // pace.
        timers.setTimeout(kAnvilTicks * 1000 / 120, [weak = weakSelfAs<ArenaMenu>(), landed = std::move(landed)] {
            auto m = weak.lock();
            if (!m || m->tornDown()) return;
            m->anvilFalling_ = false;
            if (landed) landed();
        });
        return;
    }
    const Rectangle b = anvil->bounds();
    const double dx = b.x - anvil->x(), dy = b.y - anvil->y();
    // Where the opponent stands now: the camera may move on during the fall, but the anvil's x is
    // not corrected.
    anvil->setX(x - b.width / 2 - dx);
    // Puts the middle of the picture at height 360. A picture 200 high with no offset lands at y
    // 260 and starts 800 above that, at -540.
    const double landY = 360 - b.height / 2 - dy;
    anvil->setY(landY - 800);
    addChild(anvil);
    auto t = BTween::create(anvil, kAnvilTicks, BTween::LINEAR);
    t->animate("y", landY);
    std::weak_ptr<ArenaMenu> weak = weakSelfAs<ArenaMenu>();
    t->onComplete = [weak, landed = std::move(landed)] {
        auto m = weak.lock();
        if (!m || m->tornDown()) return;
        m->anvilFalling_ = false;
        if (landed) landed();
    };
    t->start();
}

// ---- The end of the duel ----

void ArenaMenu::beginWaitForWinTournamentClose() {
    // Hides the duel behind the victory screen; onTouch() ignores a hidden screen. The flag tells
    // the loop not to drop an anvil during the wait. showEndBattle() makes the screen visible
    // again.
    setVisible(false);
    if (duel) duel->doNotAnvil = true;
}

void ArenaMenu::openWinTournament() {
    auto home = root();
    // When the victory screen is not registered, the result is shown directly, so the final cannot
    // get stuck waiting for it.
    if (home && MenuName::isRegistered(MenuName::WIN_TOURNAMENT_MENU)) {
        home->navMenuTo(std::string(MenuName::WIN_TOURNAMENT_MENU), std::string(MenuName::ARENA_MENU));
        return;
    }
    Trace::line(
        "ArenaMenu: the tournament's victory screen cannot open; the final goes on as if \"Victory!\" was tapped");
    winTournamentDone();
}

// The anvil picture is kept after it has landed, so its presence still tells that the anvil
// decided the duel.
void ArenaMenu::winTournamentDone() { showEndBattle(true, anvil != nullptr); }

// Settles the duel and may be called several times: by the fight, after the tournament's victory
// screen, and again when the scroll is declined. The checks before resultShown_ is set make sure
// that wins, losses and rewards are counted once.
void ArenaMenu::showEndBattle(bool victory, bool anvilWin) {
    if (!hero_ || tornDown()) return;
    setVisible(true);
    if (duel) duel->battleOver = true;
    deactivateCharSheetButton();
    fadePowerupImage();
    // A knight who is dead has not won, whatever the caller says.
    if (!hero_->isAlive) victory = false;
    youWereVictorious = victory;
    hero_->causeOfDeath = std::string(DuelResult::kDefaultCauseOfDeath);
    if (resultShown_ || leavingDuel_) return;
    // While the question is open further calls end here; tapping NO sets didNotUseScroll and lets
    // the next call through.
    if (questionShown_ && !didNotUseScroll) return;
    // The scroll is offered only for a defeat in a tournament, and only if the knight carries one.
    // Nothing has been counted yet at this point, so using it leaves wins and losses untouched.
    if (hero_->tournamentInProgress && !victory && !didNotUseScroll &&
        hero_->hasInvItem("battle", SpecialItems::SCROLL_OF_KINGS) > 0) {
        askUseScroll();
        return;
    }
    resultShown_ = true;
    // The intro fight has no result panel and pays nothing: the title theme plays and endDuel()
    // follows on a timer.
    if (hero_->introInProgress) {
        stopAllSounds();
        if (GlobalVars::musicOn)
            if (auto s = context().sounds.lock()) s->playSound("TitleTheme_Full", 1, 999);
        setTimer(kIntroExitMs, &ArenaMenu::endDuel);
        return;
    }
    if (victory) showWin(anvilWin || anvil != nullptr);
    else showLoss();
    showResult(victory);
}

// Counts the victory and fills in the rewards and texts that showResult() hands to the panel.
// Nothing is credited to the knight here.
void ArenaMenu::showWin(bool anvilWin) {
    CharacterObject& h = *hero_;
    const CharacterObject& v = *villain_;
    using A = Achievements;
    const int turns = duel ? duel->totalTurns : 0;
    if (turns == 1) doAchievement(A::INSTANT_WIN);
    // Below 5 per cent of his health, as the achievement says.
    if (snippets::get_percentage(h.currentHealth, h.maxHealth) < 5) doAchievement(A::WIN_WITH_LOW_HEALTH);
    // A gap of three levels counts either way: for a knight of level 5, an opponent of level 2 or
    // lower, or of level 8 or higher.
    if (v.characterLevel <= h.characterLevel - 3) doAchievement(A::WIN_VS_BULLY);
    if (v.characterLevel >= h.characterLevel + 3) doAchievement(A::WIN_VS_NOOB);
    ++h.wins;
    doAchievement(A::FIRST_VICTORY);
    ++h.winningStreak;
    h.losingStreak = 0;
    if (h.winningStreak >= h.bestWinningStreak) h.bestWinningStreak = h.winningStreak;
    xpWon = v.xpValue;
    goldWon = v.goldValue;
    const bool fell = villainCharacter && villainCharacter->fellInWater();
    // An opponent who fell into the water does not count as beaten by the anvil.
    if (anvilWin && !fell) doAchievement(A::ANVIL);
    DuelResult::Texts t = DuelResult::winTexts(v.characterName, fell, anvilWin, h.inDeathMatch);
    const bool bled = duel && duel->playerBled;
    const bool armourBled = duel && duel->playerArmourBled;
    // Comes after the achievements above, because an achievement earned in this duel is one of the
    // inputs.
    starsWon = DuelResult::winStars(turns, bled, armourBled, achievementWasEarnedHere, battleLustTriggered);
    resultStarsText = DuelResult::starsText(starsWon, battleLustTriggered, turns, achievementWasEarnedHere);
    // In a final the tournament's prize replaces the stars worked out above instead of adding to
    // them, and experience and gold are multiplied by 5, so 20 becomes 100.
    if (h.tournamentBossFight || v.zuvuzeOfLegend) {
        const Value tour = tomeOfZuvuzes::getTournament(h.currentTournament);
        starsWon = toInt32(tour.get("tournamentStarsPrize").toNumber());
        resultStarsText = DuelResult::finalStarsText(starsWon);
        // Set for a legend met without the flag as well; showResult() clears it once the panel has
        // its texts.
        h.tournamentBossFight = true;
        t = DuelResult::finalWinTexts(tour.get("tournamentName").toString(), v.characterName);
        xpWon *= 5;
        goldWon *= 5;
        h.castlePieceEarnt = true;
    }
    resultHeading = t.heading;
    resultSentence = t.sentence;
}

void ArenaMenu::showLoss() {
    CharacterObject& h = *hero_;
    const CharacterObject& v = *villain_;
    using A = Achievements;
    const int turns = duel ? duel->totalTurns : 0;
    if (turns <= 2) doAchievement(A::INSTANT_LOSS);
    if (snippets::get_percentage(v.currentHealth, v.maxHealth) < 5) doAchievement(A::LOSE_WITH_LOW_HEALTH);
    if (v.characterLevel <= h.characterLevel - 3) doAchievement(A::LOSE_TO_NOOB);
    if (v.characterLevel >= h.characterLevel + 3) doAchievement(A::LOSE_TO_BULLY);
    // Drops only the registered pointer. villain_ still owns the record, so v stays valid below
    // and the panel can read it.
    GlobalVars::villainCharacterObject.reset();
    ++h.losses;
    h.isAlive = false;
    // Read before it is set to zero, because the defeat's text mentions the streak that has just
    // ended.
    const int streak = h.winningStreak;
    h.winningStreak = 0;
    ++h.losingStreak;
    starsWon = 0;
    xpWon = 0;
    // A loser still gets a tenth of the opponent's gold, rounded up: 25 gives 3, and 0 gives 0.
    goldWon = static_cast<int>(std::ceil(v.goldValue * 0.1));
    const auto& epitaphs = DuelResult::epitaphs();
    // Drawn outside onViewChance(), so the epitaph uses the rules' dice and is repeated when a
    // seed is replayed.
    const int e = snippets::randomBetween(1, static_cast<double>(epitaphs.size()));
    const std::string epitaph(epitaphs.at(static_cast<std::size_t>(std::clamp(e, 1, 16) - 1)));
    const bool fell = heroCharacter && heroCharacter->fellInWater();
    const DuelResult::Texts t = DuelResult::lossTexts(v.characterName, fell, h.inDeathMatch, h.tournamentInProgress,
                                                      h.tournamentBossFight, streak, epitaph);
    resultHeading = t.heading;
    resultSentence = t.sentence;
    resultStarsText.clear();
    if (!t.causeOfDeath.empty()) h.causeOfDeath = t.causeOfDeath;
}

namespace {
// A defeat outside a duel to the death is never stored as a death.
void saveAlive(const ScreenContext& c, CharacterObject& h) {
    // The knight is marked alive just for the save and dead again afterwards, because endDuel()
    // still needs the defeat to choose the route. In a duel to the death the death itself is
    // stored.
    const bool dead = !h.isAlive && !h.inDeathMatch;
    if (dead) h.isAlive = true;
    if (auto amf = c.saves.lock()) amf->saveCharacter();
    if (dead) h.isAlive = false;
}
}  // namespace

void ArenaMenu::showResult(bool victory) {
    // Saved before the rewards are credited, so the result itself is kept if the game is closed at
    // the panel; endDuel() saves again with the rewards.
    saveAlive(context(), *hero_);
    pendingCredit_ = true;
    // The panel reads the duel's own opponent, whatever the registry holds by now.
    endbattlePanel = EndBattlePanel::create(victory, starsWon, xpWon, goldWon, resultHeading, resultSentence,
                                            resultStarsText, villain_);
    endbattlePanel->setOnCredited(bound(&ArenaMenu::rewardsCredited));
    addChild(endbattlePanel);
    if (overlayPanel) overlayPanel->setVisible(false);
    setTimer(victory ? kWinPromptMs : kLossPromptMs, &ArenaMenu::showPrompt);
    hero_->tournamentBossFight = false;
}

// DONE comes at its time or once the panel has credited the rewards, whichever is later.
void ArenaMenu::showPrompt() {
    // Half of a meeting of two events. If the panel is still crediting, promptDue_ is left set and
    // rewardsCredited() shows DONE; if the credit came first, it is shown here.
    t1 = 0;
    promptDue_ = true;
    if (pendingCredit_ && endbattlePanel) return;
    showEndDuelPrompt(youWereVictorious);
}

void ArenaMenu::rewardsCredited() {
    pendingCredit_ = false;
    if (promptDue_) showEndDuelPrompt(youWereVictorious);
}

// Credits the rewards when there is no panel to do it. The flag is cleared before anything is
// added, so a second call adds nothing.
void ArenaMenu::creditPending() {
    if (!pendingCredit_ || !hero_) return;
    pendingCredit_ = false;
    CharacterObject& h = *hero_;
    if (goldWon > 0) h.addGold(goldWon);
    // After a defeat only gold is paid; stars and experience need a victory.
    if (!youWereVictorious) return;
    if (starsWon > 0) h.addStars(starsWon);
    // A knight who is ready for a tournament but not in one gains no experience, and neither does
    // one at his highest level.
    const bool waiting = h.readyForTournament && !h.tournamentInProgress;
    if (xpWon > 0 && !waiting && h.characterLevel < h.maxCharacterLevel) h.addXP(xpWon);
}

// Asks before the defeat is settled. The answer comes through clickHandler(): YES goes straight to
// endDuel(), NO calls showEndBattle() again.
void ArenaMenu::askUseScroll() {
    questionShown_ = true;
    // The quad is one unit in size and is stretched to the visible area by the callback, which can
    // fit it to whatever rectangle it is given.
    blueQuad = std::make_shared<Quad>(1, 1, kVeilColour);
    blueQuad->setAlpha(0.5);
    pinToScreen(blueQuad, [](DisplayObject& q, const Rectangle& v) {
        q.setWidth(v.width);
        q.setHeight(v.height);
        q.setPosition(v.left(), 0);
    });
    addChild(blueQuad);
    const int scrolls = hero_->hasInvItem("battle", SpecialItems::SCROLL_OF_KINGS);
    doProTip(ProTips::REPEATABLE,
             "Alas! My favourite knight, fear not! I have the power to return you to the tournament. Would you like to "
             "use one of your Scroll of Kings? (You have " +
                 std::to_string(scrolls) + " left.)",
             3, 500, 1000, 1000);
    if (overlayPanel) overlayPanel->setVisible(false);
    buttonYes = DuzarButton::create(std::string(ButtonName::YES), "YES", clickHandlerFn(), DuzarButton::ROUND);
    buttonNo = DuzarButton::create(std::string(ButtonName::NO), "NO", clickHandlerFn(), DuzarButton::ROUND);
    // clickHandler() tells the buttons apart by these names.
    buttonYes->setName(std::string(ButtonName::YES));
    buttonNo->setName(std::string(ButtonName::NO));
    // Placed evenly on both sides of x 400: at a width of 160 the offset is 60, so they stand at
    // 340 and 460.
    buttonYes->setPosition(400 - (buttonYes->width() / 4 + 20), 300);
    buttonNo->setPosition(400 + (buttonNo->width() / 4 + 20), 300);
    addChild(buttonYes);
    addChild(buttonNo);
}

void ArenaMenu::showEndDuelPrompt(bool /*victory*/) {
    if (leavingDuel_ || flagForRemoval) return;
    // Both the timer and the credit can lead here, so a button that is already up is left alone.
    if (buttonExit) return;
    buttonExit = DuzarButton::create(std::string(ButtonName::EXIT), "DONE", clickHandlerFn(), DuzarButton::ROUND);
    buttonExit->setName(std::string(ButtonName::EXIT));
    pinToScreen(buttonExit, [](DisplayObject& b, const Rectangle& v) { b.setPosition(v.right() - 60, 540); });
    addChild(buttonExit);
}

void ArenaMenu::clickHandler(const Touch& touch) {
    // Any tap shows that the player is still there, even one that changes nothing else.
    if (duel) duel->fightAbandonedCounter = 0;
    if (flagForRemoval || leavingDuel_) return;
    const DisplayObject* target = touch.target();
    // A copy, because the branches below dispose the button that the name belongs to.
    const std::string name = target ? target->name() : std::string();
    if (name == ButtonName::YES && buttonYes) {
        // The buttons go first, so a second tap on YES finds no button and cannot spend another
        // scroll.
        removeScreenButtons();
        killProTip();
        if (auto q = std::move(blueQuad)) q->removeFromParent(true);
        hero_->usedScroll = true;
        // A knight brought back returns to round 2 at the earliest: 1 becomes 2, while 3 stays 3.
        hero_->tournamentRound = std::max(hero_->tournamentRound, 2);
        hero_->lastTournamentRound = hero_->tournamentRound;
        hero_->removeInvItem("battle", SpecialItems::SCROLL_OF_KINGS);
        endDuel();
        shakeScreen(10, 10, 10);
        playSound("gotStar5");
    } else if (name == ButtonName::NO && buttonNo) {
        removeScreenButtons();
        if (auto q = std::move(blueQuad)) q->removeFromParent(true);
        killProTip();
        // Has to be set before the call below, which would otherwise stop at the open question.
        didNotUseScroll = true;
        showEndBattle(false, false);
    } else if (name == ButtonName::EXIT && buttonExit) {
        endDuel();
    }
}

// Leaves the duel once: DONE, the scroll and the intro's timer all come here, and leavingDuel_
// stops a second run. The order is credit, save, choose the route, change the record for that
// route, and navigate last.
void ArenaMenu::endDuel() {
    if (leavingDuel_ || !hero_) return;
    leavingDuel_ = true;
    CharacterObject& h = *hero_;
    h.effectsArray = Value::array();
    if (duel) duel->battleOver = true;
    // Within a tournament the opponent stays registered.
    if (!h.tournamentInProgress) GlobalVars::villainCharacterObject.reset();
    // Anything the result panel has not credited yet is credited before the route is chosen.
    if (endbattlePanel) endbattlePanel->creditNow();
    else creditPending();
    saveAlive(context(), h);
    deactivateButtons();
    GlobalVars::arenaNumber = 0;
    h.lastTournamentRound = h.tournamentRound;
    using R = DuelResult::Route;
    // The route is read from the record before the cases below change isAlive, the rounds and
    // inDeathMatch, so this call has to stay ahead of them.
    const R r = DuelResult::route(h.introInProgress, h.usedScroll, h.isAlive, h.readyToLevelUp, h.tournamentInProgress,
                                  h.inDeathMatch);
    switch (r) {
        case R::Intro:
            h.rejuvinate();
            wrapUpTournament();
            break;
        case R::ScrollUsed:
            h.isAlive = true;
            h.rejuvinate();
            // When YES was just tapped, showResult() has not run and tournamentBossFight is still
            // as it was during the fight.
            if (h.tournamentBossFight) GlobalVars::returnToBossFight = true;
            wrapUpTournament();
            // Read again after wrapUpTournament(), which may have reset the knight's variables.
            h.lastTournamentRound = h.tournamentRound;
            break;
        case R::LevelUp:
            h.rejuvinate();
            // Winning enough for a level moves the tournament on by a round, but the last round is
            // cleared, unlike in the plain tournament case below.
            ++h.tournamentRound;
            wrapUpTournament();
            h.lastTournamentRound = 0;
            break;
        case R::Tournament:
            h.rejuvinate();
            ++h.tournamentRound;
            h.lastTournamentRound = h.tournamentRound;
            wrapUpTournament();
            break;
        case R::Town:
            h.rejuvinate();
            h.lastTournamentRound = 0;
            h.tournamentRound = 0;
            wrapUpTournament();
            break;
        case R::Graveyard:
            // The knight lives again only after the save above, so a death in a duel to the death
            // is already stored when he is revived in memory.
            h.isAlive = true;
            h.rejuvinate();
            h.inDeathMatch = false;
            h.lastTournamentRound = 0;
            h.tournamentRound = 0;
            wrapUpTournament();
            break;
        case R::TownAfterDefeat:
            h.isAlive = true;
            h.rejuvinate();
            h.lastTournamentRound = 0;
            h.tournamentRound = 0;
            wrapUpTournament();
            break;
    }
    navMenuTo(std::string(DuelResult::screenOf(r)), std::string(MenuName::ARENA_MENU));
}

// Acts only after a fight against a legend. Some routes have already set isAlive again by now, so
// youWereVictorious has to be tested too, or a lost final would pass as won.
void ArenaMenu::wrapUpTournament() {
    if (!villain_ || !villain_->zuvuzeOfLegend || !hero_) return;
    hero_->resetVariables(hero_->isAlive && youWereVictorious ? 1 : 0);
}

// Takes the screen apart. Timers and listeners go first, so nothing can call in half way, then
// pictures and fighters, and the loop last, because the fighters were linked to it.
void ArenaMenu::removeAssets() {
    timers.cancelAll();
    t1 = 0;
    TexturePack::deleteTexturePack("joustMenu");
    if (auto st = touchStage_.lock(); st && touchListener_) st->removeEventListener(TouchEvent::TOUCH, touchListener_);
    touchStage_.reset();
    if (frameListener_) removeEventListener(Event::ENTER_FRAME, frameListener_);
    touchListener_ = frameListener_ = 0;
    if (auto layer = GlobalVars::ArenaPDparticleLayer) {
        // Detached without being disposed, since the layer belongs to the game and not to this
        // duel. If it already hangs elsewhere it is left there.
        if (layer->parent() == arena.get()) layer->removeFromParent(false);
    }
    for (auto* t : {&torchA, &torchB}) {
        if (auto c = std::move(*t)) {
            c->stop();
            if (auto* st = stage()) st->juggler().remove(c.get());
            c->removeFromParent(true);
        }
        t->reset();
    }
    clearBullet();
    removePowerupImage();
    for (auto* f : {&heroCharacter, &villainCharacter}) {
        if (auto z = std::move(*f)) {
            // The log is cut before the fighter ends, so nothing it does while closing is added to
            // ruleLog.
            z->log = nullptr;
            z->killMe();
        }
        f->reset();
    }
    if (auto p = std::move(endbattlePanel)) p->killMe();
    if (battleButtons) battleButtons->killMe();
    battleButtons.reset();
    if (auto p = std::move(overlayPanel)) p->killMe();
    removeScreenButtons();
    if (hero_) hero_->busy = false;
    if (villain_) villain_->busy = false;
    // A legend's record goes through randomizeCharacter() and is registered again, even if
    // showLoss() or endDuel() had dropped it.
    if (hero_ && villain_ && villain_->zuvuzeOfLegend) {
        villain_->randomizeCharacter();
        GlobalVars::villainCharacterObject = villain_;
    }
    // Another arena may have registered itself in the meantime; its entry is left alone.
    if (GlobalVars::arenaMenu.get() == this) GlobalVars::arenaMenu.reset();
    TexturePack::deleteTexturePack("arenaMenu");
    duel.reset();
}

// ---- Fields for scripts ----

std::vector<std::string> ArenaMenu::fieldNames() const {
    // Adds this screen's names to those of the base. A name listed here needs a branch in
    // getField(); writing it also needs one in setField().
    std::vector<std::string> n = BaseMenu::fieldNames();
    n.insert(n.end(), {"arenaNum",
                       "combatDistance",
                       "meleeRange",
                       "battleOver",
                       "totalTurns",
                       "playerBled",
                       "playerArmourBled",
                       "fightAbandonedCounter",
                       "doNotAnvil",
                       "startDelay",
                       "cameraZoom",
                       "cameraOffsetX",
                       "battleLustTriggered",
                       "youWereVictorious",
                       "didNotUseScroll",
                       "autoPolicy",
                       "resultHeading",
                       "resultSentence",
                       "starsText",
                       "starsWon",
                       "xpWon",
                       "goldWon",
                       "rewardsPending",
                       "ruleLog",
                       "arena",
                       "heroCharacter",
                       "villainCharacter",
                       "battleButtons",
                       "overlayPanel",
                       "endbattlePanel",
                       "battleLocIntro",
                       "bullet",
                       "anvil",
                       "powerupImage",
                       "powerupImage2",
                       "gloom",
                       "torchA",
                       "torchB",
                       "buttonExit",
                       "buttonYes",
                       "buttonNo",
                       "blueQuad",
                       "villainCharacterObject",
                       "ruleSeed",
                       "luckRolls"});
    return n;
}

// Without a loop, before the second step or after teardown, the duel's fields read as 0 or false,
// except startDelay, which reads as true because the fight has not begun.
std::optional<Value> ArenaMenu::getField(std::string_view n) const {
    const DuelTurnLoop* d = duel.get();
    if (n == "arenaNum") return Value(arenaNum);
    if (n == "combatDistance") return Value(d ? d->combatDistance : 0.0);
    if (n == "meleeRange") return Value(d ? d->meleeRange : 0.0);
    if (n == "battleOver") return Value(battleOver());
    if (n == "totalTurns") return Value(d ? d->totalTurns : 0);
    if (n == "playerBled") return Value(d && d->playerBled);
    if (n == "playerArmourBled") return Value(d && d->playerArmourBled);
    if (n == "fightAbandonedCounter") return Value(d ? d->fightAbandonedCounter : 0);
    if (n == "doNotAnvil") return Value(d && d->doNotAnvil);
    if (n == "startDelay") return Value(!d || d->startDelay);
    if (n == "cameraZoom") return Value(cameraZoom);
    if (n == "cameraOffsetX") return Value(cameraOffsetX);
    if (n == "battleLustTriggered") return Value(battleLustTriggered);
    if (n == "youWereVictorious") return Value(youWereVictorious);
    if (n == "didNotUseScroll") return Value(didNotUseScroll);
    if (n == "autoPolicy") return Value(autoPolicy);
    if (n == "resultHeading") return Value(resultHeading);
    if (n == "resultSentence") return Value(resultSentence);
    if (n == "starsText") return Value(resultStarsText);
    if (n == "starsWon") return Value(starsWon);
    if (n == "xpWon") return Value(xpWon);
    if (n == "goldWon") return Value(goldWon);
    if (n == "rewardsPending") return Value(pendingCredit_);
    if (n == "ruleLog") {
        // The array is built anew for each read, so a script that changes it does not touch the
        // log.
        Value a = Value::array();
        for (const auto& l : ruleLog) a.push(Value(l));
        return a;
    }
    if (n == "arena") return displayRef(arena);
    if (n == "heroCharacter") return displayRef(heroCharacter);
    if (n == "villainCharacter") return displayRef(villainCharacter);
    if (n == "battleButtons") return displayRef(battleButtons);
    if (n == "overlayPanel") return displayRef(overlayPanel);
    if (n == "endbattlePanel") return displayRef(endbattlePanel);
    if (n == "battleLocIntro") return displayRef(battleLocIntro);
    if (n == "bullet") return displayRef(bullet);
    if (n == "anvil") return displayRef(anvil);
    if (n == "powerupImage") return displayRef(powerupImage);
    if (n == "powerupImage2") return displayRef(powerupImage2);
    if (n == "gloom") return displayRef(gloom);
    if (n == "torchA") return displayRef(torchA);
    if (n == "torchB") return displayRef(torchB);
    if (n == "buttonExit") return displayRef(buttonExit);
    if (n == "buttonYes") return displayRef(buttonYes);
    if (n == "buttonNo") return displayRef(buttonNo);
    if (n == "blueQuad") return displayRef(blueQuad);
    if (n == "luckRolls") {
        Value a = Value::array();
        for (int r : luckRolls) a.push(Value(r));
        return a;
    }
    // Null once the opening has used the seed. It passes through a double, so whole numbers up to
    // 2 to the power of 53 keep their exact value.
    if (n == "ruleSeed") return pendingRuleSeed_ ? Value(static_cast<double>(*pendingRuleSeed_)) : Value::null();
    if (n == "villainCharacterObject")
        return villain_ ? Value(std::static_pointer_cast<ValueObject>(villain_)) : Value::null();
    return BaseMenu::getField(n);
}

bool ArenaMenu::setField(std::string_view n, const Value& v) {
    if (n == "autoPolicy") {
        autoPolicy = v.toString();
        // Switching to "ai" in the middle of the player's turn arms the choice at once; otherwise
        // it would wait until buttons are offered again.
        if (autoPolicy == "ai" && buttonsAvailable() && heroCharacter && heroCharacter->myTurn()) {
            choiceArmed_ = true;
            choiceFrame_ = context().clock->displayFrames() + 1;
        }
        return true;
    }
    if (n == "cameraOffsetX") {
        cameraOffsetX = v.toNumber();
        return true;
    }
    if (n == "luckRolls") {
        // The new list replaces the old one and is read from its start. A value that is no array
        // just empties it, and the view's dice take over.
        luckRolls.clear();
        nextLuckRoll_ = 0;
        if (const ArrayData* d = v.arrayData())
            for (const Value& r : d->dense) luckRolls.push_back(toInt32(r.toNumber()));
        return true;
    }
    if (n == "ruleSeed") {
        // Scripts replay a seed of the headless runner: the rules' dice start again from it at the
        // opening, where an off-stage duel's first draw is.
        pendingRuleSeed_ = static_cast<std::uint64_t>(v.toNumber());
        return true;
    }
    if (duel) {
        // The comma expression assigns first and then returns true, so the result says that the
        // field was handled and not what was stored. Without a loop these names fall through to
        // the base.
        if (n == "playerBled") return (duel->playerBled = v.toBool(), true);
        if (n == "playerArmourBled") return (duel->playerArmourBled = v.toBool(), true);
        if (n == "fightAbandonedCounter") return (duel->fightAbandonedCounter = toInt32(v.toNumber()), true);
        if (n == "totalTurns") return (duel->totalTurns = toInt32(v.toNumber()), true);
        if (n == "doNotAnvil") return (duel->doNotAnvil = v.toBool(), true);
    }
    if (n == "battleLustTriggered") return (battleLustTriggered = v.toBool(), true);
    return BaseMenu::setField(n, v);
}

}  // namespace gld

GLD_REGISTER_SCREEN(ArenaMenu)
