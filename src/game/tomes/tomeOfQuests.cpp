/*
 * Keeps the quests' rewards in a compiled-in table and their texts in a store filled from a JSON
 * file, and joins the two into a fresh record for each request. setupTome hands the parsed file,
 * or an empty value, to loadTexts, which refills the store; getQuestion starts that itself when
 * nothing has been loaded yet. Quest numbers count from 1 while table and store count from 0, so
 * qNum - 1 links them. Rewards stand in the order A good, A bad, B good, B bad, and the
 * conversions to and from Value rely on fixed slot and name orders.
 */
#include "game/tomes/tomeOfQuests.h"

#include <algorithm>

#include "game/core/snippets.h"
#include "game/tomes/Effects.h"
#include "game/tomes/TomeDataFile.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// 4 MiB, that is 4,194,304 bytes, handed to TomeDataFile::read by setupTome.
constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

// Slots: stat, amount, gold, stars, battle item, quantity, follower. A base stat's amount only
// records the sign the outcome gives it (+1 good, -1 bad); the dialogue sets the real change.
// "?" is the random stat of the request.
using Q = std::array<QuestReward, 4>;
// An outcome that changes nothing; it fills its place in a row so that the later outcomes keep
// their index.
const QuestReward none{};
QuestReward st(std::string_view stat, int amount) { return {std::string(stat), amount, 0, 0, 0, 0, 0}; }
QuestReward luck(int a) { return st(Effects::LUCK, a); }
QuestReward gold(int g) { return {"", 0, g, 0, 0, 0, 0}; }
QuestReward stars(int s) { return {"", 0, 0, s, 0, 0, 0}; }
QuestReward item(int n, int q) { return {"", 0, 0, 0, n, q, 0}; }
QuestReward follower(int f) { return {"", 0, 0, 0, 0, 0, f}; }
// Lays the parts set in b over a. A zero or empty slot in b means "not given", so this can add or
// replace a part but cannot clear one. Amount travels with its stat and quantity with its item,
// since neither means anything alone.
QuestReward with(QuestReward a, const QuestReward& b) {
    if (!b.stat.empty()) a.stat = b.stat, a.amount = b.amount;
    if (b.gold) a.gold = b.gold;
    if (b.stars) a.stars = b.stars;
    if (b.item) a.item = b.item, a.quantity = b.quantity;
    if (b.follower) a.follower = b.follower;
    return a;
}
// Joins parts and does no arithmetic: where both sides set the same part the right one wins, so
// gold(-100) + gold(50) would be 50 gold. There is one stat slot, so a sum of two stats keeps just
// the second. luck(5) + gold(-250) + item(201, 4) gives LUCK 5, gold -250 and four of item 201.
QuestReward operator+(const QuestReward& a, const QuestReward& b) { return with(a, b); }

const QuestReward upS = st(Effects::STRENGTH, 1), downS = st(Effects::STRENGTH, -1);
const QuestReward upA = st(Effects::AGILITY, 1), downA = st(Effects::AGILITY, -1);
const QuestReward upW = st(Effects::WITS, 1), downW = st(Effects::WITS, -1);
const QuestReward upV = st(Effects::VITALITY, 1), downV = st(Effects::VITALITY, -1);
// Carries the marker instead of a real stat; getQuestion swaps in the drawn one. Code that reads
// storedRewards directly still meets the marker.
const QuestReward downR = st(tomeOfQuests::kRandomStat, -1);
QuestReward crit(int a) { return st(Effects::CRIT_CHANCE, a); }
QuestReward fwa(int a) { return st(Effects::FIREWORK_AVOIDANCE, a); }

// Built on the first call from the constants above, so that call must not come from another file's
// static initialiser, which may run before they exist. The row's position sets the quest number;
// the numbered comments are only labels. A row beyond maxQuests does not compile, but a missing
// one would leave the last quest with four empty rewards.
const std::array<Q, tomeOfQuests::maxQuests>& table() {
    static const std::array<Q, tomeOfQuests::maxQuests> t{{
        /* 1 */ {luck(-25), downR, gold(-400), downR + gold(-400)},
        /* 2 */ {item(6, 5), downW + gold(-150), luck(-25), downV},
        /* 3 */ {upW, downW + gold(-150), item(4, 5), luck(-20)},
        /* 4 */
        {luck(5) + gold(-250) + item(201, 4), downS + gold(-100), item(305, 1), st(Effects::WITS, 3) + gold(-250)},
        /* 5 */
        {gold(-105) + follower(7), luck(-5) + gold(-90), st(Effects::STRENGTH, -3) + item(201, 5),
         luck(-20) + gold(-85)},
        /* 6 */ {follower(8), luck(-10) + gold(-125), upW, downA},
        /* 7 */ {upA + gold(200), downS, upW, downV + gold(-75)},
        /* 8 */ {gold(-20) + item(3, 3), luck(-8) + gold(-80), upW, downA + gold(-120)},
        /* 9 */ {gold(205) + item(106, 3), downV, gold(50) + item(10, 4), luck(-10)},
        /* 10 */ {gold(-50) + item(303, 1), downW + gold(-50), upW, downV},
        /* 11 */ {stars(10), downS, none, downV},
        /* 12 */ {gold(-75) + item(302, 1), luck(-5) + gold(-75), luck(2) + item(201, 5), downA},
        /* 13 */ {upS, downS, stars(20), downA},
        /* 14 */ {gold(-150) + follower(9), downW + gold(-150), upS + gold(-20), downW + gold(-20)},
        /* 15 */ {upW + gold(-50), downW + gold(-50), item(105, 5), downA},
        /* 16 */ {gold(500) + item(8, 4), downW, upS, gold(-500)},
        /* 17 */ {crit(5) + gold(90), downV, gold(1), luck(-25)},
        /* 18 */ {gold(-170) + item(306, 1), downW + gold(-170), upW, gold(-110)},
        /* 19 */ {upS + gold(50), downA, luck(10) + item(10, 4), luck(-5)},
        /* 20 */ {fwa(5) + gold(80), gold(-130), item(201, 5), downS + gold(-75)},
        /* 21 */ {gold(120) + follower(10), luck(-10) + gold(-80), upW, downV},
        /* 22 */ {follower(11), downA, stars(10), crit(-5)},
        /* 23 */ {item(307, 1), downV + gold(-170), gold(80) + item(102, 2), downA},
        /* 24 */ {item(3, 4), fwa(-10), luck(10), downV},
        /* 25 */ {item(309, 1), gold(-155), upV, downS},
        /* 26 */ {item(308, 1), downA, item(201, 5), gold(-250)},
        /* 27 */ {upW, downW, upV, luck(-20)},
        /* 28 */ {upV, luck(-10) + gold(-175), item(310, 1), crit(-5)},
        /* 29 */ {gold(60) + item(105, 5), downA, fwa(5), downV},
        /* 30 */ {stars(20), luck(-25), luck(25), downW},
        /* 31 */ {upW + gold(-125) + follower(13), luck(-20), stars(10) + item(104, 5), downS + gold(-120)},
        /* 32 */ {luck(10) + item(3, 5), downA, stars(25), downV},
        /* 33 */ {gold(150), luck(-15), follower(14), downA},
        /* 34 */ {follower(6), downV, luck(-10) + item(311, 1), luck(-50)},
        /* 35 */ {follower(16), downS, gold(250), crit(-10)},
        /* 36 */ {follower(17), downW, item(201, 5), gold(-235)},
        /* 37 */ {upA, downA, upW, downS},
        /* 38 */ {stars(20), fwa(-5), upV, luck(-20) + gold(-150)},
        /* 39 */ {stars(25), gold(-300), luck(10) + gold(210), downV},
        /* 40 */ {luck(25) + item(101, 10), downW, stars(20), downS},
        /* 41 */ {item(302, 1), downV, luck(10) + gold(300), luck(-20)},
        /* 42 */ {upS, downW, follower(12), downV},
        /* 43 */ {item(312, 1), luck(-20) + gold(-150), stars(25), crit(-5)},
        /* 44 */ {item(9, 5), downA, gold(300), downV},
        /* 45 */ {follower(18), fwa(-10), item(313, 1), downV},
        /* 46 */ {upV, downS, item(7, 5), downW},
        /* 47 */ {follower(19) + item(10, 5), luck(-10) + gold(-250), upV, crit(-5)},
        /* 48 */ {item(314, 1), luck(-25), gold(300), downW + gold(-55)},
        /* 49 */ {item(315, 1), downW, upV, downV},
        /* 50 */ {upS + gold(100), luck(-5) + gold(-105), upV, downA},
        /* 51 */ {gold(53) + item(10, 3), downA + gold(-75), upV, downV},
    }};
    return t;
}

using Texts = std::array<std::string, 8>;

// The one copy of the texts, indexed by quest number less one. Each quest's eight strings follow
// the order of kTextNames.
struct TextStore {
    std::array<Texts, tomeOfQuests::maxQuests> quests;  // every text starts empty
    // Set once a load has been tried, whether or not it gave any texts.
    bool loaded = false;
};

TextStore& store() {
    static TextStore s;
    return s;
}

// The stat keys fromValue accepts. The random marker is not among them, so a reward must have its
// stat resolved before it can make the round trip through an array.
constexpr std::array<std::string_view, 7> kStatKeys{
    Effects::STRENGTH,           Effects::AGILITY, Effects::WITS, Effects::VITALITY, Effects::CRIT_CHANCE,
    Effects::FIREWORK_AVOIDANCE, Effects::LUCK};

}  // namespace

// Negative values count as set, while amount and quantity are not counted as they belong to
// another part. luck(5) + gold(-250) + item(201, 4) counts 3.
int QuestReward::partsSet() const {
    return (stat.empty() ? 0 : 1) + (gold ? 1 : 0) + (stars ? 1 : 0) + (item ? 1 : 0) + (follower ? 1 : 0);
}

// gold(50) + item(10, 4) becomes [0, 0, 50, 0, 10, 4, 0]. The order of the loop is the array's
// layout, and fromValue must read the slots in the same order.
Value QuestReward::toValue() const {
    Value v = Value::array();
    v.push(stat.empty() ? Value(0) : Value(stat));
    for (int n : {amount, gold, stars, item, quantity, follower}) v.push(Value(n));
    return v;
}

std::optional<QuestReward> QuestReward::fromValue(const Value& v) {
    if (!v.isArray() || v.length() != kSlots) return std::nullopt;
    QuestReward r;
    // Slot 0 is either a known stat key or the number 0 for no stat; another number or an unknown
    // string refuses the whole array.
    const Value key = v.at(0);
    if (key.isString()) {
        if (std::find(kStatKeys.begin(), kStatKeys.end(), key.asString()) == kStatKeys.end()) return std::nullopt;
        r.stat = key.asString();
    } else if (!key.isNumber() || key.toNumber() != 0) {
        return std::nullopt;
    }
    // Pointers for slots 1 to 6, hence the i - 1 below. A bad slot drops the half-filled record,
    // so the caller never sees part of a reward.
    int* slots[] = {&r.amount, &r.gold, &r.stars, &r.item, &r.quantity, &r.follower};
    for (std::size_t i = 1; i < kSlots; ++i) {
        const Value s = v.at(i);
        if (!s.isNumber()) return std::nullopt;
        *slots[i - 1] = static_cast<int>(s.toInt());
    }
    return r;
}

// The reference points into this record, so the record must outlive it: keep the result of
// getQuestion in a variable before holding on to one of its texts. The same goes for reward.
const std::string& QuestRecord::outcomeText(int answer, bool lucky) const {
    if (answer == 1) return lucky ? answerAMainGood : answerAMainBad;
    return lucky ? answerBMainGood : answerBMainBad;
}

const QuestReward& QuestRecord::reward(int answer, bool lucky) const {
    if (answer == 1) return lucky ? rewardAGood : rewardABad;
    return lucky ? rewardBGood : rewardBBad;
}

Value QuestRecord::toValue() const {
    Value v = Value::object();
    // Must list the members in the order of kTextNames, as the two are paired by index. A ninth
    // name without a ninth pointer would read past the end of this array.
    const std::string* texts[] = {&questionHeading, &questionMain,   &answerA,         &answerB,
                                  &answerAMainGood, &answerAMainBad, &answerBMainGood, &answerBMainBad};
    for (std::size_t i = 0; i < tomeOfQuests::kTextNames.size(); ++i)
        v.set(tomeOfQuests::kTextNames[i], Value(*texts[i]));
    v.set("rewardAGood", rewardAGood.toValue());
    v.set("rewardABad", rewardABad.toValue());
    v.set("rewardBGood", rewardBGood.toValue());
    v.set("rewardBBad", rewardBBad.toValue());
    return v;
}

// An unknown number gets a shared empty row, so the returned reference is valid for the rest of
// the run in either case. Quest 51 is row 50.
const std::array<QuestReward, 4>& tomeOfQuests::storedRewards(int qNum) {
    static const std::array<QuestReward, 4> empty{};
    if (qNum < 1 || qNum > maxQuests) return empty;
    return table()[static_cast<std::size_t>(qNum - 1)];
}

QuestRecord tomeOfQuests::getQuestion(int qNum) {
    static constexpr std::array<std::string_view, 4> kRandomStats{Effects::STRENGTH, Effects::AGILITY, Effects::WITS,
                                                                  Effects::VITALITY};
    // Drawn before the range check, so each call uses up one random number whatever qNum is;
    // moving it would shift the later draws. The clamp keeps the index within the four stats: a
    // draw of 3 gives index 2, WITS.
    const int drawn = snippets::randomBetween(1, 4);
    const std::string_view randomStat = kRandomStats[static_cast<std::size_t>(std::clamp(drawn, 1, 4) - 1)];
    QuestRecord q;
    if (qNum < 1 || qNum > maxQuests) return q;
    // loadTexts marks the store loaded even when the file fails, so a bad file is read once here
    // and not again at every request.
    if (!store().loaded) setupTome();
    const Texts& t = store().quests[static_cast<std::size_t>(qNum - 1)];
    std::string* texts[] = {&q.questionHeading, &q.questionMain,   &q.answerA,         &q.answerB,
                            &q.answerAMainGood, &q.answerAMainBad, &q.answerBMainGood, &q.answerBMainBad};
    for (std::size_t i = 0; i < t.size(); ++i) *texts[i] = t[i];
    const auto& r = storedRewards(qNum);
    QuestReward* rewards[] = {&q.rewardAGood, &q.rewardABad, &q.rewardBGood, &q.rewardBBad};
    for (std::size_t i = 0; i < r.size(); ++i) {
        *rewards[i] = r[i];
        // Changes the caller's copy, not the table. With WITS drawn, quest 1's bad outcomes become
        // WITS -1 for answer A and WITS -1 with gold -400 for answer B; both share the one draw.
        if (rewards[i]->stat == kRandomStat) rewards[i]->stat = std::string(randomStat);
    }
    return q;
}

void tomeOfQuests::loadTexts(const Value& document) {
    TextStore& s = store();
    // Old texts go before the document is checked, so a failed reload leaves every quest blank
    // instead of keeping the earlier texts.
    s.quests = {};
    s.loaded = true;
    const Value list = document.isObject() ? document.get("quests") : Value();
    if (!list.isArray()) {
        Trace::line(
            "tomeOfQuests: the quests' texts must be an object with a list \"quests\"; every quest is left blank");
        return;
    }
    std::array<bool, maxQuests> seen{};
    for (std::size_t i = 0; i < list.length(); ++i) {
        const Value e = list.at(i);
        const Value n = e.isObject() ? e.get("quest") : Value();
        // 0 stands for a missing or non-integer number and fails the range test below. That test
        // also has to come before seen is read, because it keeps the index valid.
        const long long num = n.isInt() ? n.asInt() : 0;
        if (num < 1 || num > maxQuests || seen[static_cast<std::size_t>(num - 1)]) {
            Trace::line("tomeOfQuests: entry " + std::to_string(i) +
                        " has no quest number of its own from 1 to 51; skipped");
            continue;
        }
        Texts t;
        bool whole = true;
        // Stops at the first member that is not a string. An empty string passes as a text.
        for (std::size_t k = 0; k < kTextNames.size() && whole; ++k) {
            const Value text = e.get(kTextNames[k]);
            if (!text.isString()) whole = false;
            else t[k] = text.asString();
        }
        if (!whole) {
            Trace::line("tomeOfQuests: quest " + std::to_string(num) +
                        " lacks one of its eight texts; it is left blank");
            continue;
        }
        // Claimed only by a whole entry: after a damaged quest 7 a later sound quest 7 is still
        // taken, but after a sound one any further quest 7 is skipped, so the first sound entry
        // wins.
        seen[static_cast<std::size_t>(num - 1)] = true;
        s.quests[static_cast<std::size_t>(num - 1)] = std::move(t);
    }
    // Reports quests absent from the list and also those whose entries were damaged, so a damaged
    // quest can be traced twice.
    for (int q = 1; q <= maxQuests; ++q) {
        if (!seen[static_cast<std::size_t>(q - 1)])
            Trace::line("tomeOfQuests: quest " + std::to_string(q) + " has no texts");
    }
}

// A failed read passes an empty value on, which takes loadTexts through its "no list" path: one
// trace, and every quest blank.
void tomeOfQuests::setupTome() {
    const auto parsed = TomeDataFile::read(kDataFile, "tomeOfQuests", kMaxFileBytes);
    loadTexts(parsed ? *parsed : Value());
}

// True after a failed load too, so it does not promise that a given quest has texts.
bool tomeOfQuests::textsLoaded() { return store().loaded; }

}  // namespace gld
