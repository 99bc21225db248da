/*
 * Checks the geometry of display objects: position, pivot, scale and rotation combine into one
 * matrix, and bounds and points are converted between any two places in the tree with it. Expected
 * values are worked out by hand and compared with a small tolerance, since sines and cosines of
 * multiples of pi aren't exact. The later tests cover the setters that rest on this geometry, such
 * as width and rotation, and the two ways of reaching properties by name: as plain numbers and as
 * typed values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace gld {
namespace {

constexpr double kPi = std::numbers::pi;

// Compares field by field rather than with ==, because a quarter turn leaves tiny remainders where
// the exact answer is 0. `what` names the table row in a failure.
void expectRect(const Rectangle& r, double x, double y, double w, double h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-9) << what;
    EXPECT_NEAR(r.y, y, 1e-9) << what;
    EXPECT_NEAR(r.width, w, 1e-9) << what;
    EXPECT_NEAR(r.height, h, 1e-9) << what;
}

// A 100 × 50 quad inside a container, with every transform property in play.
TEST(TransformTest, BoundsInTheParentSpace) {
    // The pivot is taken off first, then come scale, rotation and position. In the last row the
    // pivot moves x to -100..0, the scale makes it -200..0, the turn of -90 degrees maps (x, y) to
    // (y, -x), giving x 0..50 and y 0..200, and the position adds 100 to both.
    struct Case {
        const char* what;
        double x, y, pivotX, pivotY, scaleX, scaleY, rotation;
        Rectangle bounds;
    } cases[] = {
        {"identity", 0, 0, 0, 0, 1, 1, 0, {0, 0, 100, 50}},
        {"moved", 10, 20, 0, 0, 1, 1, 0, {10, 20, 100, 50}},
        {"scaled", 10, 20, 0, 0, 2, 0.5, 0, {10, 20, 200, 25}},
        {"pivot", 10, 20, 50, 25, 1, 1, 0, {-40, -5, 100, 50}},
        {"pivot scaled", 0, 0, 50, 25, 2, 2, 0, {-100, -50, 200, 100}},
        {"mirrored x", 0, 0, 0, 0, -1, 1, 0, {-100, 0, 100, 50}},
        {"mirrored both with pivot", 0, 0, 100, 50, -1, -1, 0, {0, 0, 100, 50}},
        {"quarter turn", 0, 0, 0, 0, 1, 1, kPi / 2, {-50, 0, 50, 100}},
        {"half turn about the centre", 0, 0, 50, 25, 1, 1, kPi, {-50, -25, 100, 50}},
        {"turn, scale and pivot", 100, 100, 100, 0, 2, 1, -kPi / 2, {100, 100, 50, 200}},
    };
    for (const Case& c : cases) {
        auto parent = std::make_shared<Sprite>();
        auto q = std::make_shared<Quad>(100, 50);
        parent->addChild(q);
        q->setX(c.x);
        q->setY(c.y);
        q->setPivotX(c.pivotX);
        q->setPivotY(c.pivotY);
        q->setScaleX(c.scaleX);
        q->setScaleY(c.scaleY);
        q->setRotation(c.rotation);
        expectRect(q->bounds(), c.bounds.x, c.bounds.y, c.bounds.width, c.bounds.height, c.what);
        // In its own space an object's bounds ignore its transform, so this is the same for every
        // row.
        expectRect(q->getBounds(q.get()), 0, 0, 100, 50, std::string(c.what) + " (own space)");
        // width() is measured in the parent's space and not along the object: after a quarter turn
        // the 100 × 50 quad reports 50.
        EXPECT_NEAR(q->width(), c.bounds.width, 1e-9) << c.what;
    }
}

TEST(TransformTest, SpacesAcrossTheTree) {
    auto stage = Stage::create();
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto other = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(10, 10);
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(q);
    stage->addChild(other);
    // In `outer` the quad's square is turned to x -10..0 and y 5..15. Doubled and moved by (100,
    // 50) it lies at x 80..100 and y 60..80 on the stage, which is what the checks below expect.
    outer->setPosition(100, 50);
    outer->setScale(2);
    inner->setRotation(kPi / 2);
    q->setPosition(5, 0);
    other->setPosition(-10, 30);
    other->setScaleY(-1);

    // (5, 0) turned a quarter is (0, 5), doubled (0, 10), moved (100, 60).
    const Point g = q->localToGlobal({0, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 60, 1e-9);
    const Point back = q->globalToLocal(g);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // A null target space means the stage's space here, so both calls give the same rectangle.
    expectRect(q->getBounds(nullptr), 80, 60, 20, 20, "stage space");
    expectRect(q->getBounds(stage.get()), 80, 60, 20, 20, "stage given");
    expectRect(q->getBounds(outer.get()), -10, 5, 10, 10, "grandparent");
    // Into a sibling branch: stage (80, 60)-(100, 80) seen from `other` (x - -10, 30 - y).
    expectRect(q->getBounds(other.get()), 90, -50, 20, 20, "sibling");
    // From an ancestor into a descendant's space.
    const Matrix toQ = outer->getTransformationMatrix(q.get());
    // This is the way down the tree: undoing the quarter turn takes (-10, 5) to (5, 10), and
    // undoing the quad's position of (5, 0) leaves (0, 10). The position and scale of `outer` play
    // no part.
    const Point p = toQ.transformPoint(-10, 5);
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 10, 1e-9);
    expectRect(outer->getBounds(outer.get()), -10, 5, 10, 10, "container's own bounds");
}

// The matrix is read after each setter on purpose. A read may fill the cache, so a setter that
// failed to mark it stale would show up at the very next check.
TEST(TransformTest, CachedMatrixFollowsEveryChange) {
    auto q = std::make_shared<Quad>(10, 10);
    const Matrix m0 = q->transformationMatrix();
    EXPECT_TRUE(m0.isIdentity());
    q->setX(3);
    EXPECT_EQ(q->transformationMatrix().tx, 3);
    q->setPivotY(2);
    // The pivot is subtracted after scaling: ty is 0 - 2 × 1 = -2.
    EXPECT_EQ(q->transformationMatrix().ty, -2);
    q->setScaleX(4);
    EXPECT_EQ(q->transformationMatrix().a, 4);
    q->setRotation(kPi / 2);
    // After the turn, b is scaleX × sin(90°) = 4.
    EXPECT_NEAR(q->transformationMatrix().b, 4, 1e-12);
}

TEST(TransformTest, RotationIsKeptWithinHalfATurn) {
    auto q = std::make_shared<Quad>(1, 1);
    // Angles are brought into the range above -pi up to and including pi, so -pi comes back as pi,
    // and 3pi/2 less a full turn is -pi/2. The last row takes off a thousand turns, which costs
    // precision; hence the wider tolerance.
    const std::pair<double, double> cases[] = {
        {0, 0}, {kPi, kPi}, {-kPi, kPi}, {3 * kPi / 2, -kPi / 2}, {-5 * kPi / 2, -kPi / 2}, {1000 * 2 * kPi + 1, 1}};
    for (auto [in, out] : cases) {
        q->setRotation(in);
        EXPECT_NEAR(q->rotation(), out, 1e-6) << in;
    }
}

TEST(TransformTest, SettingWidthAndHeightScales) {
    auto parent = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(100, 50);
    parent->addChild(q);
    q->setScaleX(3);
    // The new scale comes from the unscaled width and not from the current one: 50 / 100 = 0.5,
    // whatever the scale of 3 was before.
    q->setWidth(50);
    EXPECT_DOUBLE_EQ(q->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(q->width(), 50);
    q->setScaleX(-2);  // a mirrored object stays mirrored
    q->setWidth(200);
    EXPECT_DOUBLE_EQ(q->scaleX(), -2);
    q->setHeight(10);
    EXPECT_DOUBLE_EQ(q->scaleY(), 0.2);

    auto empty = std::make_shared<Sprite>();
    empty->setScaleX(5);
    // An empty container measures 0, so there is no width to divide by; the call must simply leave
    // the width at 0.
    empty->setWidth(10);  // nothing to measure
    EXPECT_EQ(empty->width(), 0);

    // A text field's box is resized instead.
    auto tf = std::make_shared<TextField>(100, 20, "hi");
    tf->setWidth(300);
    EXPECT_EQ(tf->scaleX(), 1);
    EXPECT_EQ(tf->boxWidth(), 300);
    EXPECT_EQ(tf->width(), 300);
}

TEST(TransformTest, PropertiesByName) {
    auto q = std::make_shared<Quad>(20, 10, 0x123456);
    // The rows run in order on the same quad, so earlier values stay set. The rows for 7 and -1
    // show alpha being limited to 0..1.
    struct Case {
        const char* name;
        double value, expected;
    } cases[] = {
        {"x", 5, 5},
        {"y", -7, -7},
        {"pivotX", 3, 3},
        {"pivotY", 4, 4},
        {"scaleX", 2, 2},
        {"scaleY", -1, -1},
        {"alpha", 0.25, 0.25},
        {"alpha", 7, 1},
        {"alpha", -1, 0},
        {"rotation", 0.5, 0.5},
        {"color", 0xff0000, 0xff0000},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(q->setProperty(c.name, c.value)) << c.name;
        // No row expects -99, so a property that can't be read fails the check instead of matching
        // by chance.
        EXPECT_DOUBLE_EQ(q->getProperty(c.name).value_or(-99), c.expected) << c.name;
    }
    // Width is measured in the parent's space, so the rotation of 0.5 left by the table would mix
    // the height into it. With it undone, 60 / 20 gives a scale of 3.
    q->setRotation(0);
    q->setScaleY(1);
    EXPECT_TRUE(q->setProperty("width", 60));
    EXPECT_DOUBLE_EQ(q->getProperty("width").value_or(0), 60);
    EXPECT_DOUBLE_EQ(q->scaleX(), 3);
    EXPECT_FALSE(q->setProperty("nonsense", 1));
    EXPECT_FALSE(q->getProperty("nonsense").has_value());

    MovieClip clip({Texture::empty(4, 4), Texture::empty(4, 4), Texture::empty(4, 4)}, 12);
    // Subclasses add names of their own: the number 2 selects the last of the three frames, and
    // "fps" reads back the constructor's 12.
    EXPECT_TRUE(clip.setProperty("currentFrame", 2));
    EXPECT_EQ(clip.currentFrame(), 2);
    EXPECT_DOUBLE_EQ(clip.getProperty("fps").value_or(0), 12);
}

TEST(TransformTest, FieldTableThroughValues) {
    auto s = std::make_shared<Sprite>();
    s->setName("buttonOk");
    EXPECT_EQ(s->className(), "Sprite");
    EXPECT_EQ(s->instanceName(), "buttonOk");
    EXPECT_TRUE(s->isDisplayObject());
    EXPECT_EQ(s->getField("name")->asString(), "buttonOk");
    EXPECT_TRUE(s->setField("x", Value(12)));
    EXPECT_EQ(s->x(), 12);
    EXPECT_TRUE(s->setField("visible", Value(false)));
    EXPECT_FALSE(s->visible());
    // A value of the wrong kind is refused with false, not converted, and so is an unknown field.
    EXPECT_FALSE(s->setField("x", Value("twelve")));  // does not fit a number
    EXPECT_FALSE(s->setField("name", Value(3)));
    EXPECT_FALSE(s->setField("nothing", Value(1)));
    EXPECT_FALSE(s->getField("nothing").has_value());
    EXPECT_TRUE(s->setField("blendMode", Value("add")));
    EXPECT_EQ(s->getField("blendMode")->asString(), "add");
    EXPECT_EQ(s->tapName(), "");
    // Every name that is listed must also be readable, so a field added to the list without a
    // getter fails here.
    for (const auto& f : s->fieldNames()) EXPECT_TRUE(s->getField(f).has_value()) << f;

    // Display objects can be held by the game's values.
    Value v(std::static_pointer_cast<ValueObject>(s));
    ASSERT_TRUE(v.isRef());
    EXPECT_EQ(v.ref()->instanceName(), "buttonOk");

    // A text field answers for "text" through the same calls that reach the common fields.
    TextField tf(10, 10, "old");
    EXPECT_TRUE(tf.setField("text", Value("new")));
    EXPECT_EQ(tf.getField("text")->asString(), "new");
}

}  // namespace
}  // namespace gld
