#pragma once
#include "platform/values/Value.h"

namespace gld {

// The quest screen's rules as plain functions: which wandering quest comes next, drawn from the
// knight's done-list (the numbers 2 to maxQuests already drawn for him, in drawing order).
class QuestOfferRules {
public:
    QuestOfferRules() = delete;

    static constexpr int kFirstWandering = 2;

    // The done-list as the draw may trust it: a list of distinct whole numbers from 2 to 51, in
    // their order. Anything else in it (not a list, other kinds, numbers outside, repeats) is
    // dropped and `mended` set, so the draw always ends.
    static Value cleanDoneList(const Value& list, bool& mended);
    // Whether every wandering quest is on the (clean) list, by content.
    static bool allDone(const Value& cleanList);
    // The next quest: empties a list that holds them all, draws randomBetween(2, maxQuests) until
    // the number is not on it, and appends it. The list is cleaned first (traced when it had to be).
    static int drawQuest(Value& doneList);
};

}  // namespace gld
