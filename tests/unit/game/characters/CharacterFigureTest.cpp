/*
 * Tests the animated figure that draws a fighter from his record: its clothes, colours, weapon,
 * face, movement, jumps and disposal. A figure has no armature until it is added to the stage; on
 * arrival it picks a weapon, skins itself and starts standing, so tests set the record up first.
 * Afterwards record and figure affect each other: skinning reads the record and writes hair
 * colours into it, switching weapons rewrites its weapon fields, and damage to the record reaches
 * the figure through the back reference. Time moves only when a test steps frames, which makes
 * exact speeds, positions and poses predictable.
 */
#include <cmath>
#include <numbers>

#include "FigureTestSupport.h"
#include "game/characters/BattleTypes.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"

namespace gld::testing {
namespace {

using FigureCharacter = FigureTest;

// A missing bone or picture gives a marker wider than 24 bits, which no RGB colour can equal.
// Black, which is 0, therefore stays distinct from having no picture at all.
std::uint32_t tintOf(const Character& c, std::string_view part) {
    Bone* b = c.retrieveBone(part);
    return b && b->image() ? b->image()->color() : 0xDEADBEEF;
}

// A part without a bone reads as not shown, just like one whose picture is hidden.
bool shown(const Character& c, std::string_view part) {
    Bone* b = c.retrieveBone(part);
    return b && b->showsImage();
}

TEST_F(FigureCharacter, DoesNothingBeforeItArrivesThenStandsAtEightTenths) {
    auto k = armouredKnight();
    // The second argument keeps the figure off the stage, so the calls below run with no armature
    // and must pass without effect.
    auto f = figure(k, false);
    f->animSpeed = 2;
    f->animate("Attack3", false, Eyes::ANGRY, Mouth::YELL);
    f->pauseAnim();
    f->changeTexture("helmet", "helmet", 3);
    f->initJump(0, 0);  // a jump before arrival only raises the flag
    EXPECT_EQ(f->armature(), nullptr);
    EXPECT_EQ(f->retrieveBone("helmet"), nullptr);
    EXPECT_EQ(f->currentMovement(), "");
    stage->addChild(f);
    ASSERT_NE(f->armature(), nullptr);
    EXPECT_EQ(f->currentMovement(), "Standing");
    // Arrival sets the speed to 0.8 and overwrites the 2 given earlier; a caller who wants another
    // speed has to set it after adding the figure.
    EXPECT_DOUBLE_EQ(f->animSpeed, 0.8);
    EXPECT_DOUBLE_EQ(f->defaultAnimSpeed, 0.8);
    EXPECT_DOUBLE_EQ(f->armature()->speed(), 0.8);
    EXPECT_EQ(f->currentEyes(), 1);
    // Taken off the stage and added again, it does not arrive a second time.
    f->animate("Defend2", true);
    f->removeFromParent();
    stage->addChild(f);
    EXPECT_EQ(f->currentMovement(), "Defend2");
    // A part name outside the table finds no bone.
    EXPECT_EQ(f->retrieveBone("tail"), nullptr);
    // Both calls get a part name with no bone behind it and have to return quietly.
    f->showBone("tail", false);
    f->changeTexture("tail", "hair", 1);
}

TEST_F(FigureCharacter, SkinningDressesEveryPartFromTheRecord) {
    auto k = armouredKnight();
    // These four numbers differ from the 4 used by most other pieces, so a part that read the
    // wrong field would show up in the table.
    k->breastplate = 14;
    k->hair = 12;
    k->facehair = 5;
    k->features = 3;
    auto f = figure(k);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"hair", "hair/hair12"},
        {"facehair", "facehair/facehair5"},
        {"features", "features/features3"},
        {"weapon", "weapon/swords/weapon4"},
        {"helmet", "helmet/helmet4"},
        {"breastplate", "breastplate/breastplate14"},
        {"belt", "belt/belt10"},
        {"Lboot", "boot/boot4"},
        {"Rboot", "boot/boot4"},
        {"Lgauntlet", "gauntlet/gauntlet4"},
        {"Rgauntlet", "gauntlet/gauntlet4"},
        {"Lgreaves", "greaves/greaves4"},
        {"Rgreaves", "greaves/greaves4"},
        {"Lshinguard", "shinguard/shinguard4"},
        {"Rshinguard", "shinguard/shinguard4"},
        {"Lshoulderguard", "shoulderguard/shoulderguard4"},
        {"Rshoulderguard", "shoulderguard/shoulderguard4"},
        {"shield", "shield/shield4"},
        {"cape", "cape/cape4"},
        {"eyes", "eyes/eyes1"},
        {"mouth", "mouth/mouth1"}};
    // Left and right parts share one number. The belt is expected at 10 beside breastplate 14, so
    // those two pictures do not go by the same number.
    for (const auto& [part, texture] : expected) EXPECT_EQ(f->partTexture(part), texture) << part;
    // Skinning leaves the face as it is.
    f->changeEyes(Eyes::SAD);
    // The eyes were changed to number 10 just before, and a second skinning must not put them back
    // to the 1 of arrival.
    f->skinCharacter();
    EXPECT_EQ(f->partTexture("eyes"), "eyes/eyes10");
    // Number 0 is no picture, whatever rule shows the part later.
    k->cape = 0;
    k->hair = 0;
    f->skinCharacter();
    EXPECT_EQ(f->partTexture("cape"), "");
    // Showing every bone cannot reveal these two, because number 0 left them with no picture to
    // show.
    f->showAllBones(true);
    EXPECT_FALSE(shown(*f, "cape"));
    EXPECT_FALSE(shown(*f, "hair"));
}

TEST_F(FigureCharacter, SkinningTintsSkinHairAndBeardEvenBlackAndTheCombDrawsANewColour) {
    auto k = armouredKnight();
    k->helmet = 0;
    k->skinColor = 0;
    // Zero is black here and not "unset". Skinning copies the base colour over hairColor, so
    // 0x123456 is replaced by 0, and the beard takes the same value.
    k->baseHairColor = 0;
    k->hairColor = 0x123456;
    auto f = figure(k);
    EXPECT_EQ(k->hairColor, 0u);
    EXPECT_EQ(k->faceHairColor, 0u);
    for (std::string_view part : {"hair", "facehair", "features", "head", "torso", "Lfoot", "Rlowerleg"})
        EXPECT_EQ(tintOf(*f, part), 0u) << part;
    EXPECT_NE(tintOf(*f, "groin"), 0u);  // the groin keeps its own colours
    // changeTexture with no colour leaves the picture in its own colours.
    f->changeTexture("hair", "hair", 3);
    EXPECT_EQ(tintOf(*f, "hair"), 0xFFFFFFu);
    f->changeTexture("hair", "hair", 3, 0x00FF00);
    EXPECT_EQ(tintOf(*f, "hair"), 0x00FF00u);

    // With item 310 equipped, skinning no longer copies the base colour: each call draws a new
    // one, stores it in the record for hair and beard, and tints with it.
    k->battleInventory.setAt(0, battleItem(310));
    ASSERT_TRUE(k->hasEquippedItem("battle", 310));
    f->skinCharacter();
    const std::uint32_t first = k->hairColor;
    f->skinCharacter();
    EXPECT_NE(k->hairColor, first);
    EXPECT_EQ(k->faceHairColor, k->hairColor);
    EXPECT_EQ(tintOf(*f, "facehair"), k->hairColor);
    EXPECT_LT(k->hairColor, 0xFFFFFFu);
}

TEST_F(FigureCharacter, ArmourVisibilityFollowsTheRules) {
    struct Case {
        int helmet;
        bool intact, hide;
        bool helmetShown, hairShown, beardShown;
    };
    // The columns are helmet number, intact, hidden by choice, and then whether helmet, hair and
    // beard show. Hair and beard depend on the helmet really being visible: helmet 5 covers both
    // when intact, but neither once it is broken or hidden.
    const Case cases[] = {
        {5, true, false, true, false, false},  // an intact helmet covers hair and beard
        {5, false, false, false, true, true},  // a broken one shows both
        {6, true, false, true, false, true},   // a helmet of the beard list shows the beard
        {15, true, false, true, true, true},   // helmet 15 shows the hair as well
        {5, true, true, false, true, true},    // a hidden helmet shows hair and beard
        {0, true, false, false, true, true},   // no helmet
    };
    for (const Case& c : cases) {
        auto k = armouredKnight();
        k->facehair = 2;
        k->helmet = c.helmet;
        k->helmetUndamaged = c.intact;
        k->hideHelmet = c.hide;
        // The visibility rules run on arrival, so the record must be complete before this line.
        auto f = figure(k);
        EXPECT_EQ(shown(*f, "helmet"), c.helmetShown) << c.helmet << c.intact << c.hide;
        EXPECT_EQ(shown(*f, "hair"), c.hairShown) << c.helmet << c.intact << c.hide;
        EXPECT_EQ(shown(*f, "facehair"), c.beardShown) << c.helmet << c.intact << c.hide;
        f->killMe();
    }
    // One damage flag can govern several parts: the boot flag also hides greaves and shinguards,
    // and the breastplate flag also hides the belt. Gauntlets, shoulderguards and shield keep
    // flags of their own and stay visible.
    auto k = armouredKnight();
    k->bootUndamaged = false;
    k->breastplateUndamaged = false;
    k->capeUndamaged = false;
    auto f = figure(k);
    for (std::string_view part : {"Lboot", "Rboot", "Lgreaves", "Rshinguard", "breastplate", "belt", "cape"})
        EXPECT_FALSE(shown(*f, part)) << part;
    for (std::string_view part : {"Lgauntlet", "Rshoulderguard", "shield"}) EXPECT_TRUE(shown(*f, part)) << part;
}

TEST_F(FigureCharacter, WeaponPicturesAreOffsetByTheKindInHandAndEnchantmentsTintThem) {
    struct Case {
        const char* kind;
        int weapon;
        const char* enchant;
        bool human;
        std::string texture;
        std::uint32_t tint;
        std::string blend;
    };
    // A human's weapon number counts within its kind and is offset by 0 for swords, 10 for axes,
    // 20 for clubs, 30 for bows and 40 for lances, so axe 3 is picture 13 and club 10 is picture
    // 30. An unknown kind, number 99 or number 0 gives no picture. Fire and ice set both tint and
    // blend mode, while the "lava" row keeps the plain look.
    const Case cases[] = {
        {"sword", 4, "fire", true, "weapon/swords/weapon4", 0xFF9900, "screen"},
        {"axe", 3, "ice", true, "weapon/axes/weapon13", 0x33CCFF, "add"},
        {"club", 10, "none", true, "weapon/clubs/weapon30", 0xFFFFFF, "normal"},
        {"bow", 1, "lava", true, "weapon/bows/weapon31", 0xFFFFFF, "normal"},
        {"lance", 1, "none", true, "weapon/weapon41", 0xFFFFFF, "normal"},
        {"club", 24, "none", false, "weapon/clubs/weapon24", 0xFFFFFF, "normal"},  // the shops' absolute numbers
        {"spear", 4, "none", true, "", 0, ""},
        {"sword", 99, "none", true, "", 0, ""},
        {"sword", 0, "none", true, "", 0, ""},  // fists
    };
    for (const Case& c : cases) {
        auto k = armouredKnight();
        k->equippedWeapon = c.kind;
        k->weapon = c.weapon;
        k->weaponEnchanted = c.enchant;
        auto f = figure(k, false);
        // Must be set before the figure arrives, since arrival chooses the weapon picture. With
        // false the number is used as it stands: club 24 is picture 24, not 44.
        f->isHuman = c.human;
        TraceCapture quiet;
        stage->addChild(f);
        EXPECT_EQ(f->partTexture("weapon"), c.texture) << c.kind << c.weapon;
        Bone* b = f->retrieveBone("weapon");
        ASSERT_NE(b, nullptr);
        // The bone itself remains when there is no weapon picture. Tint and blend mode belong to
        // the picture, so such rows leave them unchecked.
        if (c.texture.empty()) {
            EXPECT_EQ(b->image(), nullptr);
        } else {
            ASSERT_NE(b->image(), nullptr);
            EXPECT_EQ(b->image()->color(), c.tint) << c.kind;
            EXPECT_EQ(BlendModes::name(b->image()->blendMode()), c.blend) << c.kind;
        }
        f->killMe();
    }
}

TEST_F(FigureCharacter, SwitchingWeaponsKeepsTheWeaponToReturnTo) {
    auto k = armouredKnight();
    k->bow = 2;
    k->bowEnchanted = "ice";
    k->swordEnchanted = "fire";
    k->weaponEnchanted = "fire";
    auto f = figure(k);
    // The lance is always number 1, hence picture 41, and the sword with its number 4 is stored as
    // the backup.
    f->switchWeapon("lance");
    EXPECT_EQ(k->equippedWeapon, "lance");
    EXPECT_EQ(k->weapon, 1);
    EXPECT_EQ(k->backupEquippedWeapon, "sword");
    EXPECT_EQ(k->backupEquippedWeaponNum, 4);
    EXPECT_EQ(f->partTexture("weapon"), "weapon/weapon41");
    f->switchWeapon("bow");  // from the lance: the sword stays the backup, no enchantment
    EXPECT_EQ(k->equippedWeapon, "bow");
    EXPECT_EQ(k->weapon, 2);
    EXPECT_EQ(k->weaponEnchanted, "none");
    EXPECT_EQ(k->backupEquippedWeapon, "sword");
    EXPECT_EQ(f->partTexture("weapon"), "weapon/bows/weapon32");
    // "backup" is not a kind of weapon but a request to restore the stored kind and number, here
    // sword 4.
    f->switchWeapon("backup");
    EXPECT_EQ(k->equippedWeapon, "sword");
    EXPECT_EQ(f->partTexture("weapon"), "weapon/swords/weapon4");
    TraceCapture trace;
    // An unknown kind must leave the weapon in hand alone.
    f->switchWeapon("spear");
    EXPECT_EQ(k->equippedWeapon, "sword");
}

TEST_F(FigureCharacter, TheScreenAndTheBattleTypeChooseTheWeaponOnArrival) {
    {
        // The screen outranks the battle type: on the joust screen even an archery record gets the
        // lance.
        GlobalVars::currentMenuName = "JoustMenu";
        auto k = armouredKnight();
        k->battleType = std::string(BattleTypes::ARCHERY);
        auto f = figure(k);
        EXPECT_EQ(k->equippedWeapon, "lance");
        EXPECT_EQ(k->backupEquippedWeapon, "sword");
        // The menu name is global, so it is set back here; otherwise the blocks below would be
        // given lances too.
        GlobalVars::currentMenuName = "ArenaMenu";
    }
    {
        auto k = armouredKnight();
        k->battleType = std::string(BattleTypes::COMBAT);
        // The record arrives as a joust would leave it, lance in hand and sword 4 as backup.
        // Combat has to bring the sword back.
        k->equippedWeapon = "lance";
        k->weapon = 1;
        k->backupEquippedWeapon = "sword";
        k->backupEquippedWeaponNum = 4;
        auto f = figure(k);
        EXPECT_EQ(k->equippedWeapon, "sword");
    }
    {
        auto k = armouredKnight();
        k->battleType = std::string(BattleTypes::ARCHERY);
        k->bow = 3;
        auto f = figure(k);
        EXPECT_EQ(k->equippedWeapon, "bow");
        EXPECT_EQ(f->partTexture("weapon"), "weapon/bows/weapon33");
    }
    {
        auto k = armouredKnight();
        k->battleType = std::string(BattleTypes::ARCHERY);
        // Without a bow there is nothing to switch to, so the sword stays in hand even for
        // archery.
        k->bow = 0;
        auto f = figure(k);
        EXPECT_EQ(k->equippedWeapon, "sword");
    }
}

TEST_F(FigureCharacter, AnimateKeepsTheCurrentMovementAndADeadFigureKeepsItsDeath) {
    auto k = armouredKnight();
    auto f = figure(k);
    frame(30);
    // After 30 frames the movement time is well above zero, so a restart of "Standing" would show
    // up as a changed time.
    const double t = f->armature()->movementTime();
    f->animate("Standing", true, Eyes::HAPPY, Mouth::SMIRK);  // only the face changes
    EXPECT_DOUBLE_EQ(f->armature()->movementTime(), t);
    EXPECT_EQ(f->partTexture("eyes"), "eyes/eyes5");
    EXPECT_EQ(f->partTexture("mouth"), "mouth/mouth9");
    // This flag stays set for the death below, which shows that a dead record's "Death" gets past
    // it while an ordinary attack does not.
    f->doNotAnimate = true;
    f->animate("Attack1");
    EXPECT_EQ(f->currentMovement(), "Standing");
    k->isAlive = false;  // a dead record can still fall
    f->animate("Death", true, Eyes::BLINK, Mouth::PAIN);
    EXPECT_EQ(f->currentMovement(), "Death");
    // Once the dead figure is in "Death", later requests change neither the movement nor the face,
    // so the eyes stay at BLINK.
    f->animate("Standing", true, Eyes::HAPPY, Mouth::HAPPY);
    EXPECT_EQ(f->currentMovement(), "Death");
    EXPECT_EQ(f->currentEyes(), Eyes::BLINK);
    // A stopped death resumes on the next frame.
    f->pauseAnim();
    EXPECT_FALSE(f->armature()->isPlaying());
    frame();
    EXPECT_TRUE(f->armature()->isPlaying());
    // A movement the armature lacks changes nothing.
    k->isAlive = true;
    TraceCapture trace;
    f->animate("NoSuchMovement", true, Eyes::SAD);
    EXPECT_EQ(f->currentMovement(), "Death");
}

TEST_F(FigureCharacter, TheSpeedEasesTowardItsTargetAndHoversAroundIt) {
    auto f = figure(armouredKnight());
    f->animSpeed = 2;
    int frames = 0;
    // The speed grows by 5 percent a frame: 0.8 times 1.05 to the 18th is about 1.93, and to the
    // 19th about 2.02, which first reaches the target. The limit of 100 ends the loop if the speed
    // never gets there.
    while (f->armature()->speed() < 2 && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 19);
    frame();
    // Having passed the target, the speed is cut by a quarter in one frame, from about 2.02 to
    // 1.52, and then climbs again. It circles the target and does not settle on it.
    EXPECT_NEAR(f->armature()->speed(), 0.8 * std::pow(1.05, 19) * 0.75, 1e-9);
    // While the game is paused the frame hook is skipped, the easing is not.
    GlobalVars::gamePaused = true;
    const double before = f->armature()->speed();
    frame();
    EXPECT_NE(f->armature()->speed(), before);
}

TEST_F(FigureCharacter, AJumpRisesThirtyFramesAndLandsUpright) {
    auto f = figure(armouredKnight());
    f->setPosition(100, 540);
    // Hidden on purpose: starting a jump has to make the parts visible again.
    f->showBone("helmet", false);
    f->initJump(2, -30, 10);
    EXPECT_TRUE(f->jumping);
    EXPECT_TRUE(shown(*f, "helmet"));
    GlobalVars::gamePaused = true;  // the arc runs paused too
    double top = 540;
    int rising = 0;
    // The limit of 200 frames stops the test from hanging if the figure never lands.
    for (int i = 0; i < 200 && f->jumpRunning(); ++i) {
        const double y = f->y();
        frame();
        if (f->y() < y) ++rising;
        top = std::min(top, f->y());
    }
    EXPECT_EQ(rising, 30);
    // The upward step starts at 30 and shrinks by one each frame, so the rise is 30 + 29 + ... + 1
    // = 465.
    EXPECT_DOUBLE_EQ(top, 540 - 465);
    EXPECT_DOUBLE_EQ(f->y(), 540);
    EXPECT_DOUBLE_EQ(f->rotation(), 0);
    // Landing ends jumpRunning but does not clear this flag, so the flag alone cannot tell whether
    // the figure is still in the air.
    EXPECT_TRUE(f->jumping);
    // The arc takes 30 frames up, one with no vertical step and 30 down. At 2 a frame that is 122
    // to the side.
    EXPECT_DOUBLE_EQ(f->x(), 100 + 2 * 61);
    // A pushed rider falls in "RidingFall".
    f->initJump(0, -5, 0, true);
    EXPECT_EQ(f->currentMovement(), "RidingFall");
    EXPECT_EQ(f->currentEyes(), Eyes::BLINK);
}

TEST_F(FigureCharacter, BrokenArmourFliesOffIntoTheParentAndAMissingPieceIsTraced) {
    auto k = armouredKnight();
    k->hair = 3;
    auto f = figure(k);
    f->setScaleX(-0.5);
    // The damage below is dealt to the record, which can only reach this figure through the back
    // reference.
    f->takeBackReference();
    const int before = stage->numChildren();
    k->helmetCurrentArmour = 1;
    k->helmetMaxArmour = 10;
    // Five points of damage against the one remaining break the helmet. That hides it, uncovers
    // the hair and throws a loose piece.
    k->armourDamaged("helmet", "helmetCurrentArmour", 5);
    EXPECT_FALSE(shown(*f, "helmet"));
    EXPECT_TRUE(shown(*f, "hair"));
    ASSERT_EQ(stage->numChildren(), before + 1);
    // The loose piece is appended to the figure's parent, so it sits at the old child count. It
    // takes over the figure's scale, including the mirroring of the negative value.
    auto piece = stage->getChildAt(before);
    EXPECT_EQ(piece->className(), "BounceSprite");
    EXPECT_DOUBLE_EQ(piece->scaleX(), -0.5);
    // Number 0 takes the cape's picture away, so there is nothing to throw: the call leaves a
    // trace and adds no child.
    k->cape = 0;
    f->skinCharacter();
    TraceCapture trace;
    f->throwBone("cape", "cape", true);
    EXPECT_TRUE(trace.contains("*** COULDNT DESTROY ARMOUR , COULDNT FIND BONE cape cape"));
    EXPECT_EQ(stage->numChildren(), before + 1);
}

TEST_F(FigureCharacter, KillMeClearsOnlyItsOwnBackReferenceAndGivesTheOldOneBack) {
    auto k = armouredKnight();
    auto fighter = figure(k);
    fighter->takeBackReference();
    GlobalVars::gamePaused = true;  // the sheet's figure takes it while the game is paused
    auto sheet = figure(k);
    EXPECT_EQ(k->myCharacter.lock().get(), static_cast<CharacterFigure*>(sheet.get()));
    GlobalVars::gamePaused = false;
    // The sheet holds the reference when it is disposed of, so it hands it back to the fighter,
    // who held it before.
    sheet->killMe();
    EXPECT_EQ(k->myCharacter.lock().get(), static_cast<CharacterFigure*>(fighter.get()));
    sheet->killMe();  // twice: nothing
    // A disposed figure still accepts calls, but they must not bring its armature or its place on
    // the stage back.
    sheet->animate("Attack1");
    sheet->changeTexture("helmet", "helmet", 2);
    EXPECT_EQ(sheet->armature(), nullptr);
    EXPECT_EQ(sheet->parent(), nullptr);
    // A figure that does not hold the reference leaves it alone.
    auto other = figure(k);
    other->killMe();
    EXPECT_EQ(k->myCharacter.lock().get(), static_cast<CharacterFigure*>(fighter.get()));
    fighter->killMe();
    EXPECT_TRUE(k->myCharacter.expired());
    // Disposal must also take each figure off the world clock, or the clock would go on holding
    // dead figures.
    EXPECT_EQ(world->size(), 0u);
}

TEST_F(FigureCharacter, AnArmatureJoinsTheClockAtThePresentAndOneScriptGivesOnePose) {
    for (int i = 0; i < 600; ++i) clock.advance();  // ten seconds with no figure on screen
    auto a = figure(armouredKnight());
    frame();
    // One frame at speed 0.8 gives 0.8/60 of a second. The ten seconds that passed before the
    // figure joined must not be counted.
    EXPECT_NEAR(a->armature()->movementTime(), 0.8 / 60, 1e-9);
    // A second figure on a clock of its own, stepped the same way, stands in the same pose.
    VirtualClock otherClock;
    auto otherWorld = std::make_shared<WorldClock>(otherClock);
    auto otherStage = Stage::create();
    // Made by hand because this figure needs a clock and stage of its own; it gets the clock
    // before it arrives on that stage.
    auto b = Character::make<Character>(armouredKnight());
    b->setWorldClock(otherWorld);
    otherStage->addChild(b);
    // The first figure has already stood for one frame and the second for none, so equal poses
    // also show that "Attack5" starts from its beginning.
    a->animate("Attack5", false);
    b->animate("Attack5", false);
    // Each turn moves both clocks by one frame, so after 40 turns both attacks are equally far
    // along.
    for (int i = 0; i < 40; ++i) {
        frame();
        otherClock.advance();
        otherStage->advanceFrame(1.0 / 60);
    }
    const auto pa = a->getBonePoint("weapon", stage.get());
    const auto pb = b->getBonePoint("weapon", otherStage.get());
    ASSERT_TRUE(pa && pb);
    EXPECT_NEAR(pa->x, pb->x, 1e-9);
    EXPECT_NEAR(pa->y, pb->y, 1e-9);
    // A point asked in another display tree is nothing.
    EXPECT_FALSE(a->getBonePoint("weapon", otherStage.get()));
}

TEST_F(FigureCharacter, TheFallenGladiatorMakesThePlayersFigureGhostly) {
    auto k = armouredKnight();
    // The effect needs the record to be the player's and item 12 to sit in the entourage. Both are
    // set before the figure arrives, and the blend mode applies to the whole figure, not to single
    // parts.
    k->isPlayer = true;
    k->entourageInventory.setAt(0, tomeOfKnowledge::getEntourageItemInfo(12, 1));
    ASSERT_TRUE(k->hasEquippedItem("entourage", 12));
    auto f = figure(k);
    EXPECT_EQ(BlendModes::name(f->blendMode()), "screen");
}

}  // namespace
}  // namespace gld::testing
