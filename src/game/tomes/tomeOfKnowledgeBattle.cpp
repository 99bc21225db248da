// Battle items: potions 1-10, amulets 101-106, fireworks 201-210 and worn items 301-317. Each
// record says what the item does in the duel's terms: the stat or state it changes, by how much,
// for how many turns, on whom, with which emitter and animation, or which action of the fighter
// it triggers instead.
#include <array>
#include <string>

#include "game/tomes/Effects.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/tomeOfKnowledge.h"

namespace gld {
namespace {

// Emitter configurations of the particle layers, by the names the layers look them up by.
constexpr const char* HEALING_BUBBLES = "particleHealingBubbles";
// These names are lookup keys and are copied unchanged into the record's particleEffect, so a
// changed spelling here has to be matched in the particle layers.
constexpr const char* LUCKY_CLOVERS = "particleLuckyClovers";
constexpr const char* AURORA_ROTATION = "particleAuroraRotation";
constexpr const char* AURORA = "particleAurora";
constexpr const char* TELEPORTER = "particleTeleporter";
constexpr const char* BLUE_PULSE = "particleBluePulse";
constexpr const char* ARABIAN_SANDS = "particleArabianSands";
constexpr const char* SUN = "particleSun";
constexpr const char* SLUDGE_WATERFALL = "particleSludgeWaterfall";
constexpr const char* FIRE = "particleFire";
constexpr const char* CANDLE = "particleCandle";
constexpr const char* SPARKLER = "particleSparkler";
constexpr const char* GREEK_FIRE = "particleGreekFire";
constexpr const char* BIG_EXPLOSION = "particleBigExplosion";
constexpr const char* PYRO_BLAST = "particlePyroBlast";
constexpr const char* RAINBOW_SPARKS = "particleRainbowSparks";
constexpr const char* RED_FLAME = "particleRedFlame";
// The duel turns this into the left or right gust by the way the user faces.
constexpr const char* WIND_GUST = "WindGust";
// A real text and not a null pointer, so particleEffect can be assigned without a test. The worn
// items, Dragon Egg and the default record use it.
constexpr const char* NO_PARTICLES = "none";

// A description written around the record's own amount and duration, so it follows them:
// head, [amount], middle, [duration], tail.
struct Description {
    // The one part without a default. An entry that gives a single text, as the Luck Potion does,
    // leaves both flags false and the other texts empty, so its description is the head alone.
    const char* head;
    // When true, the entry's amount is printed straight after the head. Entries that leave it
    // false spell their numbers out by hand: changing the Strongman Belt's amount from 10 means
    // editing its sentence too.
    bool withAmount = false;
    const char* middle = "";
    // When true, the entry's duration is printed after the middle text. Arabian Sands leaves it
    // false and writes "two turns" itself, so that wording must be kept in step with its duration
    // of 2.
    bool withDuration = false;
    const char* tail = "";
};

// One row of the table below. Rows are filled by position, so the field order is part of the
// format: swapping two neighbouring ints or bools still compiles and silently changes the item.
struct BattleEntry {
    // The lookup key. It must be above 0, below kLastNumber and used by one row only, because a
    // later row with the same number would replace the earlier one in findEntry.
    int num;
    const char* name;
    // The price comes before the level in a row: the Medium Healing Potion's "10, 4, 5" reads as
    // value 10, level 4 and at most 5 held.
    int value;
    int level;
    int maxQty;
    bool inShop;
    // E::NONE goes with items that change no stat through the record. Such an item acts through
    // its special function, as the Bauble of Teleporting does, or through rules kept elsewhere, as
    // the Thief Ring does.
    std::string_view stat;
    // Has to be read together with percentage: the Small Healing Potion's 25 is a share of health,
    // while the Firecracker's 20 is plain points. It is stored positive even for damage; onHero
    // tells the two uses of CURRENT_HEALTH apart.
    int amount;
    // Counted in turns. The healing potions and the worn items have 0, since they give no effect
    // that runs for a set time.
    int duration;
    bool percentage;
    // Marks a state that is simply on or off, such as ASLEEP or CANNOT_MOVE. Those rows carry an
    // amount of 1 and keep percentage false.
    bool boolean;
    // False for the fireworks and for the three amulets that put a state on the foe. The Horn of
    // Gusts and the Symbol of Summoning have it true although they move the foe, because their
    // work is done by the special function.
    bool onHero;
    const char* particle;
    int particleNumber;
    const char* anim;
    // Names an action of the fighter. The firework rows leave it null because battleItem fills in
    // their action from the subtype.
    const char* special;  // nullptr: none
    Description description;
};

// Shared by the three healing potions. The amount comes from each row, so 25 gives "Heals 25
// percent of your health." and 50 or 100 changes only the number.
constexpr Description kHeals{"Heals ", true, " percent of your health."};

// Builds the table on the first call and keeps it for the rest of the program. Nothing may add to
// or reorder it afterwards, because findEntry holds pointers to its rows.
const std::vector<BattleEntry>& entries() {
    using S = SpecialItems;
    using E = Effects;
    // Elixir descriptions differ only by the stat word.
    auto elixr = [](const char* statWord) { return Description{statWord, true, " percent for ", true, " turns."}; };
    // clang-format off
    static const std::vector<BattleEntry> table{
        // Potions.
        {S::SMALL_HEALING_POTION, "Small Healing Potion", 5, 1, 5, true, E::CURRENT_HEALTH, 25, 0, true, false, true,
         HEALING_BUBBLES, 42, "DrinkPotion", nullptr, kHeals},
        {S::MEDIUM_HEALING_POTION, "Medium Healing Potion", 10, 4, 5, true, E::CURRENT_HEALTH, 50, 0, true, false,
         true, HEALING_BUBBLES, 28, "DrinkPotion", nullptr, kHeals},
        {S::LARGE_HEALING_POTION, "Large Healing Potion", 25, 1, 5, true, E::CURRENT_HEALTH, 100, 0, true, false, true,
         HEALING_BUBBLES, 28, "DrinkPotion", nullptr, kHeals},
        // Two recomputations before the row goes make the 5 into the promised 10 luck.
        {S::LUCK_POTION, "Luck Potion", 10, 1, 5, true, E::LUCK, 5, 0, false, false, true, LUCKY_CLOVERS, 41,
         "DrinkPotion", nullptr, {"Drink this wondrous potion to gain 10 luck."}},
        {S::FOCUS_POTION, "Focus Potion", 10, 1, 5, true, E::CRIT_CHANCE, 20, 4, false, false, true, AURORA_ROTATION,
         9, "DrinkPotion", nullptr,
         {"Drinking this potion increses your critical hit chance by ", true, " percent for ", true, " turns."}},
        {S::STAMINA_POTION, "Stamina Potion", 5, 1, 5, true, E::CURRENT_STAMINA, 100, 0, true, false, true,
         HEALING_BUBBLES, 29, "DrinkPotion", nullptr, {"Restores ", true, " percent of your stamina."}},
        {S::ELIXR_OF_STRENGTH, "Elixr of Strength", 10, 1, 5, true, E::STRENGTH, 50, 10, true, false, true,
         HEALING_BUBBLES, 29, "DrinkPotion", nullptr, elixr("Temporarily increase your strength by ")},
        {S::ELIXR_OF_AGILITY, "Elixr of Agility", 10, 1, 5, true, E::AGILITY, 50, 10, true, false, true,
         HEALING_BUBBLES, 29, "DrinkPotion", nullptr, elixr("Temporarily increase your agility by ")},
        {S::ELIXR_OF_WITS, "Elixr of Wits", 10, 1, 5, true, E::WITS, 50, 10, true, false, true, HEALING_BUBBLES, 29,
         "DrinkPotion", nullptr, elixr("Temporarily increase your wits by ")},
        {S::ELIXR_OF_VITALITY, "Elixr of Vitality", 10, 1, 5, true, E::VITALITY, 50, 10, true, false, true,
         HEALING_BUBBLES, 29, "DrinkPotion", nullptr, elixr("Temporarily increase your vitality by ")},

        // Amulets.
        {S::BAUBLE_OF_TELEPORTING, "Bauble of Teleporting", 10, 4, 10, true, E::NONE, 0, 0, false, false, true,
         TELEPORTER, 15, "UseItemB", "doTeleport",
         {"Smash this on the ground and find yourself teleported somewhere random on the battlefield."}},
        {S::HORN_OF_GUSTS, "Horn of Gusts", 10, 4, 10, true, E::NONE, 0, 0, false, false, true, WIND_GUST, 16,
         "UseItemA", "doHornOfGusts",
         {"Sound this horn to deliver a powerful gust of wind that knocks your foe back."}},
        {S::SYMBOL_OF_SUMMONING, "Symbol of Summoning", 10, 4, 10, true, E::NONE, 0, 0, false, false, true,
         BLUE_PULSE, 25, "UseItemA", "doSignetOfSummoning",
         {"Summons your foe to you. Willingly or no they will be forced to advance."}},
        {S::ARABIAN_SANDS, "Arabian Sands", 20, 4, 10, true, E::ASLEEP, 1, 2, false, true, false, ARABIAN_SANDS, 18,
         "UseItemA", nullptr, {"Will make your foe drowsy for two turns (wake upon attack)."}},
        {S::DEVILS_HORSESHOE, "Devils Horseshoe", 10, 4, 10, true, E::CANNOT_JUMP, 1, 10, false, true, false, SUN, 18,
         "UseItemB", nullptr,
         {"Turn your foes into prisoners of gravity, making them unable to jump for ten turns."}},
        {S::SHACKLES_OF_BURDEN, "Shackles of Burden", 10, 4, 10, true, E::CANNOT_MOVE, 1, 3, false, true, false,
         SLUDGE_WATERFALL, 18, "UseItemA", nullptr,
         {"Throw these shackles at your foe and they will not be able to move for three turns."}},

        // Fireworks: firework k costs 2k stars, needs level 4k and deals 20k damage.
        {S::FIRECRACKER_1, "Firecracker", 2, 4, 10, true, E::CURRENT_HEALTH, 20, 2, false, false, false, FIRE, 1,
         "ThrowFirework", nullptr, {"Inflicts ", true, " damage."}},
        {S::FIRECRACKER_2, "Roman Candle", 4, 8, 10, true, E::CURRENT_HEALTH, 40, 2, false, false, false, CANDLE, 20,
         "ThrowFirework", nullptr, {"Causes ", true, " damage."}},
        {S::FIRECRACKER_3, "Saturn Shell", 6, 12, 10, true, E::CURRENT_HEALTH, 60, 2, false, false, false, AURORA, 17,
         "ThrowFirework", nullptr, {"Inflicts ", true, " damage."}},
        {S::FIRECRACKER_4, "Jumping Jack", 8, 16, 10, true, E::CURRENT_HEALTH, 80, 2, false, false, false, SPARKLER,
         21, "ThrowFirework", nullptr, {"Throw them to cause ", true, " damage."}},
        {S::FIRECRACKER_5, "Dragon Egg", 10, 20, 10, true, E::CURRENT_HEALTH, 100, 2, false, false, false,
         NO_PARTICLES, 1, "ThrowFirework", nullptr, {"Throw at foes to cause ", true, " damage."}},
        {S::FIRECRACKER_6, "Greek Fire", 12, 24, 10, true, E::CURRENT_HEALTH, 120, 2, false, false, false, GREEK_FIRE,
         18, "ThrowFirework", nullptr, {"Throw it to cause ", true, " damage."}},
        {S::FIRECRACKER_7, "Chinese Lantern", 14, 28, 10, true, E::CURRENT_HEALTH, 140, 2, false, false, false,
         BIG_EXPLOSION, 18, "ThrowFirework", nullptr, {"Upon impact, causes ", true, " damage."}},
        {S::FIRECRACKER_8, "Thunderflash", 16, 32, 10, true, E::CURRENT_HEALTH, 160, 2, false, false, false,
         PYRO_BLAST, 23, "ThrowFirework", nullptr, {"Inflicts ", true, " damage."}},
        {S::FIRECRACKER_9, "Prismatic Cloud", 18, 36, 10, true, E::CURRENT_HEALTH, 180, 2, false, false, false,
         RAINBOW_SPARKS, 16, "ThrowFirework", nullptr, {"Engulfs your foe for ", true, " damage."}},
        {S::FIRECRACKER_10, "Deaths Head", 20, 40, 10, true, E::CURRENT_HEALTH, 200, 2, false, false, false,
         RED_FLAME, 16, "ThrowFirework", nullptr, {"Inflicts ", true, " damage."}},

        // Worn items: their stat is raised whenever the wearer's stats are recomputed; the rest
        // of what they promise is kept by the code it changes.
        {S::STRONGMAN_BELT, "Strongman Belt", 100, 1, 1, true, E::STRENGTH, 10, 0, true, false, true, NO_PARTICLES,
         1, "Standing", nullptr, {"Increases your strength by 10 percent while worn."}},
        {S::WINGS_OF_SWIFTNESS, "Wings of Swiftness", 100, 1, 1, true, E::AGILITY, 10, 0, true, false, true,
         NO_PARTICLES, 1, "Standing", nullptr, {"Increases your agility by 10 percent while worn."}},
        {S::THE_WISE_BOOK, "The Wise Book", 100, 1, 1, true, E::WITS, 10, 0, true, false, true, NO_PARTICLES, 1,
         "Standing", nullptr, {"Increases your wits by 10 percent while worn."}},
        {S::CUP_OF_LIFE, "Cup of Life", 100, 1, 1, true, E::VITALITY, 10, 0, true, false, true, NO_PARTICLES, 1,
         "Standing", nullptr, {"Increases your vitality by 10 percent while in use."}},
        {S::BLACK_ZUVUZE_SIGNET, "Black Zuvuze Signet", 1, 1, 1, false, E::STRENGTH, 10, 0, false, false, true,
         NO_PARTICLES, 1, "Standing", nullptr,
         {"Increases your strength by 10, but you will automatically fall when pushed off a cliff (No Luck Test)."}},
        {S::THIEF_RING, "Thief Ring", 1, 1, 1, false, E::NONE, 0, 0, false, false, true, NO_PARTICLES, 1, "Standing",
         nullptr, {"Increases your chance chance of stealing items by 1 when worn."}},
        {S::BURRITO_BRACELET, "Burrito Bracelet", 1, 1, 1, false, E::NONE, 0, 0, false, false, true, NO_PARTICLES, 1,
         "Standing", nullptr, {"All your taunts become noxious farts that inflict damage on your enemies."}},
        {S::IVORY_HORSE, "Ivory Horse Statue", 1, 1, 1, false, E::WITS, 20, 0, true, false, true, NO_PARTICLES, 1,
         "Standing", nullptr,
         {"Increases your Wits by 20%, but you will never be able to trigger Battle Lust while using it."}},
        {S::SAPPHIRE_NECKLACE, "Sapphire Necklace", 1, 1, 1, false, E::FIREWORK_AVOIDANCE, 100, 0, false, false, true,
         NO_PARTICLES, 1, "Standing", nullptr, {"While wearing it, you are immune to damage by fireworks."}},
        {S::RAINBOW_COMB, "Rainbow Comb", 1, 1, 1, false, E::NONE, 0, 0, false, false, true, NO_PARTICLES, 1,
         "Standing", nullptr,
         {"Equipping this will change your hair colour at random as well as entitling you to free haircuts at the "
          "tavern."}},
        {S::STAG_ANTLERS, "Stag Antlers", 1, 1, 1, false, E::STRENGTH, 50, 0, true, false, true, NO_PARTICLES, 1,
         "Standing", nullptr,
         {"While you wear them, your strength will be increased by 50%. However, you will not be able to jump."}},
        {S::BANNER_OF_COURAGE, "Banner of Courage", 1, 1, 1, false, E::NONE, 0, 0, true, false, true, NO_PARTICLES,
         1, "Standing", nullptr, {"While you hold this banner you are immune to taunts."}},
        {S::SILVER_CROSS, "Silver Cross", 1, 1, 1, false, E::AGILITY, 10, 0, true, false, true, NO_PARTICLES, 1,
         "Standing", nullptr,
         {"While you hold this cross you are immune to the effects of Arabian Sands. It also increases your agility "
          "by 10%."}},
        {S::GRAIL_ZUVUZE_RING, "Grail Zuvuze Ring", 1, 1, 1, false, E::VITALITY, 5, 0, false, false, true,
         NO_PARTICLES, 1, "Standing", nullptr,
         {"While you wear this ring, there is a 10% you will be resurrected if killed in battle. It also increases "
          "your vitality by 5."}},
        {S::ANKH_AMULET, "Ankh Amulet", 1, 1, 1, false, E::WITS, 10, 0, true, false, true, NO_PARTICLES, 1,
         "Standing", nullptr, {"Increases your wits by 10 percent while worn."}},
        {S::XP_DOUBLER, "XP Doubler", 250, 1, 1, true, E::NONE, 0, 0, false, false, true, NO_PARTICLES, 1,
         "Standing", nullptr, {"Doubles the amount of XP you win in battles."}},
        {S::SCROLL_OF_KINGS, "Scroll of Kings", 50, 4, 99, true, E::NONE, 0, 0, false, false, true, NO_PARTICLES, 1,
         "Standing", nullptr,
         {"If you die in a tournament you can return to the battle you died in, no stars lost."}},
    };
    // clang-format on
    return table;
}

// The entries by number: item numbers run from 1 to 317, so one look-up table finds any of them.
constexpr int kLastNumber = 400;

// Finds a row by indexing an array of pointers with the item number, so no search runs per query.
// It gives nullptr for a number without a row, and callers must test for that before reading the
// entry.
const BattleEntry* findEntry(int itemNum) {
    // The lambda runs once, on the first lookup, and that run also triggers the building of the
    // table in entries().
    static const std::array<const BattleEntry*, kLastNumber> byNumber = [] {
        // The braces set every slot to null. Numbers in the gaps between the bands, such as 50 or
        // 107, therefore come out as not found.
        std::array<const BattleEntry*, kLastNumber> t{};
        // The loop variable has to be a reference: the address stored is that of the row in the
        // lasting table, whereas a copy would be gone after each pass. Rows numbered 400 or above
        // are skipped, so a higher number needs a larger kLastNumber.
        for (const auto& e : entries())
            if (e.num > 0 && e.num < kLastNumber) t[static_cast<std::size_t>(e.num)] = &e;
        return t;
    }();
    // The range is tested before the cast, since a negative number turned into std::size_t would
    // become a huge index. Zero and 400 both give nullptr.
    return itemNum > 0 && itemNum < kLastNumber ? byNumber[static_cast<std::size_t>(itemNum)] : nullptr;
}

// The band's kind of item, by number.
struct Band {
    // Also steers behaviour: battleItem compares this text with "firework" to choose the launch
    // action, so the spelling in bandOf must match.
    std::string_view subType;
    bool consumable;
    bool wearable;
};

// Derives from the number alone what the rows do not store. It does not check that the item
// exists: 50 would come out as "misc", so both callers look the entry up first.
Band bandOf(int itemNum) {
    // Both ends are included. A row added outside these ranges, say at 107, would become a
    // wearable "misc" item until the range is widened.
    if (itemNum >= 1 && itemNum <= 10) return {"potion", true, false};
    if (itemNum >= 101 && itemNum <= 106) return {"amulet", true, false};
    if (itemNum >= 201 && itemNum <= 210) return {"firework", true, false};
    // The worn items from 301 up arrive here because no earlier range claims them. They are the
    // one band that is worn and not used up.
    return {"misc", false, true};
}

// Joins the five parts in a fixed order. For the Elixr of Strength, with amount 50 and duration
// 10, it gives "Temporarily increase your strength by 50 percent for 10 turns."
std::string describe(const Description& d, int amount, int duration) {
    std::string out = d.head;
    if (d.withAmount) out += std::to_string(amount);
    // Appended without a test, as an unused middle or tail is an empty text and adds nothing.
    out += d.middle;
    if (d.withDuration) out += std::to_string(duration);
    out += d.tail;
    return out;
}

}  // namespace

// The answer for a number without a row. Only the number, the quantity and the emitter are set;
// all else keeps the values a new ItemRecord starts with, so callers get a usable record and not
// an error.
ItemRecord tomeOfKnowledge::makeBattleDefault(int itemNum, int addQty) {
    ItemRecord r;
    r.itemNum = itemNum;
    r.currentQty = addQty;
    r.particleEffect = NO_PARTICLES;
    return r;
}

// A shorter answer than battleItem for callers that need just the rules: it takes the same row and
// band but composes no description and fetches no flavour text.
BattleItemRules tomeOfKnowledge::battleItemRules(int itemNum) {
    const BattleEntry* e = findEntry(itemNum);
    // An unknown number yields a value-initialised result and no error, and the item number is not
    // part of the result.
    if (!e) return {};
    const Band band = bandOf(itemNum);
    // Filled by position, so this order must follow the fields of BattleItemRules. Level and
    // maxQty sit side by side as ints, and swapping them would go unnoticed by the compiler.
    return {band.subType, band.consumable, band.wearable, e->stat,  e->amount,
            e->duration,  e->percentage,   e->level,      e->maxQty};
}

// Builds the full record from three sources: the row gives the numbers and names, bandOf the kind
// of item, and battleFlavourText the prose. The caller owns the result, and changing it leaves the
// table untouched.
ItemRecord tomeOfKnowledge::battleItem(int itemNum, int addQty) {
    const BattleEntry* e = findEntry(itemNum);
    // Must come before any use of e, which is null here. The requested quantity is still passed on
    // to the default record.
    if (!e) return makeBattleDefault(itemNum, addQty);

    const Band band = bandOf(itemNum);
    ItemRecord r;
    r.itemNum = itemNum;
    r.itemName = e->name;
    r.subType = band.subType;
    // Uses the same amount and duration that are stored in the record below, so the printed
    // numbers agree with the effect wherever the row asks for them.
    r.description = describe(e->description, e->amount, e->duration);
    r.flavourText = battleFlavourText(itemNum);
    r.consumable = band.consumable;
    // Taken as given and not limited by maxQty: asking for 7 of a potion with a maxQty of 5 stores
    // 7. Keeping to the limit is up to the caller.
    r.currentQty = addQty;
    r.maxQty = e->maxQty;
    r.itemLevel = e->level;
    r.itemValue = e->value;
    r.wearable = band.wearable;
    r.effectsStat = e->stat;
    r.effectAmount = e->amount;
    r.effectDuration = e->duration;
    r.effectIsPercentage = e->percentage;
    r.effectIsBoolean = e->boolean;
    r.useOnHero = e->onHero;
    r.particleEffect = e->particle;
    r.particleNumber = e->particleNumber;
    // A null pointer is not a text that can be assigned, so rows without an action leave the field
    // at its initial value.
    if (e->special) r.specialFunction = e->special;
    r.showInShop = e->inShop;
    r.anim = e->anim;
    // Every firework launches itself, whatever its entry says.
    if (r.subType == "firework") r.specialFunction = "fireworkAttack";
    return r;
}

// The form scripts and itemInfoOperations use: the same record as battleItem, turned into a Value.
Value tomeOfKnowledge::getBattleItemInfo(int itemNum, int addQty) { return battleItem(itemNum, addQty).toValue(); }

}  // namespace gld
