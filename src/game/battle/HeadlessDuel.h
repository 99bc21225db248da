#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Random.h"
#include "platform/loop/Loop.h"
#include "platform/tween/Tweener.h"
#include "platform/values/Value.h"

namespace gld {

class BTweenQueue;
class CharacterObject;
class DuelTurnLoop;
class HeadlessDuelView;
class Zuvuze;

// A whole duel fought off stage, far faster than real time: two records, a seed and a policy for
// the player. It fights exact copies of the records on a clock of its own (its own loop, tick
// tween queue and time tweens), with the rules' stream reseeded for it and put back after, and the
// registry's two records pointed at the copies only while it runs, so a duel moves none of the
// game's time, draws, knight, screens or sounds. Same records, seed and policy: the same log.
// Draws queued on the game's stream (Random::queueDraw) before the duel or between its steps are
// the duel's: its rules take them in order, and any left when it ends are dropped.
//
// The player's policy: "ai" (the opponent's decision tree for the player, his opponent read as
// "the player"), or a list of click keys ("normalAttackMelee", "buttonJumpBack", "button0" for the
// first item) tapped one a turn, one frame after the buttons would show, the AI taking over once
// they are used up; `luckRolls` answer the edge's luck tests in turn (clamped to 1..6, traced).
class HeadlessDuel : public ValueObject, public std::enable_shared_from_this<HeadlessDuel> {
    struct Key {
        explicit Key() = default;
    };

public:
    struct Policy {
        bool ai = true;
        std::vector<std::string> clickKeys;
        std::vector<int> luckRolls;
        bool logDraws = false;
    };

    struct Report {
        std::string winner = "none";  // "player", "opponent" or "none"
        std::string how = "none";     // "death", "water", "anvil", "fart" or "none"
        int turns = 0;                // the player's turns
        std::int64_t frames = 0;
        double ms = 0;                                   // virtual milliseconds of the duel's own clock
        std::shared_ptr<CharacterObject> hero, villain;  // the final copies
        std::vector<std::string> log;
        std::string hash;  // of the log, 16 hex digits
        bool started = false;
    };

    // 60 display frames a second; a duel of an hour of its own time is called unfinished.
    static constexpr std::int64_t DEFAULT_FRAME_LIMIT = 60 * 60 * 60;

    // A duel set up and opened (refused, traced, with winner "none", without both records or with
    // one record for both sides).
    static std::shared_ptr<HeadlessDuel> start(const std::shared_ptr<CharacterObject>& hero,
                                               const std::shared_ptr<CharacterObject>& villain, std::uint64_t seed,
                                               Policy policy);
    // A whole duel, to its result or the frame limit.
    static Report run(const std::shared_ptr<CharacterObject>& hero, const std::shared_ptr<CharacterObject>& villain,
                      std::uint64_t seed, Policy policy, std::int64_t frameLimit = DEFAULT_FRAME_LIMIT);

    HeadlessDuel(Key, std::uint64_t seed, Policy policy);
    ~HeadlessDuel() override;
    HeadlessDuel(const HeadlessDuel&) = delete;
    HeadlessDuel& operator=(const HeadlessDuel&) = delete;

    // Plays up to `frames` display frames of the duel (stopping at its result).
    void step(std::int64_t frames);
    // Plays on to the result or until `frameLimit` frames have passed in all.
    void finish(std::int64_t frameLimit = DEFAULT_FRAME_LIMIT);
    bool finished() const { return finished_; }
    const Report& report();

    // The fighters (null when refused) and the duel's turn loop.
    std::shared_ptr<Zuvuze> heroCharacter, villainCharacter;
    std::shared_ptr<DuelTurnLoop> duel() const { return duel_; }
    Loop& loop() { return loop_; }

    // Runs `fn` as the duel's own moment: its rules stream, its records in the registry (scripts
    // calling a fighter's operations between steps).
    void within(const std::function<void()>& fn);

    // ---- Called by its view and fighters ----
    void addLog(const std::string& line);
    void ended(bool victory, bool anvil);
    void playerMayAct();
    void answerLuckTest(int minimumRoll);

    // Exactly one of the two fighters has its turn mark (from the opening on).
    bool turnMarksConsistent() const;
    // Display frames after the opening on which both or neither fighter had the turn.
    std::int64_t turnMarkBreaks() const { return turnMarkBreaks_; }
    // The stall watchdog dropped the anvil (the player's turn froze), as opposed to the rare draw.
    bool watchdogAnvil() const { return watchdogAnvil_; }

    // The report as a plain record for scripts.
    Value reportValue();

    // ---- Scripted play ----
    std::string className() const override { return "HeadlessDuel"; }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view, const Value&) override { return false; }

    // The duel `HeadlessDuel.start` made last (the scripts' `headlessDuel`).
    static std::shared_ptr<HeadlessDuel>& current();

private:
    friend class HeadlessDuelView;
    // The game's rules stream and the registry's records while the duel runs.
    class Scope;

    void setUp(const std::shared_ptr<CharacterObject>& hero, const std::shared_ptr<CharacterObject>& villain);
    void frame();
    void playerChoice();
    void tapKey(const std::string& key);

    Loop loop_;
    std::shared_ptr<BTweenQueue> ticks_;
    Tweener tweener_;
    Random random_;
    Random viewRandom_;
    Policy policy_;
    std::unique_ptr<HeadlessDuelView> view_;
    std::shared_ptr<DuelTurnLoop> duel_;
    std::shared_ptr<CharacterObject> hero_, villain_;
    Report report_;
    bool finished_ = false;
    bool choicePending_ = false;
    bool watchdogAnvil_ = false;
    std::int64_t turnMarkBreaks_ = 0;
    std::int64_t choiceFrame_ = 0;
    std::size_t nextKey_ = 0;
    std::size_t nextRoll_ = 0;
    // The fighters' own lines, without frames: what a duel on screen logs for the same rules.
    std::vector<std::string> ruleLog_;
    std::uint64_t hash_ = 1469598103934665603ULL;
};

}  // namespace gld
