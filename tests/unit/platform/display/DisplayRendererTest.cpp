/*
 * Builds small display trees, renders them, and checks the draw calls, vertices, clips and pixels
 * that come out. Most tests render the stage into a RecordingRenderer and then read its recorded
 * calls, where objects that share texture, blend mode and clip are joined into one call. The
 * render texture tests draw into a texture instead, first through a fake renderer installed by a
 * factory and then through the software one. The text tests compare texture pointers and measured
 * sizes. The renderer factory and the trace switch are shared by the whole process, so a test that
 * changes them puts them back at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "RecordingRenderer.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextureAtlas.h"
#include "platform/render/NullRenderer.h"

namespace gld {
namespace {

using testing::RecordingRenderer;

std::shared_ptr<Image> imageAt(const std::shared_ptr<Texture>& t, double x, double y) {
    auto i = std::make_shared<Image>(t);
    i->setPosition(x, y);
    return i;
}

// Both atlas regions resolve to the one sheet, so alternating between them must not break the run.
// Position, rotation and opacity differ from image to image too, and end up in the vertices rather
// than in the draw state.
TEST(DisplayRendererTest, TwoThousandImagesFromOneTextureGoOutInOneCall) {
    auto stage = Stage::create();
    auto sheet = Texture::fromBitmap(Bitmap(64, 64, 0xffffffff));
    TextureAtlas atlas(sheet);
    atlas.addRegion("a", {0, 0, 32, 32});
    atlas.addRegion("b", {32, 0, 32, 32});
    auto layer = std::make_shared<Sprite>();
    stage->addChild(layer);
    for (int i = 0; i < 2000; ++i) {
        // Lays the images out in rows of 40: number 41 uses region "a" and lands at x 20, y 12.
        auto img = imageAt(atlas.getTexture(i % 2 ? "a" : "b"), i % 40 * 20, i / 40 * 12);
        img->setRotation(i * 0.01);
        // Opacity cycles from 0.5 to 0.9 and never reaches 0, because a transparent image would be
        // skipped and the count would fall short of 2000.
        img->setAlpha(0.5 + (i % 5) * 0.1);
        layer->addChild(img);
    }
    RecordingRenderer rec;
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.quads(), 2000u);
    // Six indices for the two triangles of a quad: 2000 * 6 = 12000.
    EXPECT_EQ(rec.calls[0].indices.size(), 12000u);
    EXPECT_EQ(rec.calls[0].texture, sheet->source());

    NullRenderer null;
    null.beginFrame(0);
    stage->render(null);
    EXPECT_EQ(null.drawCalls(), 1);

    // A change of texture or of blend mode starts a new run; the same state again starts another.
    layer->addChildAt(std::make_shared<Quad>(5, 5), 1000);  // untextured, in the middle
    // The quad put in at 1000 has moved the later images up by one, so 1500 is still an image. The
    // runs are now images 0 to 999, the quad, images 1001 to 1499, the "add" image, and the
    // remaining images: five calls.
    layer->getChildAt(1500)->setBlendMode(std::string("add"));
    // Starts the recording afresh; without it the first render's call and its 2000 quads would be
    // counted again.
    rec.beginFrame(0);
    stage->render(rec);
    EXPECT_EQ(rec.calls.size(), 5u);
    EXPECT_EQ(rec.quads(), 2001u);
}

TEST(DisplayRendererTest, QuadCornersColoursAndOpacity) {
    auto stage = Stage::create();
    auto parent = std::make_shared<Sprite>();
    parent->setAlpha(0.5);
    parent->setPosition(100, 10);
    auto q = std::make_shared<Quad>(20, 10, 0xff8000);
    // Corner 3 is the bottom right one. The other three keep the orange given to the constructor.
    q->setVertexColor(3, 0x0000ff);
    q->setAlpha(0.5);
    // The pivot moves the local x range from 0..20 to -10..10, which the parent's x of 100 turns
    // into 90..110.
    q->setPivotX(10);
    // The y pivot stays 0, so the local range 0..10 becomes 0..-20, and with the parent's y of 10
    // the corners lie at 10 and -10.
    q->setScaleY(-2);
    parent->addChild(q);
    stage->addChild(parent);
    RecordingRenderer rec;
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 1u);
    const auto& c = rec.calls[0];
    EXPECT_EQ(c.texture, nullptr);
    EXPECT_EQ(c.blend, BlendModes::kNormal);
    ASSERT_EQ(c.vertices.size(), 4u);
    // Two triangles that share the diagonal from corner 1 to corner 2.
    EXPECT_EQ(c.indices, (std::vector<int>{0, 1, 2, 1, 3, 2}));
    // Corners: top-left, top-right, bottom-left, bottom-right (y mirrored and doubled).
    const float xs[] = {90, 110, 90, 110}, ys[] = {10, 10, -10, -10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(c.vertices[i].x, xs[i]) << i;
        EXPECT_FLOAT_EQ(c.vertices[i].y, ys[i]) << i;
    }
    // Premultiplied by the combined opacity of 0.25: 255 → 64, 128 → 32.
    const Vertex& v0 = c.vertices[0];
    EXPECT_EQ(int(v0.r), 64);
    EXPECT_EQ(int(v0.g), 32);
    EXPECT_EQ(int(v0.b), 0);
    EXPECT_EQ(int(v0.a), 64);
    const Vertex& v3 = c.vertices[3];
    EXPECT_EQ(int(v3.r), 0);
    // Blue of 255 times 0.25 gives 64, and red is 0: the corner's colour replaces the quad's own
    // instead of mixing with it.
    EXPECT_EQ(int(v3.b), 64);
}

// Each case puts a plain quad beside an image under one parent. The quad shows that skipping the
// image leaves its sibling alone, so only the transparent parent brings the count down to 0.
TEST(DisplayRendererTest, WhatIsNotDrawn) {
    struct Case {
        const char* what;
        std::function<void(Sprite&, Image&)> setup;
        std::size_t quads;
    } cases[] = {
        {"both drawn", [](Sprite&, Image&) {}, 2},
        {"invisible", [](Sprite&, Image& i) { i.setVisible(false); }, 1},
        {"transparent", [](Sprite&, Image& i) { i.setAlpha(0); }, 1},
        {"scaled to nothing", [](Sprite&, Image& i) { i.setScaleX(0); }, 1},
        {"transparent parent", [](Sprite& p, Image&) { p.setAlpha(0); }, 0},
        {"no texture", [](Sprite&, Image& i) { i.setTexture(nullptr); }, 1},
        {"empty texture", [](Sprite&, Image& i) { i.setTexture(Texture::fromBitmap(Bitmap())); }, 1},
        {"disposed", [](Sprite&, Image& i) { i.dispose(); }, 1},
    };
    for (const Case& c : cases) {
        // A new tree for each case, since a change such as disposing the image must not carry over
        // into the next.
        auto stage = Stage::create();
        auto parent = std::make_shared<Sprite>();
        auto img = std::make_shared<Image>(Texture::empty(8, 8));
        parent->addChild(std::make_shared<Quad>(4, 4));
        parent->addChild(img);
        stage->addChild(parent);
        c.setup(*parent, *img);
        RecordingRenderer rec;
        stage->render(rec);
        EXPECT_EQ(rec.quads(), c.quads) << c.what;
    }
}

TEST(DisplayRendererTest, BlendModesAreInheritedUnlessSet) {
    auto stage = Stage::create();
    auto group = std::make_shared<Sprite>();
    group->setBlendMode(std::string("add"));
    // All three images share this texture, so nothing but the blend mode can split them into
    // separate calls.
    auto tex = Texture::empty(4, 4);
    auto inherits = imageAt(tex, 0, 0);
    auto own = imageAt(tex, 0, 0);
    own->setBlendMode(std::string("multiply"));
    group->addChild(inherits);
    group->addChild(own);
    // Added before the group and so drawn first, which fixes the order of the calls below: normal,
    // then the inherited "add", then the image's own "multiply".
    stage->addChild(imageAt(tex, 0, 0));
    stage->addChild(group);
    RecordingRenderer rec;
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 3u);
    EXPECT_EQ(rec.calls[0].blend, BlendModes::kNormal);
    EXPECT_EQ(rec.calls[1].blend, *BlendModes::find("add"));
    EXPECT_EQ(rec.calls[2].blend, *BlendModes::find("multiply"));
}

TEST(DisplayRendererTest, OverlayIsDrawnAboveTheTreeAndOutsideTheStageIsAllowed) {
    auto stage = Stage::create();
    // The area starts 100 to the left of the stage's origin and is 1000 wide, so its right edge is
    // at 900 and the stage offset is 100.
    stage->setVisibleArea(-100, 0, 1000, 600);
    auto background = std::make_shared<Quad>(1000, 600, 0x112233);
    background->setX(stage->visibleLeft());
    stage->addChild(background);
    auto splash = Texture::empty(16, 16);
    // Added before the second quad but drawn after it. Drawn in order of adding, the textured
    // image would come between the two untextured quads and make three calls instead of two.
    stage->overlay().addChild(imageAt(splash, 0, 0));
    stage->addChild(std::make_shared<Quad>(10, 10, 0x445566));
    RecordingRenderer rec;
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0].texture, nullptr);
    EXPECT_EQ(rec.quads(), 3u);
    EXPECT_EQ(rec.calls[1].texture, splash->source());
    // The background's left corner keeps its negative x; nothing moves it to the stage's origin.
    EXPECT_FLOAT_EQ(rec.calls[0].vertices[0].x, -100);
    EXPECT_EQ(stage->stageOffsetX(), 100);
    EXPECT_EQ(stage->visibleRight(), 900);
}

// A new visible area is told to the stage's own listeners once it is in place; the same area again,
// or a listener whose owner has gone, hears nothing; the tree below the stage is not sent it.
TEST(DisplayRendererTest, TheStageTellsItsListenersWhenTheVisibleAreaChanges) {
    auto stage = Stage::create();
    auto child = std::make_shared<Sprite>();
    stage->addChild(child);
    std::vector<double> heard;
    int childHeard = 0;
    // Reads the width from the stage while being told of the change, so an event sent before the
    // new area was in place would record the old width.
    stage->addEventListener(Event::RESIZE, [&](Event&) { heard.push_back(stage->visibleWidth()); });
    child->addEventListener(Event::RESIZE, [&](Event&) { ++childHeard; });
    // The number is of no interest; the pointer only serves as a lifetime that the listener is
    // tied to.
    auto owner = std::make_shared<int>(0);
    int ownedHeard = 0;
    stage->addEventListener(
        Event::RESIZE, [&](Event&) { ++ownedHeard; }, owner);
    stage->setVisibleArea(-100, 0, 1000, 600);
    stage->setVisibleArea(-100, 0, 1000, 600);
    // The owner goes between the two real changes, so its listener hears the first one and misses
    // the second.
    owner.reset();
    stage->setVisibleArea(0, -50, 800, 700);
    EXPECT_EQ(heard, (std::vector<double>{1000, 800}));
    EXPECT_EQ(ownedHeard, 1);
    EXPECT_EQ(childHeard, 0);
}

TEST(DisplayRendererTest, ImageDrawsItsRegionInsideItsFrame) {
    auto sheet = Texture::fromBitmap(Bitmap(100, 100));
    // The region is 30 by 40 at (10, 20) in the sheet. The frame's negative offset places it 5
    // right and 6 down inside a 50 by 60 box, so with the image at (100, 100) it covers 105..135
    // by 106..146.
    auto trimmed = std::make_shared<SubTexture>(sheet, Rectangle{10, 20, 30, 40}, Rectangle{-5, -6, 50, 60});
    auto stage = Stage::create();
    auto img = imageAt(trimmed, 100, 100);
    stage->addChild(img);
    RecordingRenderer rec;
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 1u);
    const auto& v = rec.calls[0].vertices;
    EXPECT_FLOAT_EQ(v[0].x, 105);
    EXPECT_FLOAT_EQ(v[0].y, 106);
    EXPECT_FLOAT_EQ(v[3].x, 135);
    EXPECT_FLOAT_EQ(v[3].y, 146);
    // Texture coordinates are fractions of the whole sheet: the left edge is 10 / 100, and the
    // bottom edge is (20 + 40) / 100.
    EXPECT_FLOAT_EQ(v[0].u, 0.1f);
    EXPECT_FLOAT_EQ(v[3].v, 0.6f);
    // The width comes from the frame, not from the 30 pixels of the region.
    EXPECT_EQ(img->width(), 50);

    // Doubling the image doubles the frame and the offset with it.
    img->setScale(2);
    rec.beginFrame(0);
    stage->render(rec);
    // The left edge is 100 + 2 * 5 = 110, and the right edge is 110 + 2 * 30 = 170.
    EXPECT_FLOAT_EQ(rec.calls[0].vertices[0].x, 110);
    EXPECT_FLOAT_EQ(rec.calls[0].vertices[3].x, 170);
}

TEST(DisplayRendererTest, ClipRectangleLimitsDrawing) {
    auto stage = Stage::create();
    auto pane = std::make_shared<Sprite>();
    pane->setPosition(50, 50);
    // Given in the pane's own coordinates; the pane's position turns it into (50, 50, 100, 80) for
    // the renderer.
    pane->setClipRect(Rectangle{0, 0, 100, 80});
    pane->addChild(std::make_shared<Quad>(300, 300));
    stage->addChild(pane);
    // Has the same texture and blend state as the clipped quad, so the end of the clip is what
    // forces a second call.
    stage->addChild(std::make_shared<Quad>(5, 5));
    RecordingRenderer rec;
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_TRUE(rec.calls[0].clipped);
    EXPECT_FALSE(rec.calls[1].clipped);
    ASSERT_GE(rec.clips.size(), 2u);
    EXPECT_EQ(rec.clips[0], (std::vector<float>{50, 50, 100, 80}));
    // A width of 0 is how the renderer is told that there is no clip.
    EXPECT_EQ(rec.clips[1][2], 0);  // removed again
    // The bounds follow the clip rectangle, although the child inside is 300 by 300.
    EXPECT_EQ(pane->bounds(), (Rectangle{50, 50, 100, 80}));
}

// A software renderer that paints its whole picture in one colour and counts what it was sent.
class FakeSoftware : public SoftwareRenderer {
public:
    // The two pointers refer to the test's own counters, because the test gives the renderer away
    // and cannot ask it afterwards. They must outlive every renderer made with them.
    FakeSoftware(int w, int h, std::uint32_t argb, int* quads, std::vector<std::uint32_t>* startedOver)
        : w_(w), h_(h), argb_(argb), quads_(quads), startedOver_(startedOver) {}
    std::string name() const override { return "fake"; }
    void beginFrame(std::uint32_t) override {}
    // Only passes that begin over an existing picture are noted, so the list's length tells them
    // apart from passes started by beginFrame().
    void beginFrameOver(const Bitmap& start) override { startedOver_->push_back(start.at(0, 0)); }
    void endFrame() override {}
    void setView(const ViewTransform&) override {}
    ViewTransform view() const override { return {}; }
    void drawTriangles(const std::shared_ptr<TextureSource>&, std::span<const Vertex> v, std::span<const int>,
                       BlendModes::Id) override {
        *quads_ += static_cast<int>(v.size() / 4);
    }
    void flush() override {}
    void pushTarget(const std::shared_ptr<TextureSource>&, bool) override {}
    void popTarget() override {}
    void setClip(float, float, float, float) override {}
    int drawCalls() const override { return 0; }
    // Returns the fill colour whatever was drawn, so finding that colour in a target proves that
    // the snapshot was taken over.
    Bitmap snapshot() const override { return Bitmap(w_, h_, argb_); }

private:
    int w_, h_;
    std::uint32_t argb_;
    int* quads_;
    std::vector<std::uint32_t>* startedOver_;
};

TEST(DisplayRendererTest, RenderTextureReplacesItsPixelsWithWhatWasDrawn) {
    int quads = 0;
    int passes = 0;
    std::vector<std::uint32_t> startedOver;  // the first pixel of the picture each pass began over
    // The factory is kept beyond this call and refers to locals of this test, so it has to be
    // removed before they go out of scope.
    RenderTexture::setRendererFactory([&](int w, int h) {
        ++passes;
        return std::make_unique<FakeSoftware>(w, h, 0xff00ff00, &quads, &startedOver);
    });
    auto target = RenderTexture::create(32, 16, true);
    auto shown = std::make_shared<Image>(target);
    const auto versionBefore = target->source()->version();
    auto q = std::make_shared<Quad>(4, 4);
    target->draw(*q);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(quads, 1);
    EXPECT_GT(target->source()->version(), versionBefore);
    EXPECT_EQ(target->source()->bitmap().at(5, 5), 0xff00ff00u);
    EXPECT_EQ(shown->texture()->source()->bitmap().width, 32);
    target->draw(*q);  // persistent: drawn over the picture it holds
    // The first pass began over the still transparent target, the second over the green left by
    // the first.
    EXPECT_EQ(startedOver, (std::vector<std::uint32_t>{0u, 0xff00ff00u}));

    quads = 0;
    auto other = RenderTexture::create(8, 8, false);
    other->drawBundled([&] {
        other->draw(*q);
        other->draw(*q);
    });
    // The counter was not reset: two passes came from the draws above, and the two bundled draws
    // share the third.
    EXPECT_EQ(passes, 3);  // one pass for the bundle
    EXPECT_EQ(quads, 2);
    EXPECT_EQ(startedOver.size(), 2u);  // not persistent: started from transparent

    other->clear(0x80000000u);
    EXPECT_EQ(other->source()->bitmap().at(0, 0), 0x80000000u);
    // Drops the factory with its references to this test's locals, and lets later tests use the
    // default renderer again.
    RenderTexture::setRendererFactory(nullptr);
}

TEST(DisplayRendererTest, RenderTextureOnTheSoftwareRenderer) {
    Trace::setQuiet(true);
    // The two quads split the 8 by 8 target: the left one covers columns 0 to 3, the right one 4
    // to 7.
    auto left = std::make_shared<Quad>(4, 8, 0xff0000);
    auto right = std::make_shared<Quad>(4, 8, 0x0000ff);
    right->setX(4);
    right->setAlpha(0.5);
    const Matrix moved = Matrix::translation(4, 0);
    struct Case {
        bool persistent;
        // The left half after both draws: a persistent target keeps the red of the first, any
        // other begins the second draw empty.
        std::uint32_t leftPixel;
    } cases[] = {{true, 0xffff0000u}, {false, 0u}};
    for (const Case& c : cases) {
        auto rt = RenderTexture::create(8, 8, c.persistent);
        rt->draw(*left);
        rt->draw(*right);
        const Bitmap& b = rt->source()->bitmap();
        EXPECT_EQ(b.at(1, 1), c.leftPixel) << c.persistent;
        // Half of 255 falls between two whole values, so either rounding is accepted. Blue is
        // halved along with the opacity because the pixels are premultiplied; otherwise it would
        // stay 255.
        EXPECT_NEAR(double(b.at(6, 6) >> 24), 127.5, 1) << c.persistent;  // half-transparent blue
        EXPECT_NEAR(double(b.at(6, 6) & 0xff), 127.5, 1) << c.persistent;
        // A matrix given to draw() replaces the object's own transform.
        rt->clear();
        // Moves the red quad to columns 4 to 7, leaving column 1 empty. The clear before it
        // matters for the persistent target, which would still show red there.
        rt->draw(*left, &moved);
        EXPECT_EQ(rt->source()->bitmap().at(1, 1), 0u) << c.persistent;
        EXPECT_EQ(rt->source()->bitmap().at(5, 1), 0xffff0000u) << c.persistent;
    }
    Trace::setQuiet(false);
}

TEST(DisplayRendererTest, TextFieldPixelsAreMadeOnlyWhenTheirLookChanges) {
    auto tf = std::make_shared<TextField>(120, 30, "Hello", "Albertus-Medium18", 18, 0xffffff);
    // Holding the pointer keeps the first texture alive, so a newly made one cannot reappear at
    // the same address and pass for it.
    const auto first = tf->texture();
    ASSERT_NE(first, nullptr);
    // Position, opacity and scale are applied when the field is drawn, so they need no new pixels.
    tf->setPosition(10, 10);
    tf->setAlpha(0.5);
    tf->setScale(2);
    tf->setText("Hello");  // the same text
    EXPECT_EQ(tf->texture(), first);

    struct Change {
        const char* what;
        std::function<void(TextField&)> apply;
    } changes[] = {
        {"text", [](TextField& t) { t.setText("Bye"); }},
        {"colour", [](TextField& t) { t.setColor(0x00ff00); }},
        {"size", [](TextField& t) { t.setFontSize(24); }},
        {"face", [](TextField& t) { t.setFontName("ZuvadivAvaza24"); }},
        {"bold", [](TextField& t) { t.setBold(true); }},
        {"alignment", [](TextField& t) { t.setHAlign(TextAlign::Center); }},
        {"box", [](TextField& t) { t.setWidth(200); }},
    };
    // The changes pile up on one field, so each is compared with the texture from just before it,
    // not with the first.
    for (const Change& c : changes) {
        const auto before = tf->texture();
        c.apply(*tf);
        EXPECT_NE(tf->texture(), before) << c.what;
    }
    tf->setText("");
    EXPECT_EQ(tf->texture(), nullptr);
}

TEST(DisplayRendererTest, AutoScaleShrinksTheFontUntilTheTextFits) {
    TextField tf(100, 40, "a rather long line of text", "Albertus-Medium18", 30);
    // Without auto scaling the requested size is used as it is, whether or not the text fits.
    EXPECT_EQ(tf.renderedFontSize(), 30);
    tf.setAutoScale(true);
    const double size = tf.renderedFontSize();
    EXPECT_LT(size, 30);
    EXPECT_GE(size, 1);
    // Measures a copy of the field's style at the reduced size, wrapped at the field's width of
    // 100, to check the fit independently of the field.
    TextStyle s = tf.style();
    s.size = static_cast<float>(size);
    const TextMetrics m = TextRasterizer::measure(s, tf.text(), 100);
    EXPECT_LE(m.width, 100);
    EXPECT_LE(m.height, 40);
}

}  // namespace
}  // namespace gld
