#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SkeletonTestSupport.h"
#include "platform/display/Sprite.h"
#include "support/TraceCapture.h"

using namespace gld;

namespace {

constexpr double kDeg = std::numbers::pi / 180;

struct Figure : ::testing::Test {
    SkeletonLibrary library;
    std::shared_ptr<Armature> arm;
    void SetUp() override {
        ASSERT_TRUE(library.addSkeletonData("basic", fixtureSet()));
        arm = library.buildArmature("figure");
        ASSERT_TRUE(arm);
    }
    double armRotation() const { return arm->bone("arm")->slot()->rotation(); }
    int events(std::string_view type) {
        auto n = std::make_shared<int>(0);
        arm->display()->addEventListener(type, [n](Event&) { ++*n; });
        counters.push_back(n);
        return static_cast<int>(counters.size()) - 1;
    }
    int count(int id) const { return *counters[static_cast<std::size_t>(id)]; }
    std::vector<std::shared_ptr<int>> counters;
};

}  // namespace

TEST_F(Figure, BuildsBonesSlotsSubArmatureAndPictures) {
    EXPECT_EQ(arm->bones().size(), 4u);
    EXPECT_EQ(arm->display()->numChildren(), 4);
    Bone* head = arm->bone("head");
    ASSERT_TRUE(head && head->subArmature());
    ASSERT_TRUE(head->subArmature()->bone("hat")->image());
    EXPECT_TRUE(arm->bone("body")->image());
    EXPECT_FALSE(arm->bone("back")->image());
    EXPECT_EQ(arm->bone("nothing"), nullptr);
    // Slots are in the order of the bones' places: back (0), body, arm, head.
    EXPECT_EQ(arm->display()->getChildAt(0)->name(), "back");
    EXPECT_EQ(arm->display()->getChildAt(3)->name(), "head");
    EXPECT_EQ(arm->currentMovement(), "");
}

TEST_F(Figure, BoundsAndBonePointsAreKnownWithoutARenderer) {
    // The body picture (20 x 30 above the joint) and the arm hanging from its top right corner.
    const Rectangle b = arm->bounds(arm->display().get());
    EXPECT_NEAR(b.x, -12, 0.01);  // the picture keeps a pad of 2 around the art
    EXPECT_NEAR(b.bottom(), 2, 0.01);
    EXPECT_NEAR(b.y, -30 - 5 - 8 - 2, 0.01);  // head at -30, hat at -5, hat art 8 tall
    auto p = arm->bone("head")->subArmature()->bone("hat")->pointIn(arm->display().get());
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 0, 1e-9);
    EXPECT_NEAR(p->y, -35, 1e-9);
    // Hidden bones and pictures add nothing to the bounds.
    arm->bone("head")->setVisible(false);
    EXPECT_NEAR(arm->bounds(arm->display().get()).y, -32, 0.01);
}

TEST_F(Figure, LoopingMovementRepeatsAndTellsEachPass) {
    const int passes = events(Armature::LOOP_COMPLETE);
    const int ends = events(Armature::COMPLETE);
    ASSERT_TRUE(arm->play("wave", Armature::Transition::None));
    arm->advanceTime(0.25);
    EXPECT_NEAR(armRotation(), 45 * kDeg, 1e-9);
    arm->advanceTime(0.25);
    EXPECT_NEAR(armRotation(), 90 * kDeg, 1e-9);
    arm->advanceTime(0.5);
    EXPECT_EQ(count(passes), 1);
    arm->advanceTime(1.25);
    EXPECT_EQ(count(passes), 2);
    EXPECT_NEAR(arm->movementTime(), 0.25, 1e-9);
    EXPECT_NEAR(armRotation(), 45 * kDeg, 1e-9);
    EXPECT_FALSE(arm->isComplete());
    EXPECT_EQ(count(ends), 0);
}

TEST_F(Figure, OnceHoldsTheLastFrameAndTellsCompletionOnce) {
    const int ends = events(Armature::COMPLETE);
    ASSERT_TRUE(arm->play("bow", Armature::Transition::None));
    EXPECT_FALSE(arm->isLooping());  // the movement's own default
    arm->advanceTime(0.25);
    // The bezier eases in and out: half way in time is half way in value.
    EXPECT_NEAR(arm->bone("body")->slot()->rotation(), 15 * kDeg, 1e-4);
    arm->advanceTime(1);
    EXPECT_TRUE(arm->isComplete());
    EXPECT_NEAR(arm->bone("body")->slot()->rotation(), 30 * kDeg, 1e-9);
    EXPECT_NEAR(arm->bone("body")->slot()->y(), 10, 1e-9);
    arm->advanceTime(1);
    EXPECT_EQ(count(ends), 1);
    // Played again it starts over, also once it completed, and also as a loop when asked.
    arm->play("bow", Armature::Transition::None, true);
    EXPECT_FALSE(arm->isComplete());
    EXPECT_NEAR(arm->movementTime(), 0, 1e-12);
    EXPECT_TRUE(arm->isLooping());
}

TEST_F(Figure, OwnTransitionBlendsFromTheCurrentPoseAndNoneJumps) {
    arm->play("bow", Armature::Transition::None);
    arm->advanceTime(0.5);  // body at 30 degrees, held
    arm->play("wave");      // transition of 0.5 s: the body goes back to its setup pose
    EXPECT_NEAR(arm->bone("body")->slot()->rotation(), 30 * kDeg, 1e-9);
    arm->advanceTime(0.25);
    EXPECT_NEAR(arm->bone("body")->slot()->rotation(), 15 * kDeg, 1e-9);
    arm->advanceTime(0.25);
    EXPECT_NEAR(arm->bone("body")->slot()->rotation(), 0, 1e-9);

    arm->play("bow", Armature::Transition::None);
    arm->advanceTime(0.5);
    arm->play("wave", Armature::Transition::None);
    EXPECT_NEAR(arm->bone("body")->slot()->rotation(), 0, 1e-9);
    // With blending off the own transition is skipped too.
    arm->play("bow", Armature::Transition::None);
    arm->advanceTime(0.5);
    arm->setBlending(false);
    arm->play("wave");
    EXPECT_NEAR(arm->bone("body")->slot()->rotation(), 0, 1e-9);
}

TEST_F(Figure, StopResumeAndSpeed) {
    arm->play("wave", Armature::Transition::None);
    arm->advanceTime(0.1);
    arm->stop();
    EXPECT_FALSE(arm->isPlaying());
    arm->advanceTime(5);
    EXPECT_NEAR(arm->movementTime(), 0.1, 1e-12);
    arm->resume();
    arm->setSpeed(0.5);
    arm->advanceTime(0.2);
    EXPECT_NEAR(arm->movementTime(), 0.2, 1e-12);
    arm->setSpeed(-3);
    EXPECT_EQ(arm->speed(), 0);
    arm->setSpeed(std::nan(""));
    EXPECT_EQ(arm->speed(), 0);
}

TEST_F(Figure, AMovementTheArmatureLacksChangesNothing) {
    arm->play("wave", Armature::Transition::None);
    arm->advanceTime(0.2);
    TraceCapture trace;
    EXPECT_FALSE(arm->play("Cartwheel"));
    EXPECT_EQ(arm->currentMovement(), "wave");
    EXPECT_NEAR(arm->movementTime(), 0.2, 1e-12);
    EXPECT_TRUE(trace.saw("has no movement Cartwheel"));
}

TEST_F(Figure, DrawOrderKeysResortAndANewMovementRestoresTheSetupPlaces) {
    arm->play("bow", Armature::Transition::None);
    EXPECT_EQ(arm->display()->getChildIndex(arm->bone("arm")->slot().get()), 2);
    arm->advanceTime(0.3);  // past the key at frame 15: the arm goes behind everything
    EXPECT_EQ(arm->display()->getChildIndex(arm->bone("arm")->slot().get()), 0);
    EXPECT_EQ(arm->bone("arm")->place(), -1);
    arm->play("wave");
    EXPECT_EQ(arm->display()->getChildIndex(arm->bone("arm")->slot().get()), 2);
}

TEST_F(Figure, RotationOffsetIsAddedToTheMovementsRotation) {
    arm->play("wave", Armature::Transition::None);
    arm->advanceTime(0.25);
    arm->bone("arm")->setRotationOffset(-10 * kDeg);
    arm->advanceTime(0);  // the next pose takes it in, also with no time passed
    EXPECT_NEAR(armRotation(), 35 * kDeg, 1e-9);
    arm->stop();
    arm->bone("arm")->setRotationOffset(5 * kDeg);
    arm->advanceTime(1);
    EXPECT_NEAR(armRotation(), 50 * kDeg, 1e-9);
}

TEST_F(Figure, BoneAndPictureVisibilityApartAndAReplacedPicture) {
    Bone& body = *arm->bone("body");
    body.setImageVisible(false);
    EXPECT_TRUE(body.visible());
    EXPECT_FALSE(body.showsImage());
    body.setImageVisible(true);
    body.setVisible(false);
    EXPECT_TRUE(body.imageVisible());
    EXPECT_FALSE(body.showsImage());
    body.setVisible(true);

    auto hat = library.getTextureDisplay("parts/hat");
    ASSERT_TRUE(hat);
    auto old = body.image();
    body.setImage(hat);
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(hat->parent(), body.slot().get());
    hat->setColor(0xff9900);
    hat->setBlendMode("screen");
    EXPECT_EQ(body.image()->color(), 0xff9900u);
    body.setImage(nullptr);
    EXPECT_FALSE(body.imageVisible());
    EXPECT_EQ(body.slot()->numChildren(), 0);
    // The head's slot holds the sub-armature's display; a picture goes beneath it.
    Bone& head = *arm->bone("head");
    head.setImage(library.getTextureDisplay("parts/body"));
    EXPECT_EQ(head.slot()->getChildIndex(head.subArmature()->display().get()), 1);
}

TEST_F(Figure, PointsAndRotationsInAnotherSpaceFollowMirroring) {
    auto stage = std::make_shared<Sprite>();
    auto holder = std::make_shared<Sprite>();
    stage->addChild(holder);
    holder->addChild(arm->display());
    holder->setPosition(100, 200);
    holder->setScaleX(-1);  // mirrored, as a figure facing left
    arm->play("bow", Armature::Transition::None);
    arm->advanceTime(1);  // the body leans 30 degrees clockwise in the figure's own frame
    Bone& armBone = *arm->bone("arm");
    auto p = armBone.pointIn(stage.get());
    ASSERT_TRUE(p);
    // In the figure's frame the arm's joint lies at body + rotate(30°)·(10, -30), body at (0, 10).
    const double c = std::cos(30 * kDeg), s = std::sin(30 * kDeg);
    EXPECT_NEAR(p->x, 100 - (c * 10 - s * -30), 1e-9);
    EXPECT_NEAR(p->y, 200 + 10 + (s * 10 + c * -30), 1e-9);
    // An object mirrored like the figure turns by -30 degrees to lie along the body.
    auto r = arm->bone("body")->rotationIn(stage.get());
    ASSERT_TRUE(r);
    EXPECT_NEAR(*r, -30 * kDeg, 1e-9);
    auto rider = std::make_shared<Sprite>();
    rider->setScaleX(-1);
    rider->setRotation(*r);
    stage->addChild(rider);
    const Point along = rider->getTransformationMatrix(stage.get()).deltaTransformPoint({1, 0});
    const Point bone = arm->bone("body")->slot()->getTransformationMatrix(stage.get()).deltaTransformPoint({1, 0});
    EXPECT_NEAR(along.x, bone.x, 1e-9);
    EXPECT_NEAR(along.y, bone.y, 1e-9);
    // Unmirrored, the same bone's rotation is +30 degrees.
    holder->setScaleX(1);
    EXPECT_NEAR(*arm->bone("body")->rotationIn(stage.get()), 30 * kDeg, 1e-9);
    // Into another tree there is no answer.
    auto elsewhere = std::make_shared<Sprite>();
    EXPECT_FALSE(armBone.pointIn(elsewhere.get()));
    EXPECT_FALSE(armBone.rotationIn(elsewhere.get()));
}

TEST_F(Figure, TheSameStepsGiveTheSamePoses) {
    auto other = library.buildArmature("figure");
    for (auto* a : {arm.get(), other.get()}) a->play("wave", Armature::Transition::None);
    for (int i = 0; i < 300; ++i) {
        if (i == 100)
            for (auto* a : {arm.get(), other.get()}) a->play("bow");
        if (i == 200)
            for (auto* a : {arm.get(), other.get()}) a->play("wave");
        arm->advanceTime(1.0 / 60);
        other->advanceTime(1.0 / 60);
        for (std::size_t b = 0; b < arm->bones().size(); ++b)
            ASSERT_EQ(arm->bones()[b]->matrix(), other->bones()[b]->matrix()) << i;
    }
}

TEST_F(Figure, ListenersMayStartAnotherMovementOrDisposeTheArmature) {
    arm->play("bow", Armature::Transition::None);
    std::weak_ptr<Armature> weak = arm;
    arm->display()->addEventListener(Armature::COMPLETE, [weak](Event&) {
        if (auto a = weak.lock()) a->play("wave", Armature::Transition::None);
    });
    arm->advanceTime(1);
    EXPECT_EQ(arm->currentMovement(), "wave");

    arm->display()->addEventListener(Armature::LOOP_COMPLETE, [weak](Event&) {
        if (auto a = weak.lock()) a->dispose();
    });
    arm->advanceTime(1);
    EXPECT_TRUE(arm->isDisposed());
    EXPECT_TRUE(arm->animationFinished());
    EXPECT_FALSE(arm->play("wave"));
    arm->advanceTime(1);  // nothing happens
    EXPECT_FALSE(arm->bone("arm")->pointIn(nullptr));
}

TEST_F(Figure, DisposeTakesTheDisplayOutOfItsParent) {
    auto holder = std::make_shared<Sprite>();
    holder->addChild(arm->display());
    arm->dispose();
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_TRUE(arm->display()->isDisposed());
    arm->dispose();  // twice: nothing more
}
