#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Value.h"

namespace gld {

// One outcome's reward: seven slots, applied by the quest dialogue in the order stat, gold, stars,
// follower, battle item. An empty stat key is "none" (slot 0 holds the number 0 in the record's
// array form). For the four base stats the amount is stored but not read: the dialogue raises the
// stat after a good outcome and lowers it after a bad one.
struct QuestReward {
    std::string stat;  // one of the seven stat ids, or empty for none
    int amount = 0;
    int gold = 0;
    int stars = 0;
    int item = 0;      // a battle item number; 201 is the level firework
    int quantity = 0;  // read only when item is set
    int follower = 0;

    static constexpr std::size_t kSlots = 7;

    bool empty() const { return stat.empty() && !gold && !stars && !item && !follower; }
    // How many of the five applied parts (stat, gold, stars, follower, item) are set.
    int partsSet() const;
    // The seven-slot array: [stat or 0, amount, gold, stars, item, quantity, follower].
    Value toValue() const;
    // Reads a seven-slot array; anything else (wrong length, a slot of the wrong kind, an
    // unknown stat key) is nothing.
    static std::optional<QuestReward> fromValue(const Value& v);
    bool operator==(const QuestReward&) const = default;
};

// A quest as the dialogue reads it: the heading, the situation, the two answers, the four
// outcome texts and the four rewards.
struct QuestRecord {
    std::string questionHeading, questionMain, answerA, answerB;
    std::string answerAMainGood, answerAMainBad, answerBMainGood, answerBMainBad;
    QuestReward rewardAGood, rewardABad, rewardBGood, rewardBBad;

    // The outcome text and reward of an answer (1 for A, 2 for B) and a roll; answer 2 for any
    // number but 1.
    const std::string& outcomeText(int answer, bool lucky) const;
    const QuestReward& reward(int answer, bool lucky) const;
    // The twelve members by name, the rewards as seven-slot arrays.
    Value toValue() const;
};

// The quests: quest 1 is the court's sentence after a theft, quests 2 to maxQuests the wandering
// quests a level-up offers. The rewards are fixed here; the texts come from
// assets/data/quests/quests.json, read once at start-up (setupTome). Every request builds a new
// record that belongs to the caller.
class tomeOfQuests {
public:
    tomeOfQuests() = delete;

    static constexpr int maxQuests = 51;
    static constexpr std::string_view kDataFile = "data/quests/quests.json";
    // The texts' member names, in record order.
    static constexpr std::array<std::string_view, 8> kTextNames{"questionHeading", "questionMain",    "answerA",
                                                                "answerB",         "answerAMainGood", "answerAMainBad",
                                                                "answerBMainGood", "answerBMainBad"};

    // Draws the random stat first (randomBetween(1, 4): strength, agility, wits, vitality), on
    // every call, then builds quest qNum; a number outside 1 to 51 is eight empty texts and four
    // empty rewards. The two bad outcomes of quest 1 name the drawn stat.
    static QuestRecord getQuestion(int qNum);

    // The stored rewards of a quest (the random stat left as "?"): 4 per quest, AG AB BG BB.
    static const std::array<QuestReward, 4>& storedRewards(int qNum);

    // Reads the texts file (a second call reads it again). A missing or damaged file, or a
    // damaged entry, is traced and leaves those quests' texts empty; rewards never change.
    static void setupTome();
    // Reads a texts document (the file's parsed content); what setupTome does with the file.
    static void loadTexts(const Value& document);
    // Whether the texts were read.
    static bool textsLoaded();

    // The random stat's marker in storedRewards.
    static constexpr std::string_view kRandomStat = "?";
};

// Registers tomeOfQuests.getQuestion and tomeOfQuests.maxQuests for scripted play.
void registerTomeOfQuestsScript();

}  // namespace gld
