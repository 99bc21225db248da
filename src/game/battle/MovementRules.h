#pragma once
#include <optional>

#include "game/battle/DuelGeometry.h"
#include "game/battle/Pose.h"

namespace gld {

class CharacterObject;

// A fighter's moves as numbers: the arena's bounds, walks, the three kinds of jump, knock-backs,
// summoning, the push-apart at a turn's end and the fall off the edge. Tween lengths are ticks of
// the game's tween engine (120 a second), flight times seconds, delays milliseconds. Forward is the
// way the fighter faces.
class MovementRules {
public:
    MovementRules() = delete;

    struct Bounded {
        double x = 0;
        bool canFall = false;  // a forced move stopped at the edge behind the fighter
    };
    // `checkBoundaries`: held 200 inside each bound (a forced move against the edge behind sets
    // canFall); unless passing through, never within 50 of the opponent in front.
    static Bounded checkBoundaries(double xD, bool passThroughVillain, bool forced, bool facesRight, double villainX,
                                   const DuelGeometry& g);

    struct Walk {
        double distance = 0;
        double destination = 0;
        int ticks = 0;
        Pose pose;
        int stamina = 1;
    };
    // 50 + 10 × agility, through the bounds (not forced, not passing), in 60 + distance × 0.05
    // whole ticks; the walker gains 1 stamina.
    static Walk walk(const CharacterObject& r, bool forward, double x, bool facesRight, double villainX,
                     const DuelGeometry& g);

    enum class JumpKind { Voluntary, Leap, DeathFall };
    struct Jump {
        double distance = 0;
        double height = 0;
        double flightTime = 0;  // seconds
        double destination = 0;
        double midpoint = 0;
        double landingMs = 0;  // 60 % of the flight
        int stamina = -4;
        bool shake = false;  // strength or vitality above 20 (not after the death fall)
        bool somersault = false;
        bool canFall = false;  // only the leap's forced bounds can set it
        Pose pose;
    };
    // Draws in order: the death fall's distance 80 + 1..300; the height (h = 60 + 10 × agility: a
    // draw of h/2..h, the death fall 150..200; the leap halves it); a voluntary jump above 200 draws
    // 1..10 for the somersault (above 5).
    static Jump jump(const CharacterObject& r, JumpKind kind, bool forward, double x, double y, bool facesRight,
                     double villainX, const DuelGeometry& g);

    struct Slide {
        double destination = 0;
        int ticks = 0;
        bool canFall = false;
    };
    // A knock-back of `distance` straight backwards, forced and passing through, in
    // 30 + distance × 0.025 whole ticks.
    static Slide shoved(double distance, double x, bool facesRight, double villainX, const DuelGeometry& g);
    // Summoned to 0.9 × the melee range short of the summoner, forced, in 54 ticks.
    static Slide summoned(double summonerX, bool facesRight, const DuelGeometry& g);
    // The grapple's slide to the other's present x, forced and passing through, in 60 ticks.
    static Slide grappled(double toX, bool facesRight, double villainX, const DuelGeometry& g);

    // The push-apart at a turn's end: closer than half the melee range, both move to half the
    // range from the other's position before the move, in 30 ticks; else nothing moves.
    struct Apart {
        double selfX = 0;
        double otherX = 0;
        int ticks = 30;
    };
    static std::optional<Apart> pushApart(double selfX, double otherX, const DuelGeometry& g);

    // The opponent at the edge: lucky survives, else a draw of 1..13 of 4 or more survives.
    static bool opponentKeepsFooting(bool lucky);
    // A fighter more than 250 inside both bounds does not fall.
    static bool tooFarInsideToFall(double x, const DuelGeometry& g);
    // Where a fallen fighter sinks to (in 30 ticks).
    static double sinkY(double arenaBottomY) { return arenaBottomY + 500; }
};

}  // namespace gld
