#pragma once
#include <array>
#include <string_view>

namespace gld {

// Where a rider aims his lance in a tilt, with all that hangs on it: the points a hit scores, the
// chance the opponent's draw is held against, the share of the target's maxArmour a hit strips,
// the upper bound of the player's timing window and the aim button (its name, place and labels).
struct JoustAim {
    std::string_view target;  // "head", "torso", "shield": also the bone a hit tints
    int points;               // aimTargetPoints, and the frame of the target circle
    int impactChance;         // out of 100
    double damageShare;       // of the target's maxArmour
    double windowUpper;       // the ring's largest scale that still hits
    std::string_view button;  // the aim button's name (and icon)
    double buttonX;
    std::string_view freeLabel;  // the label in a free joust
    std::string_view passLabel;  // the label in a tournament pass

    static constexpr double kWindowLower = 0.85;
    static constexpr double kButtonY = 480;

    // Head, torso, shield.
    static const std::array<JoustAim, 3>& all();
    // The aim of a target name, or null.
    static const JoustAim* byTarget(std::string_view target);
    // The aim of a button name, or null.
    static const JoustAim* byButton(std::string_view button);
    // The opponent's draw of 1 to 3 (1 head, 2 torso, 3 shield); a number outside is held to the range.
    static const JoustAim& byDraw(int draw);
    // The damage a hit with this aim does to a target of that maxArmour: the share rounded to the
    // nearest whole number, halves upward (the record's addImpactDamage makes it at least 1).
    int damageFor(int targetMaxArmour) const;
    // The opponent's lance hits when his draw of 1 to 100 is below his chance.
    bool opponentHits(int draw) const { return draw < impactChance; }
    // The ring's scale lies in this aim's window, bounds included.
    bool inWindow(double ringScale) const { return ringScale >= kWindowLower && ringScale <= windowUpper; }
    // "RidingHit" and the target with a capital first letter.
    std::string_view hitMovement() const;
};

}  // namespace gld
