"""The knight's movements as keyframe tables.

A pose names the bones it turns by their rotation in the parent's space (degrees, clockwise: a
positive torso or head leans forward, a positive arm or leg swings back, a positive weapon turns
its tip down) and may move the groin, which carries the whole body ("groin": (rot, dx, dy)).
Bones a pose leaves out keep the stance of the setup pose. A movement is a list of keys
(frame, pose, curve); families share their poses and differ in a few bones and timings, so every
movement has a key table of its own (the generator's --check insists on it).
"""

from .character import BONES

SETUP = {name: rot for name, _parent, _joint, rot, _z in BONES}

EASE = [0.42, 0, 0.58, 1]
FAST = [0.15, 0.7, 0.35, 1]       # a blow: most of the way at once
SLOW_IN = [0.6, 0, 0.9, 0.45]     # anticipation: slow then quick
OVER = [0.3, 0, 0.35, 1.35]       # a little overshoot on a turn
LINEAR = "linear"
STEP = "step"


def pose(base=None, **bones):
    out = dict(base or {})
    out.update(bones)
    return out


# ---------------------------------------------------------------------------------------- poses

STANCE = {}
BREATHE = pose(torso=1.5, head=-1.5, groin=(0, 0, 1.2), Lupperarm=-12, Rupperarm=-10, Llowerarm=-64)
GUARD = pose(torso=4, head=-3, Lupperarm=-30, Llowerarm=-70, weapon=-10, Rupperarm=-40, Rlowerarm=-40,
             groin=(0, 0, 4), Lupperleg=-18, Llowerleg=22, Lfoot=-6, Rupperleg=18, Rlowerleg=8, Rfoot=-10)
CROUCH = pose(torso=12, head=-6, groin=(0, 0, 16), Lupperleg=-42, Llowerleg=58, Lfoot=-14, Rupperleg=-8,
              Rlowerleg=44, Rfoot=-30, Lupperarm=-40, Llowerarm=-60, Rupperarm=-50, Rlowerarm=-30)
ARMS_UP = pose(Lupperarm=-165, Llowerarm=-20, Rupperarm=-160, Rlowerarm=-20, weapon=-20, head=-12, torso=-6)
SEAT = pose(groin=(0, 0, 94), Lupperleg=-78, Llowerleg=88, Lfoot=-14, Rupperleg=-72, Rlowerleg=84, Rfoot=-12,
            torso=4, Lupperarm=-8, Llowerarm=-82, weapon=84, Rupperarm=-36, Rlowerarm=-40)
LYING = pose(groin=(-90, -40, 86), torso=-4, head=-10, Lupperarm=-170, Llowerarm=-10, Rupperarm=-150,
             Rlowerarm=-20, Lupperleg=-8, Llowerleg=10, Rupperleg=-2, Rlowerleg=6, weapon=40, cape=40)


def windup(side_arm="L", height=1.0):
    """An arm drawn back above the head, the body leaning away."""
    return pose(torso=-10, head=-4, groin=(-3, -4, 2), Lupperarm=-150 * height, Llowerarm=-10, weapon=-70,
                Lupperleg=-20, Llowerleg=20, Rupperleg=16, Rlowerleg=6)


def blow(depth=1.0):
    """The arm swung through in front, the body leaning in."""
    return pose(torso=14 * depth, head=4, groin=(4, 10 * depth, 6 * depth), Lupperarm=-70, Llowerarm=-30,
                weapon=50 * depth, Rupperarm=-10, Rlowerarm=-30, Lupperleg=-34, Llowerleg=38, Lfoot=-8,
                Rupperleg=26, Rlowerleg=10, Rfoot=-16)


# ----------------------------------------------------------------------------------- movements

MOVES = []


def move(name, length, keys, loop, transition=6, draw_order=None):
    MOVES.append({"name": name, "length": length, "loop": loop, "transition": transition, "keys": keys,
                  "drawOrder": draw_order})


def cycle(length, poses, curve=EASE):
    """Poses spread evenly over a loop that ends where it began."""
    step = length / len(poses)
    keys = [(round(i * step, 2), p, curve) for i, p in enumerate(poses)]
    keys.append((length, poses[0], curve))
    return keys


def strike(hold_pose, wind, hit, length, anticipation=0.3, hit_at=0.45, back=None):
    """Stance, wind-up (slow in), the blow (fast), a short hold, back to the stance."""
    keys = [(0, STANCE, EASE), (round(length * anticipation), wind, SLOW_IN), (round(length * hit_at), hit, FAST),
            (round(length * (hit_at + 0.2)), hold_pose or hit, EASE), (length, back or STANCE, EASE)]
    return keys


# Standing and portraits
move("Standing", 120, cycle(120, [STANCE, BREATHE]), True, 8)
move("Portrait", 180, cycle(180, [pose(head=-4, torso=-2), pose(BREATHE, head=-6, Rupperarm=-20)]), True, 8)
move("WalkForward", 40, cycle(40, [
    pose(Lupperleg=-30, Llowerleg=10, Rupperleg=24, Rlowerleg=22, groin=(0, 0, 2), Lupperarm=-4, Rupperarm=-30,
         torso=6),
    pose(Lupperleg=-2, Llowerleg=36, Rupperleg=0, Rlowerleg=4, groin=(0, 0, -3), torso=5),
    pose(Lupperleg=24, Llowerleg=22, Rupperleg=-30, Rlowerleg=10, groin=(0, 0, 2), Lupperarm=-26, Rupperarm=-4,
         torso=6),
    pose(Lupperleg=0, Llowerleg=4, Rupperleg=-2, Rlowerleg=36, groin=(0, 0, -3), torso=5)], LINEAR), True, 6)
move("WalkBackward", 40, cycle(40, [
    pose(Lupperleg=20, Llowerleg=30, Rupperleg=-22, Rlowerleg=8, groin=(0, 0, 2), torso=-4, head=-4),
    pose(Lupperleg=0, Llowerleg=6, Rupperleg=4, Rlowerleg=30, groin=(0, 0, -2), torso=-3),
    pose(Lupperleg=-22, Llowerleg=8, Rupperleg=20, Rlowerleg=30, groin=(0, 0, 2), torso=-4, head=-4),
    pose(Lupperleg=4, Llowerleg=30, Rupperleg=0, Rlowerleg=6, groin=(0, 0, -2), torso=-3)], LINEAR), True, 6)

# Rests: a plain breather (the lucky push and a fall only just survived), and four ways of catching
# breath (looping).
move("Rest", 150, cycle(150, [pose(torso=8, head=4, Lupperarm=-14, Llowerarm=-26, weapon=60, groin=(0, 0, 3)),
                              pose(torso=11, head=7, Lupperarm=-12, Llowerarm=-24, weapon=62, groin=(0, 0, 5))]),
     True, 10)
move("Rest1", 150, cycle(150, [pose(torso=18, head=10, Lupperarm=-10, Llowerarm=-30, weapon=70, groin=(0, 0, 6),
                                    Lupperleg=-14, Llowerleg=20),
                               pose(torso=22, head=14, Lupperarm=-8, Llowerarm=-28, weapon=72, groin=(0, 0, 8),
                                    Lupperleg=-16, Llowerleg=24)]), True, 10)
move("Rest2", 140, cycle(140, [pose(ARMS_UP, torso=-10, head=-14, Lupperarm=-120, Rupperarm=-130),
                               pose(ARMS_UP, torso=-12, head=-18, Lupperarm=-130, Rupperarm=-138)]), True, 10)
move("Rest3", 160, cycle(160, [pose(CROUCH, head=6, weapon=60, Lupperarm=-20, Llowerarm=-40),
                               pose(CROUCH, head=10, weapon=64, groin=(0, 0, 18), Lupperarm=-22, Llowerarm=-38)]),
     True, 10)
move("Rest4", 120, cycle(120, [pose(torso=-4, head=-8, Lupperarm=-40, Llowerarm=-120, weapon=110,
                                    Rupperarm=-60, Rlowerarm=-100),
                               pose(torso=-6, head=-12, Lupperarm=-44, Llowerarm=-124, weapon=112,
                                    Rupperarm=-62, Rlowerarm=-104, groin=(0, 0, 2))]), True, 10)

# The nine attacks: one blow each, from the same wind-up family.
move("Attack1", 40, strike(None, windup(), blow(), 40), False)
move("Attack2", 44, strike(None, windup(height=0.8), pose(blow(0.8), weapon=20, Llowerarm=-80), 44), False)
move("Attack3", 36, strike(None, pose(GUARD, Lupperarm=10, Llowerarm=-40, weapon=30, torso=-8),
                           pose(blow(1.1), Lupperarm=-90, Llowerarm=-10, weapon=0), 36, 0.35, 0.5), False)
move("Attack4", 48, strike(None, pose(windup(), Lupperarm=-180, torso=-16),
                           pose(blow(1.3), Lupperarm=-40, weapon=90, head=10), 48, 0.35, 0.5), False)
move("Attack5", 42, strike(None, pose(windup(), Lupperarm=-100, Llowerarm=40, weapon=-120),
                           pose(blow(), Lupperarm=-110, Llowerarm=-40, weapon=-20, torso=6), 42), False)
move("Attack6", 50, [(0, STANCE, EASE), (12, windup(), SLOW_IN), (20, blow(), FAST),
                     (30, pose(windup(), Lupperarm=-130), SLOW_IN), (38, pose(blow(1.2), weapon=70), FAST),
                     (50, STANCE, EASE)], False)
move("Attack7", 46, strike(None, pose(CROUCH, Lupperarm=20, Llowerarm=-10, weapon=60),
                           pose(ARMS_UP, groin=(0, 6, -10), Lupperarm=-170, weapon=-40, Lupperleg=-10), 46), False)
move("Attack8", 44, strike(pose(blow(), groin=(0, 30, 10)), pose(windup(), groin=(0, -10, 0)),
                           pose(blow(1.2), groin=(0, 24, 10), Lupperarm=-95, Llowerarm=-5, weapon=-5), 44, 0.3, 0.42),
     False)
move("Attack9", 56, [(0, STANCE, EASE), (14, pose(windup(), groin=(-30, -6, 2)), SLOW_IN),
                     (26, pose(blow(), groin=(20, 12, 8)), FAST), (36, pose(blow(1.2), groin=(10, 16, 8), head=8), EASE),
                     (56, STANCE, EASE)], False)

# Defences: shield up, parry, dodge, duck.
move("Defend1", 40, strike(pose(GUARD, Rupperarm=-80, Rlowerarm=-20, torso=-6),
                           pose(GUARD, torso=-4), pose(GUARD, Rupperarm=-86, Rlowerarm=-14, torso=-8, head=-8), 40,
                           0.15, 0.3), False)
move("Defend2", 40, strike(pose(GUARD, Lupperarm=-60, Llowerarm=-80, weapon=-60),
                           pose(GUARD, Lupperarm=-40), pose(GUARD, Lupperarm=-70, Llowerarm=-90, weapon=-70, torso=-6),
                           40, 0.15, 0.3), False)
move("Defend3", 40, strike(pose(CROUCH, groin=(-6, -22, 14), torso=-14),
                           pose(GUARD, groin=(0, -6, 4)), pose(CROUCH, groin=(-8, -26, 12), torso=-18, head=-10),
                           40, 0.15, 0.3), False)
move("Defend4", 40, strike(pose(CROUCH, groin=(10, 0, 30), torso=30, head=20),
                           pose(GUARD), pose(CROUCH, groin=(12, 0, 34), torso=34, head=24, Rupperarm=-150), 40,
                           0.15, 0.3), False)

# Blows taken.
move("Hurt1", 30, [(0, STANCE, EASE), (5, pose(torso=-14, head=-20, groin=(-6, -8, 0)), FAST),
                   (14, pose(torso=-10, head=-14, groin=(-4, -6, 0)), EASE), (30, STANCE, EASE)], False, 2)
move("Hurt2", 32, [(0, STANCE, EASE), (5, pose(torso=20, head=24, groin=(8, -4, 6), Lupperarm=10, Rupperarm=6),
                                       FAST), (16, pose(torso=16, head=18, groin=(6, -4, 5)), EASE),
                   (32, STANCE, EASE)], False, 2)
move("Hurt3", 36, [(0, STANCE, EASE), (4, pose(ARMS_UP, torso=-20, head=-26, groin=(-14, -12, 0)), FAST),
                   (18, pose(torso=-12, head=-16, groin=(-8, -10, 2)), EASE), (36, STANCE, EASE)], False, 2)

# Shoves.
SHOVE_OUT = pose(torso=20, head=6, groin=(6, 14, 6), Lupperarm=-88, Llowerarm=-4, weapon=60, Rupperarm=-84,
                 Rlowerarm=-6, Lupperleg=-36, Llowerleg=40, Rupperleg=30, Rlowerleg=10)
move("Shove", 40, strike(None, pose(CROUCH, Lupperarm=-40, Llowerarm=-80, Rupperarm=-40, Rlowerarm=-80),
                         SHOVE_OUT, 40), False)
move("Shove1", 40, strike(None, pose(CROUCH, torso=6), pose(SHOVE_OUT, groin=(6, 24, 8)), 40, 0.25, 0.4), False)
move("Shove2", 42, strike(None, pose(CROUCH, Rupperarm=-20, Rlowerarm=-110),
                          pose(SHOVE_OUT, Lupperarm=-30, Llowerarm=-70, weapon=0), 42), False)
move("Shove3", 44, strike(None, pose(GUARD, Lupperleg=-10),
                          pose(GUARD, torso=-12, Lupperleg=-100, Llowerleg=0, Lfoot=-20, groin=(0, -6, -2)), 44),
     False)
move("Shoved", 40, [(0, STANCE, EASE), (6, pose(ARMS_UP, torso=-24, head=-20, groin=(-10, -16, 2),
                                                Lupperleg=-30, Rupperleg=20), FAST),
                    (24, pose(torso=-10, head=-8, groin=(-4, -8, 4), Lupperarm=-60, Rupperarm=-70), EASE),
                    (40, STANCE, EASE)], False, 2)

# The Smite charge (three turns, each held in a loop) and its blow.
move("ChargeUp1", 60, cycle(60, [pose(CROUCH, Lupperarm=-120, Llowerarm=-40, weapon=-60),
                                 pose(CROUCH, Lupperarm=-126, Llowerarm=-44, weapon=-66, groin=(0, 0, 18))]), True)
move("ChargeUp2", 50, cycle(50, [pose(ARMS_UP, groin=(0, 0, 6)),
                                 pose(ARMS_UP, groin=(0, 0, 2), Lupperarm=-172, head=-16)]), True)
move("ChargeUp3", 40, cycle(40, [pose(ARMS_UP, groin=(0, 0, -6), Lupperarm=-178, weapon=-10, Lupperleg=-10),
                                 pose(ARMS_UP, groin=(0, 0, -10), Lupperarm=-176, weapon=-4, head=-20,
                                      Lupperleg=-14)]), True)
move("Smite", 60, [(0, pose(ARMS_UP, groin=(0, 0, -8)), EASE), (14, pose(ARMS_UP, Lupperarm=-190, torso=-16,
                                                                        groin=(0, -6, -12)), SLOW_IN),
                   (22, pose(blow(1.5), Lupperarm=-50, weapon=100, head=14), FAST),
                   (40, pose(blow(1.4), Lupperarm=-54, weapon=96), EASE), (60, STANCE, EASE)], False, 4)
move("Cleave", 60, [(0, STANCE, EASE), (16, pose(windup(), Lupperarm=-110, Llowerarm=30, weapon=-150,
                                                 torso=-20), SLOW_IN),
                    (26, pose(blow(1.3), Lupperarm=-100, Llowerarm=-60, weapon=10, torso=24), FAST),
                    (34, pose(blow(1.4), Lupperarm=-40, Llowerarm=-50, weapon=40, torso=26), EASE),
                    (60, STANCE, EASE)], False)
move("Zeal", 70, [(0, STANCE, EASE), (18, pose(CROUCH, Lupperarm=-30, Rupperarm=-30), SLOW_IN),
                  (30, pose(ARMS_UP, groin=(0, 0, -8), head=-24, torso=-14), OVER),
                  (54, pose(ARMS_UP, groin=(0, 0, -6), head=-20, torso=-12), EASE), (70, STANCE, EASE)], False)
move("Rainmaker", 70, [(0, STANCE, EASE), (20, pose(CROUCH, Lupperarm=-200, Llowerarm=10, weapon=-90,
                                                    torso=-18), SLOW_IN),
                       (30, pose(ARMS_UP, Lupperarm=-140, weapon=20, torso=10, groin=(0, 6, -4)), FAST),
                       (50, pose(ARMS_UP, Lupperarm=-130, weapon=24, torso=12, head=-16), EASE), (70, STANCE, EASE)],
     False)

# Taunts.
move("Taunt1", 90, [(0, STANCE, EASE), (12, pose(torso=-8, head=-10, Lupperarm=-150, Llowerarm=-30, weapon=-40),
                                        OVER),
                    (30, pose(torso=-6, head=-14, Lupperarm=-160, Llowerarm=-50, weapon=-30), EASE),
                    (48, pose(torso=-8, head=-10, Lupperarm=-150, Llowerarm=-30, weapon=-40), EASE),
                    (66, pose(torso=-6, head=-14, Lupperarm=-160, Llowerarm=-50, weapon=-30), EASE),
                    (90, STANCE, EASE)], False)
move("Taunt2", 90, [(0, STANCE, EASE), (14, pose(head=-14, torso=-6, Rupperarm=-100, Rlowerarm=-120,
                                                 groin=(4, 0, 0)), OVER),
                    (40, pose(head=-18, torso=-8, Rupperarm=-150, Rlowerarm=-20, groin=(4, 0, -2)), FAST),
                    (64, pose(head=-16, torso=-6, Rupperarm=-150, Rlowerarm=-10), EASE), (90, STANCE, EASE)], False)
move("Taunt3", 90, cycle(90, [STANCE,
                              pose(torso=16, head=18, Lupperarm=40, Llowerarm=-90, Rupperarm=30, Rlowerarm=-90,
                                   groin=(0, 0, 6), Lupperleg=-20, Llowerleg=30),
                              pose(torso=18, head=10, Lupperarm=44, Llowerarm=-100, Rupperarm=36, Rlowerarm=-100,
                                   groin=(0, 0, 2), Lupperleg=-4, Llowerleg=10)]), False)
move("Taunt4", 90, [(0, STANCE, EASE), (16, pose(groin=(0, 0, -20), Lupperleg=-30, Llowerleg=40,
                                                 Rupperleg=-20, Rlowerleg=50, ARMS_UP=None, **ARMS_UP), OVER),
                    (30, pose(groin=(0, 0, 0), **ARMS_UP), FAST),
                    (46, pose(groin=(0, 0, -20), Lupperleg=-30, Llowerleg=40, Rupperleg=-20, Rlowerleg=50,
                              **ARMS_UP), OVER),
                    (60, pose(groin=(0, 0, 0), **ARMS_UP), FAST), (90, STANCE, EASE)], False)
move("TauntFart", 90, [(0, STANCE, EASE), (18, pose(torso=36, head=-20, groin=(0, -8, 10), Lupperleg=-24,
                                                    Llowerleg=20, Rupperleg=-10, Rlowerleg=14,
                                                    Lupperarm=20, Rupperarm=16), SLOW_IN),
                       (40, pose(torso=40, head=-24, groin=(0, -10, 8), Lupperleg=-28, Llowerleg=22,
                                 Lupperarm=30, Rupperarm=20), OVER),
                       (60, pose(torso=34, head=-14, groin=(0, -8, 10)), EASE), (90, STANCE, EASE)], False)

# The jump, its landing and the leap attack (the jump arc itself is the figure's own).
move("Jump", 40, [(0, STANCE, EASE), (8, CROUCH, SLOW_IN),
                  (16, pose(groin=(0, 0, -6), Lupperleg=-10, Llowerleg=30, Rupperleg=10, Rlowerleg=40,
                            Lupperarm=-150, Rupperarm=-140, head=-10), FAST),
                  (40, pose(groin=(0, 0, -2), Lupperleg=-40, Llowerleg=60, Rupperleg=-30, Rlowerleg=70,
                            Lupperarm=-100, Rupperarm=-90), EASE)], False, 3)
move("Somersalt", 45, [(0, CROUCH, EASE), (10, pose(CROUCH, groin=(0, 0, -20), Lupperleg=-110, Llowerleg=120,
                                                    Rupperleg=-110, Rlowerleg=120, torso=40, head=30), FAST),
                       (35, pose(CROUCH, groin=(0, 0, -20), Lupperleg=-120, Llowerleg=130, Rupperleg=-116,
                                 Rlowerleg=126, torso=44, head=34, Lupperarm=-60, Rupperarm=-60), EASE),
                       (45, pose(CROUCH, groin=(0, 0, -10)), EASE)], False, 3)
move("JumpLand", 24, [(0, pose(groin=(0, 0, -4), Lupperleg=-30, Llowerleg=40), EASE),
                      (5, pose(CROUCH, groin=(0, 0, 22), scale=None), FAST), (12, pose(CROUCH, groin=(0, 0, 14)), EASE),
                      (24, STANCE, OVER)], False, 2)
move("AttackLeap1", 40, [(0, CROUCH, EASE), (12, pose(windup(), groin=(0, 0, -10), Lupperleg=-60, Llowerleg=80,
                                                       Rupperleg=-30, Rlowerleg=90), SLOW_IN),
                         (40, pose(windup(1.1), groin=(0, 0, -14), Lupperarm=-175, Lupperleg=-70, Llowerleg=90,
                                   Rupperleg=-40, Rlowerleg=100), EASE)], False, 3)
move("AttackLeap2", 40, [(0, pose(windup(1.1), Lupperarm=-175), EASE), (8, pose(blow(1.4), Lupperarm=-40,
                                                                           weapon=100), FAST),
                         (22, pose(blow(1.3), groin=(6, 14, 16), Lupperarm=-44, weapon=96), EASE),
                         (40, STANCE, EASE)], False, 2)

# Falls and deaths.
move("Death", 180, [(0, STANCE, EASE), (10, pose(torso=-20, head=-30, groin=(-10, -10, 4), Lupperarm=-120,
                                                 Rupperarm=-100), FAST),
                    (36, pose(LYING, groin=(-80, -36, 80)), SLOW_IN), (44, LYING, OVER), (180, LYING, EASE)], False, 4)
move("DeathFall", 60, [(0, pose(ARMS_UP, head=-20), EASE), (20, pose(ARMS_UP, Lupperarm=-130, Rupperarm=-190,
                                                                     torso=-20, groin=(-30, 0, 0)), EASE),
                       (40, pose(ARMS_UP, Lupperarm=-190, Rupperarm=-130, torso=-30, groin=(-60, 0, 0)), EASE),
                       (60, pose(ARMS_UP, Lupperarm=-150, Rupperarm=-170, torso=-34, groin=(-90, 0, 0)), EASE)],
     False, 3)
move("ArmsFlailing", 30, cycle(30, [pose(ARMS_UP, Lupperarm=-200, Rupperarm=-120, head=-20, Lupperleg=-30,
                                         Rupperleg=10),
                                    pose(ARMS_UP, Lupperarm=-120, Rupperarm=-200, head=-16, Lupperleg=10,
                                         Rupperleg=-30)], LINEAR), True, 3)
move("FallInWater", 60, [(0, pose(ARMS_UP, Lupperarm=-200, Rupperarm=-120), EASE),
                         (20, pose(ARMS_UP, groin=(0, 0, 40), head=-30), SLOW_IN),
                         (60, pose(ARMS_UP, groin=(0, 0, 140), Lupperarm=-180, Rupperarm=-180, head=-34), EASE)],
     False, 3)
move("RidingFall", 60, cycle(60, [pose(ARMS_UP, groin=(-20, 0, 0), Lupperleg=-60, Llowerleg=40, Rupperleg=-20,
                                       Rlowerleg=60),
                                  pose(ARMS_UP, groin=(-30, 0, 0), Lupperleg=-30, Llowerleg=70, Rupperleg=-50,
                                       Rlowerleg=30, Lupperarm=-200, Rupperarm=-130)]), True, 3)

# Mercy.
move("Spare", 90, [(0, STANCE, EASE), (20, pose(torso=10, head=14, Lupperarm=30, Llowerarm=-10, weapon=80,
                                                Rupperarm=-60, Rlowerarm=-60), EASE),
                   (90, pose(torso=12, head=18, Lupperarm=32, Llowerarm=-10, weapon=84, Rupperarm=-64,
                             Rlowerarm=-64), EASE)], False)
move("Yield", 90, [(0, STANCE, EASE), (24, pose(CROUCH, groin=(0, 0, 40), Lupperleg=-80, Llowerleg=150,
                                                Rupperleg=-2, Rlowerleg=90, torso=20, head=24, ARMS_UP=None,
                                                Lupperarm=-150, Rupperarm=-150), SLOW_IN),
                   (90, pose(CROUCH, groin=(0, 0, 42), Lupperleg=-82, Llowerleg=152, Rupperleg=-4, Rlowerleg=92,
                             torso=24, head=30, Lupperarm=-156, Rupperarm=-154), EASE)], False)

# Fishing.
move("Fishing", 120, cycle(120, [pose(Lupperarm=-60, Llowerarm=-60, weapon=-20, torso=6, head=6),
                                 pose(Lupperarm=-64, Llowerarm=-56, weapon=-16, torso=8, head=10, groin=(0, 0, 1))]),
     True, 8)
move("CaughtFish", 90, [(0, pose(Lupperarm=-60, Llowerarm=-60, weapon=-20), EASE),
                        (14, pose(ARMS_UP, Lupperarm=-170, weapon=-60, torso=-16), FAST),
                        (40, pose(ARMS_UP, Lupperarm=-176, weapon=-56, torso=-12, groin=(0, 0, -10)), OVER),
                        (90, pose(ARMS_UP, Lupperarm=-170, weapon=-60, torso=-10), EASE)], False)

# Archery.
DRAW = pose(Lupperarm=-100, Llowerarm=10, weapon=-90, Rupperarm=-92, Rlowerarm=-70, torso=-4, head=-2)
move("AttackArrow", 60, [(0, STANCE, EASE), (14, pose(DRAW, Rlowerarm=-10), EASE), (34, DRAW, SLOW_IN),
                         (38, pose(DRAW, Rupperarm=-60, Rlowerarm=-110, head=-6), FAST), (60, STANCE, EASE)], False)

# Dances of the tournament victory (looping).
move("DanceLoop1", 60, cycle(60, [pose(ARMS_UP, groin=(0, 0, 4), Lupperleg=-30, Llowerleg=40),
                                  pose(ARMS_UP, groin=(0, 0, -6), Rupperleg=-30, Rlowerleg=40, head=-18)]), True)
move("DanceLoop2", 64, cycle(64, [pose(torso=-10, Lupperarm=-90, Llowerarm=-90, Rupperarm=-90, Rlowerarm=-90,
                                       groin=(-10, -6, 2), Lupperleg=20),
                                  pose(torso=10, Lupperarm=-80, Llowerarm=-100, Rupperarm=-80, Rlowerarm=-100,
                                       groin=(10, 6, 2), Rupperleg=-20)]), True)
move("DanceLoop3", 80, cycle(80, [pose(CROUCH, Lupperarm=-160, Rupperarm=-30),
                                  pose(CROUCH, groin=(0, 0, 6), Lupperarm=-30, Rupperarm=-160),
                                  pose(groin=(0, 0, -12), Lupperleg=-60, Llowerleg=70, **ARMS_UP)]), True)

# Riding: seated, lance couched.
move("WaitingHorse", 120, cycle(120, [SEAT, pose(SEAT, torso=6, head=4, groin=(0, 0, 95))]), True, 0)
move("RidingHorse", 30, cycle(30, [pose(SEAT, groin=(0, 0, 92), torso=10), pose(SEAT, groin=(0, 0, 97), torso=14)],
                              LINEAR), True, 0)
move("Lunge", 40, cycle(40, [pose(SEAT, torso=22, head=-10, Lupperarm=-20, Llowerarm=-76, weapon=96),
                             pose(SEAT, torso=26, head=-12, Lupperarm=-22, Llowerarm=-74, weapon=94,
                                  groin=(0, 0, 96))]), True, 0)
move("RidingWonJoust", 90, cycle(90, [pose(SEAT, Lupperarm=-150, Llowerarm=-20, weapon=-10, torso=-6, head=-14),
                                      pose(SEAT, Lupperarm=-160, Llowerarm=-30, weapon=-20, torso=-8, head=-18,
                                           Rupperarm=-150)]), True, 0)
move("RidingLostJoust", 90, cycle(90, [pose(SEAT, torso=26, head=24, Lupperarm=10, Llowerarm=-40, weapon=130),
                                       pose(SEAT, torso=28, head=30, Lupperarm=12, Llowerarm=-38, weapon=132)]),
     True, 0)
for target, hit in (("Head", pose(SEAT, head=-40, torso=-18, Rupperarm=-140)),
                    ("Torso", pose(SEAT, torso=-30, head=-16, groin=(-10, -6, 92), Rupperarm=-120)),
                    ("Shield", pose(SEAT, torso=-14, Rupperarm=-70, Rlowerarm=-70, head=-8))):
    move("RidingHit" + target, 60, [(0, SEAT, EASE), (6, hit, FAST), (30, pose(hit, torso=hit.get("torso", 0) / 2),
                                                                    EASE), (60, SEAT, EASE)], True, 0)

# The items.
move("DrinkPotion", 70, [(0, STANCE, EASE), (14, pose(Rupperarm=-110, Rlowerarm=-100), EASE),
                         (24, pose(Rupperarm=-130, Rlowerarm=-110, head=-24, torso=-10), EASE),
                         (52, pose(Rupperarm=-136, Rlowerarm=-112, head=-30, torso=-12), EASE), (70, STANCE, EASE)],
     False)
move("ThrowFirework", 60, [(0, STANCE, EASE), (18, pose(windup(), Rupperarm=-170, Rlowerarm=40), SLOW_IN),
                           (26, pose(blow(), Rupperarm=-80, Rlowerarm=-20), FAST), (60, STANCE, EASE)], False)
move("UseItemA", 60, [(0, STANCE, EASE), (16, pose(Rupperarm=-90, Rlowerarm=-60, head=-6), EASE),
                      (44, pose(Rupperarm=-94, Rlowerarm=-64, head=-10, groin=(0, 0, 2)), EASE), (60, STANCE, EASE)],
     False)
move("UseItemB", 60, [(0, STANCE, EASE), (16, pose(ARMS_UP, Rupperarm=-170, Lupperarm=-60), OVER),
                      (44, pose(ARMS_UP, Rupperarm=-176, Lupperarm=-60, head=-18), EASE), (60, STANCE, EASE)], False)


# -------------------------------------------------------------------------------- key tables

CHANNELS = ("rotation", "x", "y")


def _values(p, bone):
    """(rotation offset, x, y) of a bone in a pose, relative to the setup pose."""
    v = p.get(bone)
    if v is None:
        return (0.0, 0.0, 0.0)
    if isinstance(v, (int, float)):
        return (float(v) - SETUP.get(bone, 0), 0.0, 0.0)
    rot, dx, dy = v
    return (float(rot), float(dx), float(dy))


def _clean(p):
    return {k: v for k, v in p.items() if k in SETUP and v is not None}


def key_table(m):
    """A movement as the skeleton file holds it."""
    keys = [(f, _clean(p), c) for f, p, c in m["keys"]]
    bones = {}
    for name in SETUP:
        if not any(name in p for _f, p, _c in keys):
            continue
        channels = {}
        for ci, ch in enumerate(CHANNELS):
            seq = [(f, round(_values(p, name)[ci], 3), c) for f, p, c in keys]
            if all(v == 0 for _f, v, _c in seq):
                continue
            out = []
            for i, (f, v, c) in enumerate(seq):
                k = [f, v]
                if i + 1 < len(seq) and c != LINEAR:
                    k.append(c)
                out.append(k)
            channels[ch] = out
        if channels:
            bones[name] = channels
    out = {"name": m["name"], "length": m["length"], "transition": m["transition"], "loop": m["loop"],
           "bones": bones}
    if m.get("drawOrder"):
        out["drawOrder"] = m["drawOrder"]
    return out


def movements():
    return [key_table(m) for m in MOVES]
