/*
 * Builds the buttons for the player's turn, turns a tap into one action of his fighter and clears
 * itself before that action runs. Set-up gathers the fighter's state for ButtonSets, adds the
 * buttons it returns and starts a frame listener. A tap passes through clickHandler, which deals
 * with battle items itself and hands other keys to dispatch. The buttonsAvailable flag gates taps,
 * and the frame listener uses it to show the group or to count towards offering it. Buttons,
 * listeners and timers hold the group weakly, so a late callback does nothing once it is gone.
 */
#include "game/battle/BattleButtons.h"

#include <utility>

#include "game/battle/ArenaMenu.h"
#include "game/battle/ClickKeys.h"
#include "game/battle/DuelTurnLoop.h"
#include "game/battle/TapDispatch.h"
#include "game/battle/Zuvuze.h"
#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "game/widgets/MiniText.h"
#include "game/widgets/ProTipBox.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/values/NumberFormat.h"

namespace gld {

namespace {

// One button of the weapon row. The click key becomes the button's name, which is what dispatch
// later looks up.
struct WeaponButton {
    const char* icon;
    const char* clickKey;
    int x, y;
};

constexpr WeaponButton kWeaponRow[] = {{"buySword", "buttonSwitchSword", -180, -200},
                                       {"buyAxe", "buttonSwitchAxe", -90, -200},
                                       {"buyClub", "buttonSwitchClub", 0, -200},
                                       {"buyBow", "buttonSwitchBow", 90, -200}};

}  // namespace

std::shared_ptr<BattleButtons> BattleButtons::create() {
    auto b = std::make_shared<BattleButtons>();
    b->setName("battleButtons");
    return b;
}

BattleButtons::~BattleButtons() = default;

// Callbacks capture this instead of a shared pointer, since a group owning its own buttons and
// timers would otherwise keep itself alive.
std::weak_ptr<BattleButtons> BattleButtons::weakSelf() { return std::static_pointer_cast<BattleButtons>(self()); }

// Does nothing if the group is disposed or a party is missing. Taps stay refused until the end,
// where the fighter's ability to act decides between showing and hiding.
void BattleButtons::setupBattleButtons(std::shared_ptr<CharacterObject> record, std::shared_ptr<Zuvuze> fighter,
                                       const std::shared_ptr<ArenaMenu>& arena) {
    if (disposed_ || !record || !fighter || !arena) return;
    buttonsAvailable = false;
    record_ = std::move(record);
    fighter_ = fighter;
    arena_ = arena;
    // A distance of 0 counts as not known, and the value already held is kept.
    if (arena->duel && arena->duel->combatDistance != 0) combatDistance = static_cast<int>(arena->duel->combatDistance);
    const CharacterObject& r = *record_;

    ButtonSets::Inputs in;
    in.bow = r.equippedWeapon.value_or("") == "bow";
    in.combatDistance = combatDistance;
    in.meleeRange = arena->duel ? static_cast<int>(arena->duel->meleeRange) : 150;
    // Forward points left only when the dynamic menu is on and the fighter is mirrored; otherwise
    // the columns keep forward on the side ButtonSets gives for false.
    in.forwardIsLeft = GlobalVars::dynamicBattleMenuOn && fighter->scaleX() < 0;
    in.wearsAntlers = r.hasEquippedItem("battle", SpecialItems::STAG_ANTLERS) > 0;
    in.cannotJumpTurns = fighter->getEffectDuration("cannot_jump");
    in.cannotMoveTurns = fighter->getEffectDuration("cannot_move");
    in.chargeUpTurns = fighter->getEffectDuration("charge_up");
    in.luck = r.luck;
    in.currentArmour = r.currentArmour;
    in.maxArmour = r.maxArmour;
    in.currentStamina = r.currentStamina;
    in.maxStamina = r.maxStamina;
    const std::shared_ptr<CharacterObject> rec = record_;
    in.hasSkill = [rec](const std::string& s) { return rec->hasSkill(s); };
    std::weak_ptr<Zuvuze> wf = fighter;
    // The fighter is held weakly here, and a fighter that has gone gives a chance of 0.
    in.attackChance = [wf](int power) {
        auto f = wf.lock();
        return f ? f->getAttackChance(power, false) : 0;
    };
    const ButtonSets::Columns c = ButtonSets::columns(in.forwardIsLeft);
    forwardX1 = c.forwardX1;
    forwardX2 = c.forwardX2;
    forwardX3 = c.forwardX3;
    backwardX1 = c.backwardX1;
    backwardX2 = c.backwardX2;
    backwardX3 = c.backwardX3;

    const ButtonSets::Set set = ButtonSets::build(in);
    currentSet = set.name;
    for (const auto& b : set.buttons) addRound(b);
    // A failed set must not leave the duel waiting for a tap, so the fighter rests and ends the
    // turn instead. Buttons made before the failure have already been added.
    if (set.failed) {
        Trace::line("BattleButtons: the set could not be built whole; the knight rests");
        fighter->guarded("rest", [&] {
            fighter->rest(1);
            fighter->endTurn(100);
        });
    }
    createInventory();
    const auto& opp = fighter->villainCharacterObject;
    // This button does not come from the set: it depends on the skill and the opponent's health,
    // and is added beside whatever set was built.
    if (opp && ButtonSets::coupDeFartDue(r.hasSkill("direfart"), opp->currentHealth, opp->maxHealth))
        addRound({"destroy", "destroy", "Coup De Fart", 0, 100, false});
    // A hidden group is not final, because the frames started next count towards offering it
    // anyway.
    if (fighter->canAct) showButtons();
    else hideButtons();
    startFrames();
}

// Makes a round action button. Its name is the click key, so renaming the button would change what
// a tap does.
std::shared_ptr<DuzarButton> BattleButtons::addRound(const ButtonSets::Button& b) {
    auto button = DuzarButton::create(b.icon, b.caption, [w = weakSelf()](const Touch& t) {
        if (auto g = w.lock()) g->clickHandler(t);
    });
    button->setName(b.clickKey);
    button->setPosition(b.x, b.y);
    if (b.dimmed) button->setAlpha(0.5);
    addChild(button);
    buttons_.push_back(button);
    return button;
}

// Makes a button in the inventory style, for battle items and also for the weapon row, which
// passes a quantity of 0.
std::shared_ptr<DuzarButton> BattleButtons::addInventoryButton(const std::string& label, const std::string& iconSet,
                                                               const std::string& clickKey, int qty, double x,
                                                               double y) {
    auto button = DuzarButton::create(
        label, iconSet,
        [w = weakSelf()](const Touch& t) {
            if (auto g = w.lock()) g->clickHandler(t);
        },
        DuzarButton::INVENTORY, qty);
    button->setName(clickKey);
    button->setPosition(x, y);
    addChild(button);
    buttons_.push_back(button);
    return button;
}

// Lays out the carried items without gaps. Slots holding 7, 0 and 12 give button0 for slot 0 and
// button1 for slot 2: k sets the name and place, while itemPos keeps the real slot. Slots beyond
// the equipped space are ignored.
void BattleButtons::createInventory() {
    if (!record_) return;
    const Value& inv = record_->battleInventory;
    if (!inv.isArray()) return;
    const int equipped = record_->getMaxEquippedSpace("battle");
    int k = 0;
    for (std::size_t slot = 0; slot < inv.length() && static_cast<int>(slot) < equipped; ++slot) {
        const Value entry = inv.at(slot);
        const Value num = entry.get("itemNum");
        const int itemNum = num.isNumber() ? toInt32(num.toNumber()) : 0;
        if (itemNum == 0) continue;
        const Value q = entry.get("currentQty");
        // An entry without a numeric quantity counts as one item.
        const int qty = q.isNumber() ? toInt32(q.toNumber()) : 1;
        auto b = addInventoryButton(std::to_string(itemNum), "battleIcons", "button" + std::to_string(k), qty,
                                    ButtonSets::itemX(k, GlobalVars::stageWC), ButtonSets::kItemY);
        b->invType = "battle";
        b->itemNum = itemNum;
        b->itemPos = static_cast<int>(slot);
        // The test follows the increment, so names run from button0 to button50, the same range
        // destroyInventory walks.
        if (++k > kMaxItemButtons) break;
    }
}

// Removes the item buttons by name and leaves the round ones. Each is taken out of buttons_ before
// it is disposed, so the list keeps no dead entry.
void BattleButtons::destroyInventory() {
    for (int k = 0; k <= kMaxItemButtons; ++k) {
        auto child = getChildByName("button" + std::to_string(k));
        if (!child) continue;
        std::erase_if(buttons_, [&](const auto& b) { return b.get() == child.get(); });
        child->removeFromParent(true);
    }
}

void BattleButtons::showButtons() {
    setVisible(true);
    buttonsAvailable = true;
}

void BattleButtons::hideButtons() {
    setVisible(false);
    buttonsAvailable = false;
}

// Stops a running listener first, so that repeated calls do not make the counter run twice as
// fast.
void BattleButtons::startFrames() {
    stopFrames();
    std::weak_ptr<BattleButtons> weak = weakSelf();
    frameListener_ = addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            if (auto g = weak.lock()) g->enterFrame();
        },
        weak);
}

void BattleButtons::stopFrames() {
    if (frameListener_) removeEventListener(Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
}

// Runs once a frame. After the battle is over it hides the group and stops counting. While the
// group is held back it counts up: from 0, frame 501 passes the limit and sets the flag, and the
// frame after that makes the group visible.
void BattleButtons::enterFrame() {
    auto arena = arena_.lock();
    if (arena && arena->battleOver()) {
        setVisible(false);
        return;
    }
    if (buttonsAvailable) {
        setVisible(true);
        forceButtonCount = 0;
    }
    if (++forceButtonCount > kForceButtonFrames) {
        forceButtonCount = 0;
        buttonsAvailable = true;
    }
}

// Handles a tap on any button. The first steps come before the dimmed and availability checks, so
// even a tap that does nothing else resets the abandoned-fight counter and recentres the camera.
void BattleButtons::clickHandler(const Touch& touch) {
    if (disposed_) return;
    auto arena = arena_.lock();
    if (arena && arena->duel) arena->duel->fightAbandonedCounter = 0;
    if (record_ && record_->introInProgress && arena) arena->killProTip();
    if (arena) arena->cameraOffsetX = 0;
    if (DuzarButton::isDimmed(touch)) return;
    if (!buttonsAvailable) return;
    // The touch lands on a picture inside the button, so the button is its parent. The key is
    // copied as a string because the buttons are cleared before the action runs.
    const DisplayObject* target = touch.target();
    const auto* button = target ? dynamic_cast<const DuzarButton*>(target->parent()) : nullptr;
    const std::string key = button ? button->name() : (target ? target->name() : std::string());
    // invType is set on battle items alone; weapon row buttons look alike but go on to dispatch.
    if (button && button->invType) {
        auto fighter = fighter_.lock();
        if (!fighter) return;
        const Value item = tomeOfKnowledge::getBattleItemInfo(button->itemNum);
        // A worn item is not used up by a tap: a message appears, the buttons stay and the turn
        // goes on.
        if (item.get("wearable").toBool()) {
            MiniText::show(Value("Wearing\n" + item.get("itemName").toString()), GlobalVars::stageWC,
                           GlobalVars::stageHC, MiniText::BATTLE_MESSAGE_STYLE);
            return;
        }
        // The item's data has been read by now, as this call disposes the button it came from.
        deactivateButtons();
        fighter->guarded("item", [&] { fighter->useItem(item); });
        return;
    }
    dispatch(key);
}

// Carries out a click key. Opening the weapon row is not an action of the fighter: it clears the
// group and refills it after kWeaponRowMs. Other keys clear the group first, so a second tap
// cannot start another action.
void BattleButtons::dispatch(const std::string& key) {
    auto fighter = fighter_.lock();
    const ClickKeys::Tap t = ClickKeys::tap(key);
    if (t.call == ClickKeys::Call::OpenWeaponRow) {
        // Replaces a row still waiting, so that two timers cannot both add the four buttons.
        if (aTime) timers_.cancel(aTime);
        std::weak_ptr<BattleButtons> weak = weakSelf();
        aTime = timers_.setTimeout(kWeaponRowMs, [weak] {
            if (auto g = weak.lock()) g->activateSwitchWeaponButtons();
        });
        deactivateButtons();
        return;
    }
    deactivateButtons();
    if (!fighter) return;
    fighter->guarded("tap", [&] {
        // A key that TapDispatch does not perform still ends the turn, or the duel would wait with
        // no buttons on screen.
        if (!TapDispatch::perform(*fighter, t)) fighter->endTurn(100);
    });
}

// Refills the emptied group with the four weapons, whose taps come back through the same
// clickHandler. The frame listener has to be started again because deactivateButtons stopped it.
void BattleButtons::activateSwitchWeaponButtons() {
    aTime = 0;
    if (disposed_) return;
    // The duel ended while the row waited (the anvil): no row is offered into a decided duel.
    if (auto arena = arena_.lock(); arena && arena->battleOver()) return;
    currentSet = "weaponRow";
    for (const WeaponButton& w : kWeaponRow) addInventoryButton(w.icon, "roundIcons", w.clickKey, 0, w.x, w.y);
    startFrames();
    showButtons();
}

// Empties and hides the group but leaves it usable, as the weapon row relies on. Stopping the
// frames matters: otherwise the counter could offer an empty group. Timers are left running, so a
// pending weapon row survives this call.
void BattleButtons::deactivateButtons() {
    buttonsAvailable = false;
    destroyInventory();
    stopFrames();
    removeEventListeners();
    for (auto& b : buttons_) {
        // Tweens are dropped before the button is disposed, so none goes on moving a removed one.
        BTween::removeTargetFromCue(b);
        b->removeFromParent(true);
    }
    buttons_.clear();
    removeChildren(0, -1, true);
    setVisible(false);
}

void BattleButtons::removeAssets() {
    TexturePack::deleteTexturePack("battleButtons");
    record_.reset();
}

// Ends the group for good, and a second call returns at once. Unlike deactivateButtons it cancels
// the timers, so no weapon row can open afterwards, and disposed_ makes later taps and set-ups
// return early.
void BattleButtons::killMe() {
    if (disposed_) return;
    removeAssets();
    deactivateButtons();
    disposed_ = true;
    if (aTime) timers_.cancel(aTime);
    aTime = 0;
    timers_.cancelAll();
    arena_.reset();
    fighter_.reset();
    removeEventListeners();
    removeFromParent(true);
}

std::vector<std::string> BattleButtons::buttonNames() const {
    std::vector<std::string> n;
    // Disposed buttons are left out, so scripts see names they can still tap.
    for (const auto& b : buttons_)
        if (b && !b->isDisposed()) n.push_back(b->name());
    return n;
}

std::vector<std::string> BattleButtons::fieldNames() const {
    std::vector<std::string> n = Sprite::fieldNames();
    n.insert(n.end(), {"buttonsAvailable", "forceButtonCount", "combatDistance", "forwardX1", "forwardX2", "forwardX3",
                       "backwardX1", "backwardX2", "backwardX3", "buttonXSpacing", "buttonYSpacing", "yPos",
                       "invButtonsY", "currentSet", "buttonNames"});
    return n;
}

// Exposes the state to scripts; buttonNames is built afresh on each read, so changing the array
// does not touch the group.
std::optional<Value> BattleButtons::getField(std::string_view n) const {
    if (n == "buttonsAvailable") return Value(buttonsAvailable);
    if (n == "forceButtonCount") return Value(forceButtonCount);
    if (n == "combatDistance") return Value(combatDistance);
    if (n == "forwardX1") return Value(forwardX1);
    if (n == "forwardX2") return Value(forwardX2);
    if (n == "forwardX3") return Value(forwardX3);
    if (n == "backwardX1") return Value(backwardX1);
    if (n == "backwardX2") return Value(backwardX2);
    if (n == "backwardX3") return Value(backwardX3);
    if (n == "buttonXSpacing") return Value(buttonXSpacing);
    if (n == "buttonYSpacing") return Value(buttonYSpacing);
    if (n == "yPos") return Value(yPos);
    if (n == "invButtonsY") return Value(invButtonsY);
    if (n == "currentSet") return Value(currentSet);
    if (n == "buttonNames") {
        Value a = Value::array();
        for (const auto& s : buttonNames()) a.push(Value(s));
        return a;
    }
    return Sprite::getField(n);
}

// Of the group's own fields just these two can be written; the other names go to Sprite. Setting
// buttonsAvailable does not change visibility itself: a running frame listener shows the group on
// its next frame.
bool BattleButtons::setField(std::string_view n, const Value& v) {
    if (n == "buttonsAvailable") return (buttonsAvailable = v.toBool(), true);
    if (n == "forceButtonCount") return (forceButtonCount = toInt32(v.toNumber()), true);
    return Sprite::setField(n, v);
}

}  // namespace gld
