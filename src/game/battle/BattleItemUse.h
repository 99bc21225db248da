#pragma once
#include <functional>
#include <string>

#include "game/battle/Pose.h"
#include "platform/values/Value.h"

namespace gld {

class CharacterObject;

// A battle item (or buff) taking effect (`addEffect`), and the item actions' numbers: the
// firework's impact and the teleport's landing place.
class BattleItemUse {
public:
    BattleItemUse() = delete;

    enum class BurstAt { None, User, Opponent };

    struct Outcome {
        Value item;  // the catalogue's record for (kind, number)
        BurstAt burstAt = BurstAt::None;
        std::string emitter;  // the item's particle effect, "WindGust" turned to the gust by facing
        int particleNumber = 0;
        std::string specialFunction;  // called through `special` in its place in the steps
        bool wroteUser = false, wroteOpponent = false;
        Pose pose;  // the user's movement
        std::string sound;
        int endTurnDelay = 250;  // 0: the item's own action ends the turn (firework, teleport)
    };

    // The item named "Nothing" is no item: the AI decides afresh.
    static bool isNothing(const Value& item) { return item.get("itemName").toString() == "Nothing"; }

    // Steps in order: the lookup; the burst; the special function (through `special`, given its
    // name and the item number) or the effect row on the user or the opponent; the user's
    // recomputation; one of a consumable item taken from the user's battle inventory; the movement
    // (UseItemA draws its random mouth). An empty `special` leaves the function to the caller.
    using Special = std::function<void(const std::string& name, int itemNum)>;
    static Outcome addEffect(CharacterObject& user, CharacterObject& opponent, int itemNum, const std::string& invType,
                             bool userFacesRight, const Special& special = {});

    // A firework's arrival on the opponent: immune with the Sapphire Necklace; otherwise a draw of
    // 1..100 above its fireworkAvoidance lands the item's amount through armour, power 3, with the
    // item's name; else it misfires.
    struct Firework {
        bool immune = false;
        bool lands = false;
        int amount = 0;
        std::string text;
        std::string emitter;  // the impact burst, "none" for none
        int particleNumber = 0;
    };
    static Firework fireworkImpact(const CharacterObject& opponent, int itemNum);

    // The Bauble of Teleporting's landing place: a draw of (left + 50)..(right − 50).
    static double teleportX(double arenaLeftX, double arenaRightX);
};

}  // namespace gld
