/*
 * Runs a shell game from the dropping of the cups to the exit, as a chain of timers. setupScreen()
 * leads through drawScreen() to setupMagicCups(), which picks the prize and its cup and schedules
 * the first doShuffle(); that reschedules itself until shufflesLeft runs out, then endShuffles()
 * lays tap areas over the cups. A tap reaches checkAnswer(), which settles the prize and schedules
 * exitGame(). One index ties it together: cup i in cupsArray moves to entry i of xPosArray and
 * yPosArray, lies under button i and is compared with correctCup. removeAssets() has to undo the
 * timers, tweens and juggler entries made on the way.
 */
#include "game/contests/MagicCupsMenu.h"

#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/contests/CupShuffle.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweener.h"
#include "platform/values/FieldTable.h"

namespace gld {
namespace {

constexpr double kColumnStep = 250;
constexpr double kRowUp = 50, kRowDown = 50, kRowLow = 100;
constexpr double kPrizeBelow = 200;
constexpr double kPrizeStartScale = 3, kPrizeScale = 1.5, kPrizeSeconds = 2;
constexpr double kCupStartY = -200, kCupDropSeconds = 2, kCupDropDelay = 1, kCupDropStagger = 0.2;
constexpr double kLiftBy = 150, kLiftSeconds = 1;
constexpr double kPrizeUnderCup = 100;
constexpr double kButtonLeft = 100;

// Missing and disposed objects both read as null, so a field reader is not handed a display object
// that has already been torn down.
Value shown(const std::shared_ptr<DisplayObject>& o) {
    if (!o || o->isDisposed()) return Value::null();
    return Value(std::static_pointer_cast<ValueObject>(o));
}

Value numbers(const std::array<double, 3>& a) {
    Value v = Value::array();
    for (double x : a) v.push(Value(x));
    return v;
}

}  // namespace

MagicCupsMenu::~MagicCupsMenu() = default;

void MagicCupsMenu::setupScreen() {
    fadeIn("fade");
    drawScreen();
    deactivateCharSheetButton();
    if (auto s = context().sounds.lock()) {
        // Earlier sounds stop even when music is off; only the theme depends on musicOn.
        s->stopAllSounds();
        if (GlobalVars::musicOn) s->playSound("ArcheryTheme", 1, 1);
    }
}

void MagicCupsMenu::drawScreen() {
    outdoors = true;
    section = std::string(kPool);
    try {
        DrawnClip panel = DrawnClip::make("WoodenPanelMC");
        writeText(panel, "bigHeadingMC/fancyLetter/firstLetter", "K");
        writeText(panel, "bigHeadingMC/headingText", "eep your eye on the Magic Cups");
        writeText(panel, "bigHeadingMC/subText",
                  "Watch them carefully. When the cups finish shuffling, choose which one has the prize.");
        screenBG = Assets::convertToImage(panel, section, "screenImage");
        screenBG->setName("screenBG");
        addChild(screenBG);
    } catch (const std::exception& e) {
        Trace::line(std::string("MagicCupsMenu: no heading panel (") + e.what() + ")");
    }
    // Called after the panel so the cups are added above it, and outside the try so the game runs
    // even when the panel could not be built.
    setupMagicCups();
}

// Builds the table in depth order: the cups' container first, then the prize slipped in beneath
// it, then the three cups. It appends to cupsArray without clearing it, so it expects to run once
// per visit, with the array empty.
void MagicCupsMenu::setupMagicCups() {
    cups = std::make_shared<Sprite>();
    cups->setName("cups");
    addChild(cups);
    shufflesLeft = CupShuffle::kStartCounter;
    const double wc = GlobalVars::stageWC, hc = GlobalVars::stageHC;
    // Three columns and three rows around the stage centre. With stageWC at 512 the columns would
    // be 262, 512 and 762.
    xPosArray = {wc - kColumnStep, wc, wc + kColumnStep};
    yPosArray = {hc - kRowUp, hc + kRowDown, hc + kRowLow};
    // Used as an index into xPosArray here and compared with the picked cup's index later, so it
    // must stay within 0 to 2.
    correctCup = snippets::randomBetween(0, 2);
    rItem = tomeOfKnowledge::getReward();
    itemObject = tomeOfKnowledge::getBattleItemInfo(rItem);
    // If the picture fails, prize stays null and the game goes on: the later uses of prize test it
    // first, and the reward itself depends on rItem alone.
    try {
        DrawnClip icon = DrawnClip::make("BattleItemMC");
        prize = Assets::convertToImage(icon, section, "prize", rItem, rItem);
    } catch (const std::exception& e) {
        Trace::line(std::string("MagicCupsMenu: no picture of the prize (") + e.what() + ")");
    }
    if (prize) {
        prize->setName("prize");
        // The pivot to the picture's centre.
        const Rectangle b = prize->bounds();
        // b.x - x is how far the left edge lies from the object's own position; half the width
        // more gives the centre. With pivot and x at 0, b.x at -20 and a width of 60, the pivot
        // becomes 10. This comes before setScale() because the width is measured at the scale of
        // that moment, while a pivot is in unscaled units.
        prize->setPivotX(prize->pivotX() + (b.x - prize->x()) + b.width / 2);
        prize->setPivotY(prize->pivotY() + (b.y - prize->y()) + b.height / 2);
        prize->setPosition(xPosArray[static_cast<std::size_t>(correctCup)], hc + kPrizeBelow);
        prize->setScale(kPrizeStartScale);
        // Inserting at the container's own index pushes the container up by one, so the prize lies
        // directly beneath the cups and they can cover it.
        addChildAt(prize, getChildIndex(cups.get()));
        Tweener::main()
            .tween(prize, kPrizeSeconds)
            ->to("scaleX", kPrizeScale)
            .to("scaleY", kPrizeScale)
            .ease("easeOutElastic");
    }
    for (int i = 0; i < 3; ++i) {
        std::shared_ptr<MovieClip> c;
        try {
            DrawnClip clip = DrawnClip::make("CupMC");
            c = Assets::convertToMovieClip(clip, section, "cup", 1, clip.totalFrames());
        } catch (const std::exception& e) {
            Trace::line(std::string("MagicCupsMenu: no cup (") + e.what() + ")");
            // An empty clip stands in for a cup that could not be drawn. cupsArray keeps its three
            // entries, so the indexes still agree with the columns, the buttons and correctCup.
            c = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{}, kCupFps);
        }
        c->setName("cup" + std::to_string(i));
        c->setFps(kCupFps);
        // The clip is held still, set to run once; checkAnswer() starts it when this cup is
        // picked.
        c->setLoop(false);
        c->stop();
        c->setPivotX(c->width() / 2);
        // The juggler advances the clip's frames once it plays. removeAssets() takes the clip out
        // again.
        if (Stage* st = stage()) st->juggler().add(c);
        const auto col = static_cast<std::size_t>(i);
        c->setPosition(xPosArray[col], kCupStartY);
        cups->addChild(c);
        // The drops are staggered: the cups start after 1, 1.2 and 1.4 seconds and land 2 seconds
        // later, all on the low row. yPosArray plays no part until the first shuffle.
        Tweener::main()
            .tween(c, kCupDropSeconds)
            ->to("y", hc + kRowLow)
            .delay(kCupDropDelay + kCupDropStagger * i)
            .ease("linear");
        cupsArray.push_back(c);
    }
    // The callbacks hold a weak pointer, so a pending timer or listener does not keep the menu
    // alive, and the tornDown() test stops work on a screen already dismantled.
    std::weak_ptr<MagicCupsMenu> weak = weakSelfAs<MagicCupsMenu>();
    ut = timers.setTimeout(CupShuffle::kFirstTickMs, [weak] {
        if (auto m = weak.lock(); m && !m->tornDown()) m->doShuffle();
    });
    addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            if (auto m = weak.lock(); m && !m->tornDown()) m->sortCups();
        },
        weakSelf());
}

bool MagicCupsMenu::sortOnY(const DisplayObject& a, const DisplayObject& b) {
    if (a.y() != b.y()) return a.y() < b.y();
    // Two cups at the same spot compare false both ways, which keeps this the strict ordering a
    // sort needs.
    return a.x() > b.x();
}

// Runs on every frame because the tweens keep changing y while cups pass one another. The sort
// rearranges the container's children, so a child's position there says nothing about its cup
// number; use cupsArray for that.
void MagicCupsMenu::sortCups() {
    if (cups) cups->sortChildren(&MagicCupsMenu::sortOnY);
}

void MagicCupsMenu::moveCup(MovieClip& c, double x, double y, double seconds, std::string_view ease, double delay) {
    // The tween takes a shared pointer, so the reference is turned back into one through self().
    auto self = std::static_pointer_cast<MovieClip>(c.self());
    Tweener::main().tween(self, seconds)->to("x", x).to("y", y).delay(delay).ease(ease);
}

// One step of the shuffle chain. shufflesLeft is lowered before it is tested, so the tick that
// brings it to zero or below moves no cup: it clamps the counter and hands over to endShuffles().
// Otherwise the step moves the cups and schedules the next one.
void MagicCupsMenu::doShuffle() {
    ++shuffleTicks;
    shufflesLeft -= CupShuffle::kPerTick;
    // The prize is visible only until the first tick. It stays where it was while the cups move,
    // and checkAnswer() brings it to the right cup if that one is picked.
    if (prize) prize->setVisible(false);
    if (shufflesLeft <= 0) {
        shufflesLeft = 0;
        endShuffles();
        return;
    }
    // Columns and rows are shuffled separately, so a cup's row does not follow from its column.
    // The arrays change, not the cups' order: cup i goes to whatever entry i now holds.
    xPosArray = CupShuffle::shuffle(xPosArray);
    yPosArray = CupShuffle::shuffle(yPosArray);
    // The duration here and the gap below both come from the lowered shufflesLeft, so move and
    // pause change together from tick to tick.
    const double seconds = CupShuffle::moveSeconds(shufflesLeft);
    for (std::size_t i = 0; i < cupsArray.size(); ++i)
        moveCup(*cupsArray[i], xPosArray[i], yPosArray[i], seconds, "easeInOutSine");
    std::weak_ptr<MagicCupsMenu> weak = weakSelfAs<MagicCupsMenu>();
    ut = timers.setTimeout(CupShuffle::gapMs(shufflesLeft), [weak] {
        if (auto m = weak.lock(); m && !m->tornDown()) m->doShuffle();
    });
}

void MagicCupsMenu::endShuffles() {
    std::weak_ptr<MagicCupsMenu> weak = weakSelfAs<MagicCupsMenu>();
    // The hint waits two seconds, but the cups can be tapped at once; a pick made earlier cancels
    // it through qm.
    qm = timers.setTimeout(kHintMs, [weak] {
        if (auto m = weak.lock(); m && !m->tornDown()) m->showQM();
    });
    activateCupButtons();
}

void MagicCupsMenu::showQM() { say(std::string(kHint)); }

void MagicCupsMenu::say(const std::string& text) {
    // Kept so the last message can still be read through getField("lastMessage").
    lastMessage = text;
    doQuickMessage(text);
}

void MagicCupsMenu::activateCupButtons() {
    deactivateButtons();
    for (std::size_t i = 0; i < cupButtons.size(); ++i) {
        buttonCup = DuzarButton::create("buttonCup", "", clickHandlerFn(), DuzarButton::INVISIBLE);
        buttonCup->setName(std::to_string(i));
        // Placed from the arrays, which hold the targets of the last shuffle, rather than from the
        // cups' current positions. Button i therefore belongs to cup i wherever that cup ended up.
        buttonCup->setPosition(xPosArray[i] - kButtonLeft, yPosArray[i]);
        buttonCup->setWidth(kCupButtonSize);
        buttonCup->setHeight(kCupButtonSize);
        addChild(buttonCup);
        // cupButtons keeps all three for removal; buttonCup is left pointing at the last one made.
        cupButtons[i] = buttonCup;
    }
}

void MagicCupsMenu::activateButtons() {
    // Removes the cup buttons as well and does not bring them back: those are made only by
    // activateCupButtons(), once the shuffling is over.
    deactivateButtons();
    activateCharSheetButton();
}

void MagicCupsMenu::deactivateButtons() {
    for (auto& b : cupButtons) {
        // Empty slots are skipped, so this can run before the buttons exist or twice in a row.
        if (!b) continue;
        b->removeFromParent(true);
        b.reset();
    }
    buttonCup.reset();
}

void MagicCupsMenu::clickHandler(const Touch& touch) {
    if (tornDown() || leaving()) return;
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    // The single digit in the name is the cup index: "2" gives 2. Taps on anything with another
    // name are ignored.
    if (name == "0" || name == "1" || name == "2") checkAnswer(name[0] - '0');
}

void MagicCupsMenu::checkAnswer(int pick) {
    // picked_ lets one pick through per visit, so the prize cannot be awarded twice. The range
    // test protects the cupsArray lookup below, also when the array is empty.
    if (picked_ || pick < 0 || pick >= static_cast<int>(cupsArray.size())) return;
    picked_ = true;
    // Without this the hint could still appear after the answer and replace or follow the result
    // message.
    timers.cancel(qm);
    qm = 0;
    deactivateButtons();
    playerGuess = pick;
    cup = cupsArray[static_cast<std::size_t>(pick)];
    // The resting place is read before the lift begins, because the prize is set relative to it. A
    // cup at y 410 rises to 260 and the prize appears at 510.
    const double atX = cup->x(), atY = cup->y();
    Tweener::main().tween(cup, kLiftSeconds)->to("y", atY - kLiftBy).ease("easeOutSine");
    cup->setCurrentFrame(0);
    cup->play();
    auto sounds = context().sounds.lock();
    if (playerGuess == correctCup) {
        if (prize) {
            prize->setPosition(atX, atY + kPrizeUnderCup);
            prize->setVisible(true);
        }
        if (sounds) sounds->playSound("viola");
        const std::string name = itemObject.get("itemName").toString();
        const auto knight = GlobalVars::myCharacterObject;
        // The prize goes on a stack of its kind or into a free slot; with neither it is lost.
        prizeWon = knight && (knight->hasInvItem("battle", rItem) > 0 || knight->getFreeInventorySpace("battle") > 0);
        if (prizeWon) knight->addInvItem("battle", rItem, 1);
        // A prize the backpack cannot take is said so, not congratulated away.
        say(prizeWon ? "Congratulations, you won a " + name + "!"
                     : "You have no room in your backpack and must discard the " + name + ".");
    } else {
        say(std::string(kWrong));
        if (sounds) {
            sounds->playSound("harpsichord");
            sounds->playSound("fatKidYell");
        }
    }
    std::weak_ptr<MagicCupsMenu> weak = weakSelfAs<MagicCupsMenu>();
    // Five seconds leave time for the one-second lift and the message before the screen changes.
    timers.setTimeout(kExitMs, [weak] {
        if (auto m = weak.lock(); m && !m->tornDown()) m->exitGame();
    });
}

void MagicCupsMenu::exitGame() {
    if (exiting_) return;
    exiting_ = true;
    // Tests the pick, not prizeWon, so a right pick with a full backpack opens the character sheet
    // too. playerGuess starts at -1, which matches no cup.
    if (playerGuess == correctCup) {
        GlobalVars::lastCharacterSheetMenuVisited = "battleInv";
        doCharSheet(nullptr);
        navMenuTo("", std::string(MenuName::MAGIC_CUPS_MENU));
    } else {
        navMenuTo(std::string(MenuName::TAVERN_MENU), std::string(MenuName::MAGIC_CUPS_MENU));
    }
}

// Stops whatever could still touch the cups, first timers and the frame listener, then juggler and
// tweens, before dropping the references and deleting the texture pack. The loop needs cupsArray,
// so the array is cleared only afterwards.
void MagicCupsMenu::removeAssets() {
    timers.cancel(ut);
    timers.cancel(qm);
    removeEventListeners(Event::ENTER_FRAME);
    for (const auto& c : cupsArray) {
        if (Stage* st = c->stage()) st->juggler().remove(c.get());
        Tweener::main().removeTweens(c);
    }
    if (prize) Tweener::main().removeTweens(prize);
    cupsArray.clear();
    cup.reset();
    TexturePack::deleteTexturePack(kPool);
}

namespace {

// Built on first use and then shared by all instances. Plain members are registered by pointer;
// arrays and display objects go through functions that make a Value at each read.
const FieldTable<MagicCupsMenu>& cupsFields() {
    using M = MagicCupsMenu;
    static const FieldTable<M> t = FieldTable<M>("MagicCupsMenu")
                                       .field("correctCup", &M::correctCup)
                                       .field("rItem", &M::rItem)
                                       .field("shufflesLeft", &M::shufflesLeft)
                                       .field("playerGuess", &M::playerGuess)
                                       .field("lastMessage", &M::lastMessage)
                                       .field("shuffleTicks", &M::shuffleTicks)
                                       .field("prizeWon", &M::prizeWon)
                                       .accessor(
                                           "xPosArray", [](const M& m) { return numbers(m.xPosArray); }, nullptr)
                                       .accessor(
                                           "yPosArray", [](const M& m) { return numbers(m.yPosArray); }, nullptr)
                                       .accessor(
                                           "itemObject", [](const M& m) { return m.itemObject; }, nullptr)
                                       .accessor(
                                           "prize", [](const M& m) { return shown(m.prize); }, nullptr)
                                       .accessor(
                                           "cups", [](const M& m) { return shown(m.cups); }, nullptr)
                                       .accessor(
                                           "cupsArray",
                                           [](const M& m) {
                                               Value v = Value::array();
                                               for (const auto& c : m.cupsArray) v.push(shown(c));
                                               return v;
                                           },
                                           nullptr)
                                       .accessor(
                                           "cupOrder",
                                           [](const M& m) {
                                               // Lists the cups' names from back to front as
                                               // sortCups() last left them, for example cup2, cup0,
                                               // cup1, whereas cupsArray above keeps the numbering
                                               // order.
                                               Value v = Value::array();
                                               if (m.cups)
                                                   for (const auto& c : m.cups->children()) v.push(Value(c->name()));
                                               return v;
                                           },
                                           nullptr)
                                       .accessor(
                                           "buttonCup", [](const M& m) { return shown(m.buttonCup); }, nullptr);
    return t;
}

}  // namespace

std::vector<std::string> MagicCupsMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    for (const auto& n : cupsFields().fieldNames()) names.push_back(n);
    // The table keeps plain fields and accessors in separate lists, so both have to be added for
    // the names to be complete.
    for (const auto& a : cupsFields().accessors()) names.push_back(a.name);
    return names;
}

std::optional<Value> MagicCupsMenu::getField(std::string_view name) const {
    // The table is asked first, so a name it knows takes precedence over the same name in
    // BaseMenu.
    if (auto v = cupsFields().get(*this, name)) return v;
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(MagicCupsMenu)
