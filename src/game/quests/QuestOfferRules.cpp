/*
 * Chooses the next wandering quest so that none repeats until all have been drawn. drawQuest first
 * has cleanDoneList drop bad entries, then asks allDone whether a new round must begin, and only
 * then draws. The order matters: the draw loop indexes by the list's entries and ends only if some
 * number is still free.
 */
#include "game/quests/QuestOfferRules.h"

#include <array>

#include "game/core/snippets.h"
#include "game/tomes/tomeOfQuests.h"
#include "platform/base/Trace.h"

namespace gld {

Value QuestOfferRules::cleanDoneList(const Value& list, bool& mended) {
    mended = false;
    Value out = Value::array();
    // A null or undefined list counts as a fresh start and is not reported as mended.
    if (!list.isArray()) {
        mended = !list.isNullish();
        return out;
    }
    std::array<bool, tomeOfQuests::maxQuests + 1> seen{};
    for (std::size_t i = 0; i < list.length(); ++i) {
        const Value v = list.at(i);
        const double n = v.isNumber() ? v.toNumber() : -1;
        const bool whole = n == static_cast<double>(static_cast<long long>(n));
        // The range tests must precede the lookup in seen, which n indexes. Entries that are not
        // numbers became -1 and fail here too: 2, 7, 7, 60 gives 2, 7 with mended set.
        if (!whole || n < kFirstWandering || n > tomeOfQuests::maxQuests || seen[static_cast<std::size_t>(n)]) {
            mended = true;
            continue;
        }
        seen[static_cast<std::size_t>(n)] = true;
        out.push(Value(static_cast<int>(n)));
    }
    return out;
}

bool QuestOfferRules::allDone(const Value& cleanList) {
    std::array<bool, tomeOfQuests::maxQuests + 1> seen{};
    for (std::size_t i = 0; i < cleanList.length(); ++i) {
        const auto n = cleanList.at(i).toInt();
        if (n >= kFirstWandering && n <= tomeOfQuests::maxQuests) seen[static_cast<std::size_t>(n)] = true;
    }
    for (int q = kFirstWandering; q <= tomeOfQuests::maxQuests; ++q)
        if (!seen[static_cast<std::size_t>(q)]) return false;
    return true;
}

int QuestOfferRules::drawQuest(Value& doneList) {
    bool mended = false;
    Value list = cleanDoneList(doneList, mended);
    if (mended) Trace::line("QuestMenu: the knight's list of quests done was damaged; its bad entries are dropped");
    // Without this reset a full list would leave no number to draw, and the loop below would not
    // end.
    if (allDone(list)) list = Value::array();
    std::array<bool, tomeOfQuests::maxQuests + 1> onList{};
    for (std::size_t i = 0; i < list.length(); ++i) onList[static_cast<std::size_t>(list.at(i).toInt())] = true;
    int q = snippets::randomBetween(kFirstWandering, tomeOfQuests::maxQuests);
    while (q < kFirstWandering || q > tomeOfQuests::maxQuests || onList[static_cast<std::size_t>(q)])
        q = snippets::randomBetween(kFirstWandering, tomeOfQuests::maxQuests);
    list.push(Value(q));
    doneList = list;
    return q;
}

}  // namespace gld
