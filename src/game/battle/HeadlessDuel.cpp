/*
 * Plays a whole duel without a screen, on a private loop, tween set and random stream, and records
 * it as a log with a running hash. Starting copies both records, builds the fighters and the turn
 * loop, and hooks the frame and tween phases; stepping then advances the loop until a result
 * arrives or the frames run out. The game's shared registry and random stream are borrowed through
 * a Scope during setup, stepping and within, then put back. Player turns are answered from queued
 * keys or by the AI, one frame after they are asked for.
 */
#include "game/battle/HeadlessDuel.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/battle/ClickKeys.h"
#include "game/battle/DuelTurnLoop.h"
#include "game/battle/HeadlessDuelView.h"
#include "game/battle/TapDispatch.h"
#include "game/battle/Zuvuze.h"
#include "game/characters/CharacterEvents.h"
#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/core/snippets.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/btween/BTweenQueue.h"
#include "platform/base/Trace.h"
#include "platform/values/NumberFormat.h"

namespace gld {

namespace {

// Where the duel screen stands the two knights, and the bottom of the arena's ground picture.
constexpr double kHeroX = 700, kVillainX = 900, kGroundY = 600;
constexpr double kArenaBottomY = 560;

// Sixteen zero-padded digits plus the terminator fill the buffer exactly, so 255 gives fourteen
// zeros and then ff, and hashes compare as equal-length text.
std::string hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

// While a duel runs: the rules' stream is the duel's, the registry's two records are its copies,
// the records tell no screen, and (when asked) every draw is logged. All put back on leaving.
// Draws a script queued on the game's stream before an unfinished duel's moment are the duel's:
// they move to its stream, and those still unused when it ends are dropped with it.
class HeadlessDuel::Scope {
public:
    // The registry's records and the event target are saved in the initialiser list, before the
    // body replaces them. Scopes on one duel must not nest: a second swap would bring the game's
    // stream back into use inside the duel.
    explicit Scope(HeadlessDuel& d)
        : d_(d),
          hero_(GlobalVars::myCharacterObject),
          villain_(GlobalVars::villainCharacterObject),
          events_(CharacterObject::events()) {
        // This must precede the swap, while Random::rules() is still the game's stream. A finished
        // duel takes nothing, so queued draws stay with the game.
        if (!d_.finished_) Random::rules().handQueuedDrawsTo(d_.random_);
        // Until the destructor swaps back, d_.random_ holds the game's stream and Random::rules()
        // the duel's.
        std::swap(Random::rules(), d_.random_);
        // A duel that was refused at the start has no records, and the registry then keeps its
        // own.
        if (d_.hero_) GlobalVars::myCharacterObject = d_.hero_;
        if (d_.villain_) GlobalVars::villainCharacterObject = d_.villain_;
        CharacterObject::setEvents({});
        if (d_.policy_.logDraws) {
            HeadlessDuel* duel = &d_;
            watch_ = snippets::watchDraws([duel](int lo, int hi, int v) {
                duel->addLog("draw " + std::to_string(lo) + ".." + std::to_string(hi) + " = " + std::to_string(v));
            });
        }
    }
    ~Scope() {
        if (d_.policy_.logDraws) snippets::watchDraws(std::move(watch_));
        CharacterObject::setEvents(events_);
        GlobalVars::myCharacterObject = hero_;
        GlobalVars::villainCharacterObject = villain_;
        std::swap(Random::rules(), d_.random_);
        // Cleared after the swap back, when random_ is the duel's stream again; done earlier, it
        // would drop the game's queued draws.
        if (d_.finished_) d_.random_.clearQueuedDraws();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    HeadlessDuel& d_;
    std::shared_ptr<CharacterObject> hero_, villain_;
    std::weak_ptr<CharacterEvents> events_;
    snippets::DrawWatch watch_;
};

// Returned by reference so that a caller can replace or clear the shared duel; it is empty until
// one is assigned.
std::shared_ptr<HeadlessDuel>& HeadlessDuel::current() {
    static std::shared_ptr<HeadlessDuel> d;
    return d;
}

// The view gets its own stream, derived from the same seed, so draws made for it do not shift the
// rules' draws, yet one seed still reproduces both.
HeadlessDuel::HeadlessDuel(Key, std::uint64_t seed, Policy policy)
    : ticks_(BTweenQueue::create()),
      random_(seed),
      viewRandom_(seed * 0x9E3779B97F4A7C15ULL + 0x6475656cULL),
      policy_(std::move(policy)) {
    view_ = std::make_unique<HeadlessDuelView>(*this, loop_);
}

HeadlessDuel::~HeadlessDuel() {
    // Everything that holds timers on the duel's own loop goes before the loop.
    if (heroCharacter) heroCharacter->killMe();
    if (villainCharacter) villainCharacter->killMe();
    tweener_.removeAll();
    // The turn loop was built over the view and the loop, so it is released before the view.
    duel_.reset();
    view_.reset();
    heroCharacter.reset();
    villainCharacter.reset();
}

std::shared_ptr<HeadlessDuel> HeadlessDuel::start(const std::shared_ptr<CharacterObject>& hero,
                                                  const std::shared_ptr<CharacterObject>& villain, std::uint64_t seed,
                                                  Policy policy) {
    // A refused duel is returned already finished rather than as null, so step and finish do
    // nothing on it and run can still build a report.
    auto d = std::make_shared<HeadlessDuel>(Key{}, seed, std::move(policy));
    if (!hero || !villain) {
        Trace::line("HeadlessDuel: a duel needs both records; it does not start");
        d->finished_ = true;
        return d;
    }
    // Compares the pointers, not the contents: two separate records with equal values may fight.
    if (hero == villain) {
        Trace::line("HeadlessDuel: one record cannot fight itself; the duel does not start");
        d->finished_ = true;
        return d;
    }
    d->setUp(hero, villain);
    return d;
}

HeadlessDuel::Report HeadlessDuel::run(const std::shared_ptr<CharacterObject>& hero,
                                       const std::shared_ptr<CharacterObject>& villain, std::uint64_t seed,
                                       Policy policy, std::int64_t frameLimit) {
    auto d = start(hero, villain, seed, std::move(policy));
    d->finish(frameLimit);
    return d->report();
}

void HeadlessDuel::setUp(const std::shared_ptr<CharacterObject>& hero,
                         const std::shared_ptr<CharacterObject>& villain) {
    // The copies must exist before the Scope below, which places them in the registry for the
    // setup. The duel's outcome is read from these copies through the report.
    hero_ = CharacterObject::duplicate(*hero);
    villain_ = CharacterObject::duplicate(*villain);
    Scope scope(*this);
    report_.started = true;
    hero_->busy = true;
    villain_->busy = true;

    // Both fighters share the duel's loop, tick queue and tweens, so their timing follows the
    // frames stepped here and not real time.
    const DuelClock clock{&loop_, ticks_, &tweener_};
    heroCharacter = Zuvuze::create(hero_, clock);
    villainCharacter = Zuvuze::create(villain_, clock);
    duel_ = DuelTurnLoop::create(loop_, *view_, hero_, villain_, heroCharacter, villainCharacter);
    if (!duel_) {
        finished_ = true;
        return;
    }
    duel_->arenaBottomY = kArenaBottomY;
    // The duel owns the fighters and the fighters own these callbacks; a strong pointer here would
    // form a cycle and keep the duel alive.
    std::weak_ptr<HeadlessDuel> weak = weak_from_this();
    for (auto* f : {&heroCharacter, &villainCharacter}) {
        (*f)->log = [weak](const std::string& line) {
            if (auto d = weak.lock()) {
                d->ruleLog_.push_back(line);
                d->addLog(line);
            }
        };
    }
    heroCharacter->setPosition(kHeroX, kGroundY);
    villainCharacter->setPosition(kVillainX, kGroundY);

    loop_.setEnterFramePhase([this] { frame(); });
    loop_.setTweenPhase([this](double dt) { tweener_.advanceTime(dt); });

    addLog("duel " + hero_->characterName + " level " + std::to_string(hero_->characterLevel) + " against " +
           villain_->characterName + " level " + std::to_string(villain_->characterLevel));
    heroCharacter->allIsReady();
    villainCharacter->allIsReady();
    heroCharacter->setVillain(villainCharacter, villain_, duel_);
    villainCharacter->setVillain(heroCharacter, hero_, duel_);
}

void HeadlessDuel::step(std::int64_t frames) {
    if (finished_ || frames <= 0) return;
    Scope scope(*this);
    // The target is relative: step(60) at frame 100 runs to frame 160, or stops sooner when a
    // result sets finished_. One Scope covers the whole batch.
    const std::int64_t until = loop_.displayFrames() + frames;
    while (!finished_ && loop_.displayFrames() < until) loop_.step();
}

// Lets outside code act with the duel's records and random stream in place. It must not be called
// from inside a running step, which already holds a Scope.
void HeadlessDuel::within(const std::function<void()>& fn) {
    Scope scope(*this);
    fn();
}

// The limit is a total and not an addition: at frame 400 a limit of 1000 runs 600 more. A duel
// still open then is closed without a winner being set.
void HeadlessDuel::finish(std::int64_t frameLimit) {
    if (!finished_ && loop_.displayFrames() < frameLimit) step(frameLimit - loop_.displayFrames());
    if (!finished_) {
        addLog("unfinished after " + std::to_string(loop_.displayFrames()) + " frames");
        finished_ = true;
        // The Scope inside step ended while finished_ was still false and so left the queued draws
        // alone; they are dropped here instead.
        random_.clearQueuedDraws();
    }
}

// Turns, frames, time, records and hash are refreshed on each call, while winner and how stay as
// ended wrote them. The reference is to the duel's own report, so a caller wanting a snapshot
// copies it, as run does.
const HeadlessDuel::Report& HeadlessDuel::report() {
    report_.turns = duel_ ? duel_->totalTurns : 0;
    report_.frames = loop_.displayFrames();
    report_.ms = loop_.nowMs();
    report_.hero = hero_;
    report_.villain = villain_;
    report_.hash = hex(hash_);
    return report_;
}

void HeadlessDuel::addLog(const std::string& line) {
    std::string entry = "[" + std::to_string(loop_.displayFrames()) + "] " + line;
    // Each byte is mixed in by xor and then multiplication, so order counts as well as content.
    // The frame number is part of the entry, so the same event one frame later gives a different
    // hash.
    for (unsigned char c : entry) {
        hash_ ^= c;
        hash_ *= 1099511628211ULL;
    }
    // The line end is hashed though not stored, so the boundary between entries counts too.
    hash_ ^= '\n';
    hash_ *= 1099511628211ULL;
    report_.log.push_back(std::move(entry));
}

void HeadlessDuel::ended(bool victory, bool anvil) {
    // The first result stands; later calls change neither the report nor the log.
    if (finished_) return;
    finished_ = true;
    report_.winner = victory ? "player" : "opponent";
    const auto& loser = victory ? villainCharacter : heroCharacter;
    // The causes are tested in order of precedence: a loser who is in the water when the anvil
    // decides the duel is reported as "anvil". A plain death is what remains.
    if (anvil) report_.how = "anvil";
    else if (loser && loser->fellInWater()) report_.how = "water";
    else if (loser && loser->fartKilled) report_.how = "fart";
    else report_.how = "death";
    addLog("result " + report_.winner + " by " + report_.how);
}

void HeadlessDuel::frame() {
    if (finished_ || !duel_) return;
    // The tick queue advances twice per frame, before the fighters move, so tick delays must be
    // reckoned at that rate.
    ticks_->processCue();
    ticks_->processCue();
    heroCharacter->doMainEnterFrame();
    villainCharacter->doMainEnterFrame();
    // Measured after both fighters have moved, so the checks below work with this frame's
    // distance.
    duel_->measure(heroCharacter->x(), villainCharacter->x());
    if (!duel_->battleOver) {
        // Comparing the state before and after the check credits the watchdog with an anvil it
        // dropped itself, not one that was already falling.
        const bool before = duel_->anvilDropped();
        duel_->doFrozenCheck();
        if (!before && duel_->anvilDropped()) {
            watchdogAnvil_ = true;
            addLog("stall watchdog: anvil");
        }
    }
    // Counts frames, not incidents: a mismatch lasting ten frames adds ten. The duel goes on
    // regardless.
    if (duel_->tossDone() && !turnMarksConsistent()) ++turnMarkBreaks_;
    if (choicePending_ && loop_.displayFrames() >= choiceFrame_) playerChoice();
}

void HeadlessDuel::playerMayAct() {
    choicePending_ = true;
    // A request made while the frame count is 100 is answered once it reads 101, so the choice
    // never runs inside the call that asked for it.
    choiceFrame_ = loop_.displayFrames() + 1;
}

void HeadlessDuel::playerChoice() {
    // Cleared before anything is tapped, because opening the weapon row asks for another choice
    // through playerMayAct; clearing it afterwards would lose that request.
    choicePending_ = false;
    // The turn may have passed or the duel ended since the request, in which case it is dropped
    // and no key is used up.
    if (duel_->battleOver || !heroCharacter->myTurn() || !heroCharacter->canAct) return;
    view_->choiceTaken();
    // With two keys queued, the first two choices tap them and the third goes to the AI. Nothing
    // in this class switches aiDriven off again.
    if (policy_.ai || nextKey_ >= policy_.clickKeys.size()) {
        addLog("player ai");
        heroCharacter->aiDriven = true;
        heroCharacter->guarded("ai", [this] { heroCharacter->checkAI(); });
        return;
    }
    tapKey(policy_.clickKeys[nextKey_++]);
}

void HeadlessDuel::tapKey(const std::string& key) {
    const ClickKeys::Tap t = ClickKeys::tap(key);
    addLog("tap " + key);
    Zuvuze& z = *heroCharacter;
    heroCharacter->guarded("tap", [&] {
        using C = ClickKeys::Call;
        if (t.call == C::EndTurn) Trace::line("HeadlessDuel: no button \"" + key + "\"; the turn ends");
        // A true result means the tap has been carried out; the switch handles the calls that need
        // the duel's own help.
        if (TapDispatch::perform(z, t)) return;
        switch (t.call) {
            case C::OpenWeaponRow:
                // The row opens; the next key is the switch itself.
                playerMayAct();
                break;
            case C::UseItemButton: {
                const std::vector<int> items = hero_->getAllEquippedItems("battle");
                // The slot indexes the equipped battle items, so with two items 0 and 1 are valid.
                // An unusable slot still ends the turn, since no choice is pending any more and
                // the player would otherwise stand idle.
                if (t.item < 0 || static_cast<std::size_t>(t.item) >= items.size()) {
                    Trace::line("HeadlessDuel: no item in slot " + std::to_string(t.item) + "; the turn ends");
                    z.endTurn(100);
                    break;
                }
                const Value item = tomeOfKnowledge::getBattleItemInfo(items[static_cast<std::size_t>(t.item)]);
                if (item.get("wearable").toBool()) {
                    Trace::line("HeadlessDuel: a worn item is not used from its button; the turn ends");
                    z.endTurn(100);
                    break;
                }
                z.useItem(item);
                break;
            }
            default: break;
        }
    });
}

// Scripted rolls are used in order and forced onto a die face, so 0 becomes 1 and 9 becomes 6. A
// roll equal to the minimum passes: 4 of 4 succeeds, 3 of 4 fails.
void HeadlessDuel::answerLuckTest(int minimumRoll) {
    int roll = 0;
    if (nextRoll_ < policy_.luckRolls.size()) {
        roll = policy_.luckRolls[nextRoll_++];
        if (roll < 1 || roll > 6) {
            Trace::line("HeadlessDuel: a luck roll of " + std::to_string(roll) + " is no die face; clamped");
            roll = std::clamp(roll, 1, 6);
        }
    } else {
        // Taken from the view's stream, so running out of scripted rolls does not move the rules'
        // draws.
        roll = static_cast<int>(viewRandom_.between(1, 6));
    }
    addLog("luck roll " + std::to_string(roll) + " of " + std::to_string(minimumRoll));
    view_->luckTestDone();
    heroCharacter->guarded("luck", [&] { duel_->showLuckResult(roll, roll >= minimumRoll); });
}

// Goes through report() first, so the values are current at the time of the call.
Value HeadlessDuel::reportValue() {
    const Report& r = report();
    Value v = Value::object();
    v.set("winner", Value(r.winner));
    v.set("how", Value(r.how));
    v.set("turns", Value(r.turns));
    v.set("frames", Value(static_cast<std::int64_t>(r.frames)));
    v.set("ms", Value(r.ms));
    v.set("hero", r.hero ? Value(std::static_pointer_cast<ValueObject>(r.hero)) : Value::null());
    v.set("villain", r.villain ? Value(std::static_pointer_cast<ValueObject>(r.villain)) : Value::null());
    Value log = Value::array();
    for (const auto& line : r.log) log.push(Value(line));
    v.set("log", log);
    v.set("hash", Value(r.hash));
    return v;
}

std::vector<std::string> HeadlessDuel::fieldNames() const {
    return {"heroCharacter", "villainCharacter", "finished",   "frames",     "ms",         "winner", "how", "turns",
            "hash",          "combatDistance",   "meleeRange", "battleOver", "totalTurns", "ruleLog"};
}

// Reads the live members, since report() is not const. Before a result, winner and how keep their
// initial values; a duel without a turn loop answers 0 or false for that loop's fields, and an
// unknown name gives no value.
std::optional<Value> HeadlessDuel::getField(std::string_view n) const {
    auto ref = [](const auto& p) { return p ? Value(std::static_pointer_cast<ValueObject>(p)) : Value::null(); };
    if (n == "heroCharacter") return ref(heroCharacter);
    if (n == "villainCharacter") return ref(villainCharacter);
    if (n == "finished") return Value(finished_);
    if (n == "frames") return Value(static_cast<std::int64_t>(loop_.displayFrames()));
    if (n == "ms") return Value(loop_.nowMs());
    if (n == "winner") return Value(report_.winner);
    if (n == "how") return Value(report_.how);
    if (n == "turns" || n == "totalTurns") return Value(duel_ ? duel_->totalTurns : 0);
    if (n == "hash") return Value(hex(hash_));
    if (n == "combatDistance") return Value(duel_ ? duel_->combatDistance : 0.0);
    if (n == "meleeRange") return Value(duel_ ? duel_->meleeRange : 0.0);
    if (n == "battleOver") return Value(duel_ && duel_->battleOver);
    if (n == "ruleLog") {
        Value a = Value::array();
        for (const auto& l : ruleLog_) a.push(Value(l));
        return a;
    }
    return std::nullopt;
}

bool HeadlessDuel::turnMarksConsistent() const {
    // Exactly one fighter must hold the turn: both or neither is inconsistent. With a fighter
    // absent there is nothing to compare, which counts as consistent.
    return !heroCharacter || !villainCharacter || heroCharacter->myTurn() != villainCharacter->myTurn();
}

}  // namespace gld
