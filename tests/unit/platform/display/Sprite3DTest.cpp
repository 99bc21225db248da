#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RecordingRenderer.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite3D.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"

namespace gld {
namespace {

using testing::RecordingRenderer;
constexpr double kPi = std::numbers::pi;

// A card: a 100 × 140 face centred on the container's origin, the container at (400, 300).
struct Card {
    std::shared_ptr<Stage> stage = Stage::create();
    std::shared_ptr<Sprite3D> card = std::make_shared<Sprite3D>();
    std::shared_ptr<Quad> face = std::make_shared<Quad>(100, 140);
    Card() {
        face->setPosition(-50, -70);
        face->setVertexColor(0, 0xff0000);  // top-left corner red: shows which way round it is drawn
        card->addChild(face);
        card->setPosition(400, 300);
        stage->addChild(card);
    }
    std::vector<Vertex> drawn() {
        RecordingRenderer rec;
        stage->render(rec);
        return rec.calls.empty() ? std::vector<Vertex>{} : rec.calls[0].vertices;
    }
};

TEST(Sprite3DTest, TheTurnNarrowsWhatIsDrawnHitAndMeasuredAboutTheOrigin) {
    struct Case {
        double angle;
        double halfWidth;
    };
    for (const Case& c : std::vector<Case>{{0, 50}, {kPi / 3, 25}, {2 * kPi / 3, 25}, {kPi, 50}, {-kPi / 3, 25}}) {
        Card k;
        k.card->setRotationY(c.angle);
        const auto v = k.drawn();
        ASSERT_EQ(v.size(), 4u);
        // Corners: top-left, top-right, bottom-left, bottom-right. The red top-left corner stays on
        // the left whichever way the card is turned: past 90° the face shows the right way round.
        EXPECT_NEAR(v[0].x, 400 - c.halfWidth, 1e-3) << c.angle;
        EXPECT_NEAR(v[1].x, 400 + c.halfWidth, 1e-3) << c.angle;
        EXPECT_EQ(v[0].r, 255);
        EXPECT_EQ(v[0].g, 255 * 0);
        EXPECT_NEAR(v[0].y, 230, 1e-9);
        const Rectangle b = k.card->getBounds(nullptr);
        EXPECT_NEAR(b.width, 2 * c.halfWidth, 1e-9) << c.angle;
        EXPECT_NEAR(b.height, 140, 1e-9);
        // Hit where drawn: just inside and just outside the narrowed edge.
        EXPECT_EQ(k.stage->hitTest({400 + c.halfWidth - 1, 300}), k.face.get()) << c.angle;
        EXPECT_EQ(k.stage->hitTest({400 + c.halfWidth + 1, 300}), k.stage.get()) << c.angle;
    }
    Card edgeOn;
    edgeOn.card->setRotationY(kPi / 2);
    EXPECT_EQ(edgeOn.stage->hitTest({401, 300}), edgeOn.stage.get()) << "edge-on, nothing is hit";
    EXPECT_FALSE(edgeOn.card->isBackFacing());
    edgeOn.card->setRotationY(kPi / 2 + 0.01);
    EXPECT_TRUE(edgeOn.card->isBackFacing());
}

TEST(Sprite3DTest, TheTurnComesAfterScaleAndBeforeTheScreenPlaneRotation) {
    Card k;
    k.card->setScale(2);
    k.card->setRotation(kPi / 2);   // a quarter turn in the screen's plane
    k.card->setRotationY(kPi / 3);  // half width
    // The card's local x axis now points down the screen: the narrowed width is vertical.
    const Rectangle b = k.card->getBounds(nullptr);
    EXPECT_NEAR(b.height, 100 * 2 * 0.5, 1e-9);
    EXPECT_NEAR(b.width, 140 * 2, 1e-9);
    const Point p = k.card->localToGlobal({50, 0});
    EXPECT_NEAR(p.x, 400, 1e-9);
    EXPECT_NEAR(p.y, 350, 1e-9);
    EXPECT_NEAR(k.card->globalToLocal(p).x, 50, 1e-9);
}

TEST(Sprite3DTest, TweensDriveTheTurnByNameAndBadAnglesCountAsZero) {
    Card k;
    Tweener tweener;
    tweener.tween(k.card, 1.0)->to("rotationY", kPi).ease("linear");
    tweener.advanceTime(0);  // a new tween starts counting at the next advance
    tweener.advanceTime(0.25);
    EXPECT_NEAR(k.card->rotationY(), kPi / 4, 1e-9);
    EXPECT_NEAR(k.card->getBounds(nullptr).width, 100 * std::cos(kPi / 4), 1e-9);
    tweener.advanceTime(1);
    EXPECT_NEAR(k.card->rotationY(), kPi, 1e-9);
    EXPECT_EQ(k.card->getProperty("rotationY"), k.card->rotationY());
    EXPECT_TRUE(k.card->setProperty("rotationY", std::nan("")));
    EXPECT_EQ(k.card->rotationY(), 0);
    EXPECT_NEAR(k.card->getBounds(nullptr).width, 100, 1e-9);
}

}  // namespace
}  // namespace gld
