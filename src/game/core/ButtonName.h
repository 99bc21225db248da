#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace gld {

// The names of the game's buttons. A name picks the frame of a circular button's icon (the icon
// art has one frame labelled with each name a screen uses), is the name a button carries when it
// is created, and is what a screen's tap handler switches on. A screen may rename a button after
// creating it ("buttonLeaderboards"); its icon keeps the frame it was created with.
//
// Each value is the constant's words in lower camel case, except where the icon art's frame label
// differs (the inventory pages drop their "view", two armour pieces keep a capital inside, and the
// potions, amulets, fireworks and magic cups stay singular): those values are frame labels and
// must stay as they are.
struct ButtonName {
    // Paging and answers.
    static constexpr std::string_view LEFT = "left";
    static constexpr std::string_view RIGHT = "right";
    static constexpr std::string_view DOWN = "down";
    static constexpr std::string_view UP = "up";
    static constexpr std::string_view EMPTY_BUTTON = "emptyButton";
    static constexpr std::string_view DESTROY = "destroy";
    static constexpr std::string_view SETTINGS = "settings";
    static constexpr std::string_view CHARACTER_SHEET = "characterSheet";
    static constexpr std::string_view YES = "yes";
    static constexpr std::string_view NO = "no";

    // Character sheet pages.
    static constexpr std::string_view STATS = "stats";
    static constexpr std::string_view MISC = "misc";
    static constexpr std::string_view VIEW_EQUIPMENT_INV = "equipmentInv";
    static constexpr std::string_view VIEW_BATTLE_INV = "battleInv";
    static constexpr std::string_view VIEW_ENTOURAGE_INV = "entourageInv";

    // Appearance, currencies and leaving.
    static constexpr std::string_view PAINT = "paint";
    static constexpr std::string_view RANDOMIZE = "randomize";
    static constexpr std::string_view GOLD = "gold";
    static constexpr std::string_view STARS = "stars";
    static constexpr std::string_view ADD = "add";
    static constexpr std::string_view SUBTRACT = "subtract";
    static constexpr std::string_view EXIT = "exit";

    // Duel actions (also the congratulations screen's skill icons).
    static constexpr std::string_view REST = "rest";
    static constexpr std::string_view MOVE_BACKWARD = "moveBackward";
    static constexpr std::string_view MOVE_FORWARD = "moveForward";
    static constexpr std::string_view JUMP = "jump";
    static constexpr std::string_view SHOVE = "shove";
    static constexpr std::string_view CLEAVE = "cleave";
    static constexpr std::string_view TAUNT = "taunt";
    static constexpr std::string_view QUICK_ATTACK_MELEE = "quickAttackMelee";
    static constexpr std::string_view QUICK_ATTACK_RANGED = "quickAttackRanged";
    static constexpr std::string_view NORMAL_ATTACK_MELEE = "normalAttackMelee";
    static constexpr std::string_view NORMAL_ATTACK_RANGED = "normalAttackRanged";
    static constexpr std::string_view POWER_ATTACK_MELEE = "powerAttackMelee";
    static constexpr std::string_view POWER_ATTACK_RANGED = "powerAttackRanged";
    static constexpr std::string_view GRAPPLE = "grapple";
    static constexpr std::string_view BLOCK = "block";
    static constexpr std::string_view JEST = "jest";
    static constexpr std::string_view CHARGE = "charge";
    static constexpr std::string_view SWITCH_WEAPON_MELEE = "switchWeaponMelee";
    static constexpr std::string_view SWITCH_WEAPON_RANGED = "switchWeaponRanged";
    static constexpr std::string_view BASH = "bash";
    static constexpr std::string_view POINT_BLANK = "pointBlank";
    static constexpr std::string_view PUSH_LUCK = "pushLuck";
    static constexpr std::string_view RAINMAKER = "rainmaker";
    static constexpr std::string_view CHARGE_UP_ONE = "chargeUpOne";
    static constexpr std::string_view CHARGE_UP_TWO = "chargeUpTwo";
    static constexpr std::string_view CHARGE_UP_THREE = "chargeUpThree";
    static constexpr std::string_view YIELD = "yield";

    // Contests and misdeeds.
    static constexpr std::string_view TOURNAMENT = "tournament";
    static constexpr std::string_view JOUST = "joust";
    static constexpr std::string_view QUEST = "quest";
    static constexpr std::string_view DUEL = "duel";
    static constexpr std::string_view PITFIGHT = "pitfight";
    static constexpr std::string_view STEAL = "steal";

    // Wares: the shops' categories and the icons of wares elsewhere.
    static constexpr std::string_view BUY_HELMET = "buyHelmet";
    static constexpr std::string_view BUY_BREASTPLATE = "buyBreastPlate";
    static constexpr std::string_view BUY_SHOULDERGUARD = "buyShoulderGuard";
    static constexpr std::string_view BUY_GAUNTLET = "buyGauntlet";
    static constexpr std::string_view BUY_BOOT = "buyBoot";
    static constexpr std::string_view BUY_CAPE = "buyCape";
    static constexpr std::string_view BUY_SHIELD = "buyShield";
    static constexpr std::string_view BUY_CLUB = "buyClub";
    static constexpr std::string_view BUY_AXE = "buyAxe";
    static constexpr std::string_view BUY_SWORD = "buySword";
    static constexpr std::string_view BUY_BOW = "buyBow";
    static constexpr std::string_view BUY_POTIONS = "buyPotion";
    static constexpr std::string_view BUY_AMULETS = "buyAmulet";
    static constexpr std::string_view BUY_FIREWORKS = "buyFirework";
    static constexpr std::string_view BUY_MISC = "buyMisc";
    static constexpr std::string_view BUY_HORSE = "buyHorse";

    // Places and services.
    static constexpr std::string_view TAVERN = "tavern";
    static constexpr std::string_view REPAIR = "repair";
    static constexpr std::string_view SLEEP = "sleep";
    static constexpr std::string_view MEAL = "meal";
    static constexpr std::string_view ADVENTURE = "adventure";
    static constexpr std::string_view FISH = "fish";
    static constexpr std::string_view ENCHANT_FIRE = "enchantFire";
    static constexpr std::string_view ENCHANT_ICE = "enchantIce";
    static constexpr std::string_view CASTLE = "castle";
    static constexpr std::string_view HAIRCUT = "haircut";
    static constexpr std::string_view TRANSMUTE = "transmute";

    // Stats (no screen creates them).
    static constexpr std::string_view STRENGTH = "strength";
    static constexpr std::string_view VITALITY = "vitality";
    static constexpr std::string_view AGILITY = "agility";
    static constexpr std::string_view WITS = "wits";

    // Further places.
    static constexpr std::string_view DAILY_CHALLENGE = "dailyChallenge";
    static constexpr std::string_view ARMOURY = "armoury";
    static constexpr std::string_view ENCHANT = "enchant";
    static constexpr std::string_view NOBLE_DEED = "nobleDeed";
    static constexpr std::string_view MAGIC_CUPS = "magicCup";

    struct Entry {
        std::string_view constant;  // "BUY_POTIONS"
        std::string_view value;     // "buyPotion"
    };
    // Every constant, in order of declaration.
    static std::span<const Entry> all();
    // The value of the constant of that name ("MAGIC_CUPS" gives "magicCup"); nothing when there
    // is no such constant.
    static std::optional<std::string_view> valueOf(std::string_view constantName);
};

}  // namespace gld
