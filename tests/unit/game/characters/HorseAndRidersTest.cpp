/*
 * Tests horses, jousters, their shadows and archers as figures on the fixture's stage. A test
 * builds a record, makes the figure from it, sets the phase, the pause or a movement, and steps
 * frames before reading bones, speeds and faces. Horses are moved on by the clock only while a
 * character figure is there too, so some tests add a rider they otherwise don't use.
 * GlobalVars::gamePaused and `phase` are shared state that steers what a frame does.
 */
#include <cmath>
#include <numbers>

#include "FigureTestSupport.h"
#include "game/characters/Archer.h"
#include "game/characters/Eyes.h"
#include "game/characters/HorseObject.h"
#include "game/characters/Jouster.h"
#include "game/characters/JousterShadow.h"
#include "game/characters/Mouth.h"

namespace gld::testing {
namespace {

using FigureHorse = FigureTest;
using FigureRider = FigureTest;

// Takes the name from the number, so that the record's two fields for the kind agree.
std::shared_ptr<HorseObject> horseOfKind(int kind) {
    auto h = HorseObject::create();
    h->horseTypeNum = kind;
    h->horseType = h->kindName(kind);
    return h;
}

TEST_F(FigureHorse, EachKindHasItsArmatureAndOnlyTheChargerIsTintedAndSaddled) {
    const std::pair<int, const char*> kinds[] = {{1, "anims/horseAnims"},
                                                 {2, "anims/skeletonHorseAnims"},
                                                 {3, "anims/unicornHorseAnims"},
                                                 {4, "anims/nightmareHorseAnims"}};
    for (auto [kind, armature] : kinds) {
        auto record = horseOfKind(kind);
        // Three different colours, so a bone tinted from the wrong field is noticed.
        record->skinColor = 0x723600;
        record->hairColor = 0;
        record->armourColorB = 0x2244AA;
        auto h = horse(record);
        ASSERT_NE(h->armature(), nullptr) << kind;
        EXPECT_EQ(h->armature()->name(), armature);
        EXPECT_EQ(h->currentMovement(), "standing");
        Bone* saddle = h->armature()->bone("saddle");
        ASSERT_NE(saddle, nullptr);
        EXPECT_EQ(saddle->showsImage(), kind == 1) << kind;
        EXPECT_TRUE(h->getBonePoint("saddle", stage.get())) << kind;  // the seat is there all the same
        if (kind == 1) {
            for (std::string_view b : Horse::tintBones()) {
                Bone* bone = h->armature()->bone(b);
                ASSERT_TRUE(bone && bone->image()) << b;
                // The blanket takes the armour's second colour, mane, hair and tail the hair
                // colour, and the remaining tinted bones the skin colour.
                const std::uint32_t want = b == "blanket"                                ? 0x2244AA
                                           : (b == "mane" || b == "hair" || b == "tail") ? 0u
                                                                                         : 0x723600;
                EXPECT_EQ(bone->image()->color(), want) << b;
            }
        } else {
            // White leaves an image as drawn, so the other kinds keep their own colours in spite
            // of the record's.
            EXPECT_EQ(h->armature()->bone("neck")->image()->color(), 0xFFFFFFu);
        }
        h->killMe();
    }
    // A kind without an armature still gives a horse object: the name is traced, animate() does
    // nothing harmful and a bone's point comes back empty.
    TraceCapture trace;
    auto donkey = HorseObject::create();
    donkey->horseType = "Donkey";
    auto h = horse(donkey);
    EXPECT_EQ(h->armature(), nullptr);
    EXPECT_TRUE(trace.contains("Donkey"));
    h->animate("run");
    EXPECT_EQ(h->getBonePoint("saddle", stage.get()), std::nullopt);
}

TEST_F(FigureHorse, WithoutARecordItDrawsItsOwnCopyOfTheFirstStableHorse) {
    auto player = newKnight();
    {
        // The stable hasn't been set up yet, so there is no horse to copy.
        TraceCapture trace;
        auto h = horse(nullptr);
        EXPECT_EQ(h->armature(), nullptr);
        EXPECT_TRUE(trace.contains("no stable horse"));
    }
    tomeOfTime::setupHorses();
    auto first = tomeOfTime::horsesForSaleToday.front();
    auto h = horse(nullptr);
    ASSERT_NE(h->horseObject(), nullptr);
    // A different object with the same name: changing the drawn horse leaves the one for sale
    // alone. The player doesn't come to own a horse through it either.
    EXPECT_NE(h->horseObject(), first);
    EXPECT_EQ(h->horseObject()->characterName, first->characterName);
    EXPECT_EQ(player->horseObject, nullptr);
    EXPECT_FALSE(player->ownsHorse);
    // The stable swaps the record and resets: the new kind stands in its setup pose.
    h->setHorseObject(horseOfKind(3));
    h->resetArmature();
    EXPECT_EQ(h->armature()->name(), "anims/unicornHorseAnims");
    EXPECT_EQ(h->currentMovement(), "");
    EXPECT_TRUE(world->contains(h->armature().get()));
}

TEST_F(FigureHorse, FadesInOverTwentyFramesPausedOrNotAndEasesTwiceWhenRunning) {
    GlobalVars::gamePaused = true;
    auto h = horse(horseOfKind(1));
    EXPECT_DOUBLE_EQ(h->alpha(), 0);
    // The checks after 19 and 20 frames together place the end of the fade on the twentieth.
    frame(19);
    EXPECT_LT(h->alpha(), 0.99);
    frame();
    EXPECT_GE(h->alpha(), 0.99);
    GlobalVars::gamePaused = false;
    h->animSpeed = 0.4;
    const double s = h->armature()->speed();
    frame();
    // One frame applies both factors, so the speed falls to 0.675 of what it was.
    EXPECT_NEAR(h->armature()->speed(), s * 0.75 * 0.9, 1e-12);
    // A horse alone does not move: only the character figures advance the clock.
    h->animate("run");
    frame(30);
    EXPECT_DOUBLE_EQ(h->armature()->movementTime(), 0);
    // animate restarts the current movement.
    auto rider = figure(armouredKnight());
    frame(30);
    EXPECT_GT(h->armature()->movementTime(), 0);
    h->animate("run");
    EXPECT_DOUBLE_EQ(h->armature()->movementTime(), 0);
}

TEST_F(FigureHorse, TheSaddlesTurnIsInRadiansAndAMirroredRiderTurnsWithIt) {
    auto plain = horse(horseOfKind(1));
    auto mirrored = horse(horseOfKind(1));
    mirrored->setScaleX(-1);
    mirrored->setX(600);
    // Not read below, but without a character figure the clock wouldn't move the horses and the
    // saddles wouldn't tilt.
    auto rider = figure(armouredKnight());
    plain->animate("run");
    mirrored->animate("run");
    frame(17);
    const double a = plain->getBoneRotation("saddle");
    const double b = mirrored->getBoneRotation("saddle");
    EXPECT_GT(std::abs(a), 0.01);  // a gallop tilts the saddle by a few degrees, not 1/57 of it
    // 0.5 radians is about 29 degrees. A tilt of 5 degrees is 0.087; converted to radians a second
    // time it would be 0.0015 and miss the lower bound.
    EXPECT_LT(std::abs(a), 0.5);
    EXPECT_NEAR(b, -a, 1e-9);
    EXPECT_DOUBLE_EQ(plain->getBoneRotation("noSuchBone"), 0);
}

TEST_F(FigureRider, TheRidersSpeedFollowsTheScreensPhase) {
    auto j = figure<Jouster>(armouredKnight());
    j->horseSpeedMax = 20;
    // Traced over five frames: 19.85, 19.95, 20.05, then no further step, because the top speed of
    // 20 has been passed.
    j->horseSpeed = 19.75;
    phase = "charging";
    frame(5);
    EXPECT_NEAR(j->horseSpeed, 20.05, 1e-9);  // a step of 0.1 may pass the top speed once
    EXPECT_DOUBLE_EQ(j->backupHorseSpeed, j->horseSpeed);
    phase = "impact";
    // On impact the speed is restored from the backup kept while charging, so this 3 gives way to
    // 20.05.
    j->horseSpeed = 3;
    frame();
    EXPECT_DOUBLE_EQ(j->horseSpeed, j->backupHorseSpeed);
    phase = "endTilt";
    j->horseSpeed = 20;
    int frames = 0;
    // Slowing from 20 to a stop should take about 35 seconds, or 2100 frames; the limit of 5000
    // ends the loop if the rider doesn't stop.
    while (j->horseSpeed > 0 && frames < 5000) {
        frame();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 35, 1);
    // A low speed drops to 0 within one frame instead of creeping towards it.
    j->horseSpeed = 0.29;
    frame();
    EXPECT_DOUBLE_EQ(j->horseSpeed, 0);
    phase = "";
    j->horseSpeed = 5;
    frame();
    EXPECT_DOUBLE_EQ(j->horseSpeed, 5);
    // Paused, the rider does not change speed.
    phase = "charging";
    GlobalVars::gamePaused = true;
    frame();
    EXPECT_DOUBLE_EQ(j->horseSpeed, 5);
}

TEST_F(FigureRider, TheLanceIsAimedAtHeadTorsoOrShield) {
    auto j = figure<Jouster>(armouredKnight());
    phase = "charging";
    std::map<std::string, double> offset;
    for (const char* target : {"head", "torso", "shield"}) {
        j->aimTarget = target;
        frame();
        // The offset is kept in radians and turned into degrees for the figures below.
        offset[target] = j->retrieveBone("weapon")->rotationOffset() * 180 / std::numbers::pi;
    }
    EXPECT_NEAR(offset["head"], -7.8583, 1e-9);
    EXPECT_NEAR(offset["torso"] - offset["head"], 5.5619, 1e-9);
    EXPECT_NEAR(offset["shield"] - offset["torso"], 5.744, 1e-9);
    phase = "impact";  // the aim stays until the next
    frame();
    // The shield was aimed at last: -7.8583 + 5.5619 + 5.744 = 3.4476.
    EXPECT_NEAR(j->retrieveBone("weapon")->rotationOffset() * 180 / std::numbers::pi, 3.4476, 1e-9);
}

TEST_F(FigureRider, AJousterRestartsEveryMovementAndHidesItsFarSide) {
    auto k = armouredKnight();
    k->characterScale = 1.2;
    // An entry is put in so that the empty array below shows that making the jouster clears it.
    k->effectsArray = Value::array({Value(1)});
    auto j = figure<Jouster>(k);
    EXPECT_DOUBLE_EQ(j->scaleX(), 1.2);
    EXPECT_EQ(k->effectsArray.length(), 0u);
    EXPECT_EQ(j->currentMovement(), "WaitingHorse");
    EXPECT_EQ(j->currentEyes(), Eyes::RIGHT);
    EXPECT_EQ(j->currentMouth(), Mouth::FROWN);
    // Moves the time off zero, so that 0 after the same movement is asked for again can only come
    // from a restart.
    frame(20);
    j->animate("WaitingHorse");
    EXPECT_DOUBLE_EQ(j->armature()->movementTime(), 0);
    // The jump arc shows every part; "RidingFall" hides the far side again.
    j->initJump(3, -10, 0, true);
    // The right arm and boot, the shield and the cape are on the far side; the left arm stays
    // visible.
    for (std::string_view part : {"Rupperarm", "Rboot", "shield", "cape"}) {
        Bone* b = j->retrieveBone(part);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->visible()) << part;
    }
    EXPECT_TRUE(j->retrieveBone("Lupperarm")->visible());
    // Unlike the base, a dead rider's movement can change.
    k->isAlive = false;
    // Two changes in a row: the second shows that "Death" doesn't hold the figure either.
    j->animate("Death");
    j->animate("RidingFall");
    EXPECT_EQ(j->currentMovement(), "RidingFall");
}

TEST_F(FigureRider, TiltResultsRunTheirFollowUpOnceAtTheEndOfTheFirstPass) {
    auto j = figure<Jouster>(armouredKnight());
    j->animateTiltResult("RidingWonJoust", true);
    j->animateTiltResult("RidingWonJoust", true);  // not added twice
    EXPECT_EQ(j->pendingFollowUps().size(), 1u);
    EXPECT_EQ(j->currentEyes(), Eyes::LARGE);
    EXPECT_EQ(j->currentMouth(), Mouth::HAPPY);
    // Its follow-up differs from the one already waiting, so it is queued next to it, while the
    // face changes at once.
    j->animateTiltResult("RidingHitTorso", false);  // both kinds pending: the later one stands
    EXPECT_EQ(j->pendingFollowUps().size(), 2u);
    EXPECT_EQ(j->currentEyes(), Eyes::PAIN);
    int frames = 0;
    // Steps until both follow-ups have run; the limit ends the loop if one stays pending.
    while (!j->pendingFollowUps().empty() && frames < 2000) {
        frame();
        ++frames;
    }
    EXPECT_EQ(j->currentMovement(), "RidingLostJoust");
    EXPECT_EQ(j->currentEyes(), Eyes::DOWN);
    // Another ten seconds, in which a follow-up that ran again would change the movement.
    frame(600);
    EXPECT_EQ(j->currentMovement(), "RidingLostJoust");
    // A follow-up on a destroyed jouster never runs.
    j->animateTiltResult("RidingWonJoust", true);
    // Destroyed while the follow-up is still waiting, so running it later would show up as a
    // movement.
    j->killMe();
    frame(600);
    EXPECT_EQ(j->currentMovement(), "");
}

TEST_F(FigureRider, AShadowCopiesItsCasterButNotItsFace) {
    auto k = armouredKnight();
    auto j = figure<Jouster>(k);
    // Made from the same record but kept off the stage, so that it has its caster before it goes
    // in at index 0, behind the jouster.
    auto s = figure<JousterShadow>(k, false);
    s->setShadowCaster(j);
    stage->addChildAt(s, 0);
    EXPECT_FALSE(s->retrieveBone("weapon")->showsImage());
    EXPECT_FALSE(s->retrieveBone("Rboot")->showsImage());
    j->setPosition(120, 330);
    j->setScaleX(-1);
    j->setRotation(0.1);
    j->animSpeed = 1.5;
    j->animate("RidingHorse", true, Eyes::ANGRY, Mouth::YELL);
    frame();
    EXPECT_DOUBLE_EQ(s->x(), 120);
    EXPECT_DOUBLE_EQ(s->y(), 330);
    EXPECT_DOUBLE_EQ(s->scaleX(), -1);
    EXPECT_DOUBLE_EQ(s->rotation(), 0.1);
    EXPECT_DOUBLE_EQ(s->animSpeed, 1.5);
    EXPECT_EQ(s->currentMovement(), "RidingHorse");
    // The caster now has angry eyes, but the shadow keeps the ones a jouster starts with.
    EXPECT_EQ(s->currentEyes(), Eyes::RIGHT);
    // A shadow whose caster has gone stands where it was.
    j->killMe();
    // Gives up the test's own handle as well, so the shadow has to manage without its caster in
    // the frames that follow.
    j.reset();
    frame(3);
    EXPECT_DOUBLE_EQ(s->x(), 120);
}

TEST_F(FigureRider, AnArcherIsSmallAndHoldsItsBow) {
    auto k = armouredKnight();
    k->characterScale = 1;
    k->battleType = std::string("archery");
    k->bow = 5;
    k->bowEnchanted = "ice";
    auto a = figure<Archer>(k);
    EXPECT_DOUBLE_EQ(a->scaleX(), k->characterScale * 0.33);  // taking up the bow recomputed the scale
    EXPECT_EQ(a->partTexture("weapon"), "weapon/bows/weapon35");
    EXPECT_EQ(a->retrieveBone("weapon")->image()->color(), 0x33CCFFu);
    auto poor = armouredKnight();
    poor->battleType = std::string("archery");
    // With no bow the weapon slot has no texture, though the record still names a sword as the
    // weapon in hand.
    poor->bow = 0;
    auto b = figure<Archer>(poor);
    EXPECT_EQ(b->partTexture("weapon"), "");
    // Made while the game is paused, the riders and archers take the record's back-reference at once.
    GlobalVars::gamePaused = true;
    // Another archer already exists for this record and no frame runs, so the back-reference must
    // move to the new one while it is being made.
    auto c = Character::make<Archer>(poor);
    EXPECT_EQ(poor->myCharacter.lock().get(), static_cast<CharacterFigure*>(c.get()));
}

}  // namespace
}  // namespace gld::testing
