// Buffs (the marks the fighter's battle skills put on a knight) and followers (the entourage).
// A follower's own rule is kept by the code it changes; here live its name, texts, level and price.
#include <string>

#include "game/core/snippets.h"
#include "game/tomes/Effects.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"

namespace gld {
namespace {

// One skill mark, filled by position. It has no price, level or emitter, so buffItem leaves those
// fields of the record at their initial values.
struct BuffEntry {
    int num;
    const char* name;
    // The state the mark sets on a knight. It ends up in effectsStat, the same field that holds
    // the stat name of a battle item.
    std::string_view state;
    int amount;
    int duration;
    const char* head;
    // Only Perfect Zuvuze sets it, and its duration of 2 is printed between head and tail: "Your
    // knight will go into beast mode for 2 turns." The other rows put their whole sentence in
    // head.
    bool withDuration;
    const char* tail;
};

// Rows are found by their number and not by position, so their order is free, but each number must
// stay unique.
const BuffEntry kBuffs[] = {
    {1, "Perfect Zuvuze", Effects::GIANT, 10, 2, "Your knight will go into beast mode for ", true, " turns."},
    {2, "Smite", Effects::CHARGE_UP, 1, 2, "Charge up your Smite skill.", false, ""},
    {3, "Enrage", Effects::ENRAGED, 1, 3, "Enrage your opponent.", false, ""},
    {4, "Terrify", Effects::TERRIFIED, 1, 3, "Terrify your opponent.", false, ""},
    {5, "Lucky", Effects::LUCKY, 1, 2, "Your dice rolls are luckier on your next turn!", false, ""},
};

// How a follower's description opens: "While " and the name with a lower-case first letter; the
// dandy keeps his capital and the crusader's line has two blanks.
enum class Opening { Lowered, Unchanged, DoubleBlank };

// One follower, filled by position. There is no price field because entourageItem works the price
// out from the level, and three bools stand in a row, which makes their order easy to mix up.
struct FollowerEntry {
    int num;
    // Serves both as the record's name and inside the description, so renaming a follower changes
    // both texts.
    const char* name;
    // Also sets the price: The Squire at level 1 costs 25 stars and The Baker at level 10 costs
    // 250.
    int level;
    bool honourable;
    bool hired;  // offered for hire at the tavern
    bool consumable;
    Opening opening;
    // Begins with a blank, since it is joined directly to the name.
    const char* text;
};

// Holds 21 rows, the number the header gives as maxEntourage; adding or removing a follower means
// changing that constant too.
const FollowerEntry kFollowers[] = {
    {Entourage::SQUIRE, "The Squire", 1, true, false, false, Opening::Lowered,
     " is in your entourage he pops up occasionally to provide you with debatably helpful advice."},
    {Entourage::ABBOT, "The Abbot", 1, true, true, false, Opening::Lowered,
     " your entourage he reduces the cost of food and drink at the tavern by half."},
    {Entourage::SCIENTIST, "The Scientist", 2, true, true, true, Opening::Lowered,
     " is in your entourage, there is a 20% chance every day she will create a magic potion for you."},
    {Entourage::COURT_DANDY, "The Court Dandy", 2, true, true, false, Opening::Unchanged,
     " is in your entourage, there is a 50% chance every day you will be provided with gold from his wealthy "
     "estate."},
    {Entourage::HERALD, "The Herald", 3, true, true, false, Opening::Lowered,
     " is in your entourage, you will earn an extra 20% gold for winning battles. However, you have a 20% greater "
     "chance of being robbed at night due to the herald's profound knack for making enemies."},
    {Entourage::SILVER_STAG, "The Silver Stag", 3, true, false, false, Opening::Lowered,
     " is in your entourage, there is a 20% chance you will brought back to life if killed in battle!"},
    {Entourage::BARD, "The Bard", 4, true, false, false, Opening::Lowered,
     " is in your entourage, your taunts can never be ignored and will always have an effect in battle."},
    {Entourage::PRIEST, "The Priest", 4, true, false, false, Opening::Lowered,
     " is in your entourage, your chance of being resurrected upon death improves by +1. However, you may not rob "
     "anything from shops."},
    {Entourage::FAIR_MAIDEN, "The Fair Maiden", 5, true, false, true, Opening::Lowered,
     " is in your entourage, tournament entry cost is reduced by half. As a bonus, the sky will often be filled "
     "with rainbows."},
    {Entourage::DUKE, "The Duke", 5, true, false, true, Opening::Lowered,
     " is in your entourage, the joust circles move slower and successful hits in jousts do an extra 25% damage to "
     "armour."},
    {Entourage::KITTEN, "The Kitten", 6, false, false, true, Opening::Lowered,
     " is in your entourage, your resistance to taunting improves by 30%. The kitten also meows when you get hit."},
    {Entourage::GLADIATOR, "The Fallen Gladiator", 6, false, false, false, Opening::Lowered,
     " is in your entourage, you will appear ghostly and translucent. You will also only see the night sky, no "
     "matter what time of day."},
    {Entourage::CRUSADER, "The Crusader", 7, true, false, false, Opening::DoubleBlank,
     " is in your service, all effects both positive and negative, from the card minigame are much greater."},
    {Entourage::STRONGMAN, "The Strongman", 7, false, false, false, Opening::Lowered,
     " is in your entourage, you will never be robbed at night no matter where you sleep. However, all food will be "
     "50% more expensive at the Tavern because he eats so much."},
    {Entourage::BEAR, "The Bear", 8, false, true, false, Opening::Lowered,
     " is in your entourage, you have a +2 chance of catching a fish."},
    {Entourage::ASTRONOMER, "The Astronomer", 8, true, false, false, Opening::Lowered,
     " is in your entourage, there is a 50% chance she will find falling stars for you when you go to sleep each "
     "night."},
    {Entourage::WIZARD, "The Wizard", 9, false, false, false, Opening::Lowered,
     " is in your entourage, you will never be hungry. However, you will become tired twice as fast each day."},
    {Entourage::VAMPIRE, "The Vampire", 9, false, false, false, Opening::Lowered,
     " is in your entourage, there is a 5% chance each successful attack that the vampire will restore 20% of your "
     "health to you."},
    {Entourage::PORTLY_CHILD, "The Portly Child", 10, false, false, false, Opening::Lowered,
     " is in your entourage, there is a 10% chance at some point during the day he will steal an item for you. "
     "However, there is also a 10% greater chanced of you being robbed yourself at night."},
    {Entourage::BAKER, "The Baker", 10, true, true, false, Opening::Lowered,
     " is in your entourage, he will make you a delicious breakfast each new morning."},
    {Entourage::SPOILT_PRINCESS, "The Spoilt Princess", 10, false, true, false, Opening::Lowered,
     " is in your entourage, you will earn two stars at the start of every day."},
};

// Puts the opening, the name and the row's text together. The Squire's begins "While the Squire is
// in your entourage", whereas The Court Dandy's begins "While The Court Dandy is".
std::string followerDescription(const FollowerEntry& f) {
    switch (f.opening) {
        // The first literal is wrapped in std::string because two plain character pointers cannot
        // be added with +.
        case Opening::Unchanged: return std::string("While ") + f.name + f.text;
        case Opening::DoubleBlank: return "While  " + snippets::firstToLower(std::string_view(f.name)) + f.text;
        // Leaves the switch for the shared return below, which also ensures that the function
        // returns a text on every path.
        case Opening::Lowered: break;
    }
    return "While " + snippets::firstToLower(std::string_view(f.name)) + f.text;
}

}  // namespace

// Builds the record of a skill mark. What holds for any buff is set first and the row's own values
// last, so an unknown number still gives a record of the right category.
ItemRecord tomeOfKnowledge::buffItem(int itemNum) {
    const BuffEntry* e = nullptr;
    // Goes through all rows without stopping, so the last match would win if a number appeared
    // twice. The reference matters, as the pointer must refer to the table and not to a loop copy.
    for (const auto& b : kBuffs)
        if (b.num == itemNum) e = &b;

    ItemRecord r;
    r.category = ItemRecord::Category::Buff;
    r.invType = "skill";
    r.itemNum = itemNum;
    r.subType = "misc";
    r.flavourText = "None";
    // True for each known buff, even Perfect Zuvuze with its amount of 10, and false for an
    // unknown number. It has to be set before the early return to cover both cases.
    r.effectIsBoolean = e != nullptr;
    // Guards the reads of e below. The record returned here has its number and category but no
    // name, description or effect from the table.
    if (!e) return r;
    r.itemName = e->name;
    // The empty std::string gives both branches of the choice the same type, so a row without a
    // printed duration simply joins head and tail.
    r.description = std::string(e->head) + (e->withDuration ? std::to_string(e->duration) : std::string()) + e->tail;
    r.effectsStat = e->state;
    r.effectAmount = e->amount;
    r.effectDuration = e->duration;
    return r;
}

// Takes the quantity only to match the signature the other categories share, and drops it.
Value tomeOfKnowledge::getBuffItemInfo(int itemNum, int /*addQty: buffs hold no quantity*/) {
    return buffItem(itemNum).toValue();
}

// Unlike buffItem it does not return early for an unknown number. Each field picks its own
// fallback, which adds up to a "Nobody" of level 1 who is honourable, shown in the shop and priced
// at 25 stars.
ItemRecord tomeOfKnowledge::entourageItem(int itemNum, int addQty) {
    const FollowerEntry* e = nullptr;
    for (const auto& f : kFollowers)
        if (f.num == itemNum) e = &f;

    ItemRecord r;
    r.category = ItemRecord::Category::Entourage;
    r.invType = "entourage";
    r.itemNum = itemNum;
    r.itemName = e ? e->name : "Nobody";
    r.subType = "followe";
    r.description = e ? followerDescription(*e) : std::string("None");
    // The prose is asked for only when a row was found; otherwise the plain "None" is used, as in
    // the description.
    r.flavourText = e ? entourageFlavourText(itemNum) : std::string("None");
    r.consumable = e ? e->consumable : false;
    r.currentQty = addQty;
    // Has to be set before the price below, which multiplies this field by 25.
    r.itemLevel = e ? e->level : 1;
    // The null test comes first, so e is not read when no row matched.
    r.alignment = (!e || e->honourable) ? "Honourable" : "Dishonourable";
    r.showInShop = e ? e->hired : true;
    // Worked out after the entry: every follower costs 25 stars a level.
    r.itemValue = r.itemLevel * 25;
    return r;
}

// Converts the finished record for scripts and generic callers. Here, unlike with buffs, the
// quantity is kept.
Value tomeOfKnowledge::getEntourageItemInfo(int itemNum, int addQty) {
    return entourageItem(itemNum, addQty).toValue();
}

}  // namespace gld
