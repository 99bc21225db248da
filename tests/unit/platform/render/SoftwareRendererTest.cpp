/*
 * Draws small scenes with the software renderer and checks single pixels of the result, covering
 * blending, views, batching, uploads, render targets, clipping, bad input and large pictures. A
 * test usually creates a renderer, calls beginFrame(), draws, calls endFrame() and then reads
 * snapshot(); the blend table instead draws into a render target and reads the target's bitmap.
 * Views and clips are given in stage units and turned into pixels by the renderer, while snapshots
 * are read in pixels. Batching is observed through drawCalls() after the frame, and refusals
 * through TraceCapture, which has to exist before the calls whose messages it counts.
 */
#include <gtest/gtest.h>

#include <map>

#include <cmath>
#include <functional>
#include <limits>

#include "RenderTestSupport.h"
#include "platform/render/SdlSoftwareRenderer.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/Window.h"

namespace gld {
namespace {

using test::pixelNear;
using test::Quad;
using test::solidTexture;
using test::TraceCapture;

// SDL's software renderer needs no video driver at all; these tests run as CI runs them, with the
// dummy driver, and also on a real display, where the blend cases are drawn by an accelerated
// renderer as well.
class SoftwareRendererTest : public ::testing::Test {};

// Draws into an 8 × 8 render target that starts out filled with `background`, and returns it.
Bitmap drawOver(Renderer& r, std::uint32_t background, const std::function<void(Renderer&)>& draw) {
    auto target = std::make_shared<TextureSource>(Bitmap(8, 8, background));
    r.beginFrame(0xff000000);
    // With false the target keeps its pixels, so the drawing blends with `background` instead of
    // with a cleared surface.
    r.pushTarget(target, false);
    draw(r);
    r.popTarget();
    r.endFrame();
    // Read after popTarget() and endFrame(), once the drawing queued for the target is complete.
    return target->bitmap();
}

TEST_F(SoftwareRendererTest, BlendsPremultipliedColoursAndTextures) {
    const BlendModes::Id normal = BlendModes::kNormal;
    const BlendModes::Id add = *BlendModes::find("add");
    const BlendModes::Id none = *BlendModes::find("none");
    const BlendModes::Id multiply = *BlendModes::find("multiply");
    // The expected values follow from premultiplied arithmetic. Normal is source + destination x
    // (1 - source alpha): 80804000 over white leaves 7f of each channel, giving ff, bf, 7f. Add
    // leaves the destination whole: texel red 40 at half alpha is 20, plus 20 makes 40. Multiply
    // with a half texel scales by 40/ff + 7f/ff, so red ff becomes bf and green 80 becomes 60.
    struct Case {
        const char* name;
        std::uint32_t background;
        std::uint32_t texel;   // 0: untextured
        std::uint32_t colour;  // premultiplied vertex colour (tint × alpha)
        BlendModes::Id blend;
        std::uint32_t want;
    } cases[] = {
        {"opaque colour", 0xff0000ff, 0, 0xffff0000, normal, 0xffff0000},
        {"half colour over blue", 0xff0000ff, 0, 0x80800000, normal, 0xff80007f},
        {"half colour over nothing stays premultiplied", 0x00000000, 0, 0x80800000, normal, 0x80800000},
        {"tinted opaque texture", 0xff000000, 0xffffffff, 0xffff8000, normal, 0xffff8000},
        {"half-transparent texel", 0xff000000, 0x80404040, 0xffffffff, normal, 0xff404040},
        {"half-transparent texel over nothing", 0x00000000, 0x80404040, 0xffffffff, normal, 0x80404040},
        {"vertex alpha", 0xff000000, 0xffffffff, 0x80808080, normal, 0xff808080},
        {"tint times alpha", 0xff000000, 0xffffffff, 0x80804000, normal, 0xff804000},
        {"tint times alpha over white", 0xffffffff, 0xffffffff, 0x80804000, normal, 0xffffbf7f},
        {"add colour", 0xff202020, 0, 0x80404000, add, 0xff606020},
        {"add texture", 0xff202020, 0xff101010, 0xffffffff, add, 0xff303030},
        {"add half texel", 0xff202020, 0x80400000, 0xffffffff, add, 0xff602020},
        {"add half texel, half alpha", 0xff202020, 0x80400000, 0x80808080, add, 0xff402020},
        {"none replaces with a colour", 0xff0000ff, 0, 0x80400000, none, 0x80400000},
        {"none replaces with a texel", 0xff0000ff, 0x80400000, 0xffffffff, none, 0x80400000},
        {"multiply texture", 0xffff8040, 0xff808080, 0xffffffff, multiply, 0xff804020},
        {"multiply half texel", 0xffff8040, 0x80404040, 0xffffffff, multiply, 0xffbf6030},
    };
    // SDL's software renderer always; an accelerated one too when the tests run with a display.
    std::vector<std::pair<std::string, Renderer*>> renderers;
    // This one is also used after the loop, for drawing straight on the canvas.
    auto software = SoftwareRenderer::create(8, 8);
    renderers.emplace_back("software", software.get());
    std::unique_ptr<Window> window;
    // Opening a window can fail even with a display; then the accelerated pass is left out and the
    // software one still counts.
    if (Window::displayAvailable()) {
        TraceCapture quiet;
        window = Window::open(Window::Options{64, 64, "test", false, false, true});
        if (window) renderers.emplace_back(window->rendererName(), &window->renderer());
    }
    for (auto& [name, r] : renderers) {
        // One pixel a unit, so that the quad from 0 to 8 covers the 8 x 8 target exactly and the
        // corner probe is inside it.
        r->setView(ViewTransform{});
        for (const Case& c : cases) {
            const Bitmap shot = drawOver(*r, c.background, [&](Renderer& to) {
                Quad(0, 0, 8, 8, c.colour).draw(to, c.texel ? solidTexture(2, 2, c.texel) : nullptr, c.blend);
            });
            EXPECT_TRUE(pixelNear(shot.at(4, 4), c.want)) << name << ": " << c.name;
            EXPECT_TRUE(pixelNear(shot.at(0, 7), c.want)) << name << ": " << c.name << " (corner)";
        }
    }
    // The same straight on the canvas, without a target in between.
    software->beginFrame(0xff0000ff);
    Quad(0, 0, 8, 8, 0x80800000).draw(*software, nullptr);
    software->endFrame();
    EXPECT_TRUE(pixelNear(software->snapshot().at(4, 4), 0xff80007f));
}

TEST_F(SoftwareRendererTest, TintsEachVertexOfARotatedQuad) {
    // A quad that is not axis-aligned takes SDL's triangle path; colours interpolate between vertices.
    auto r = SoftwareRenderer::create(16, 16);
    r->beginFrame(0xff000000);
    // The two upper right corners are red and the two lower left ones blue, so the colour changes
    // only along the edges that join them. The centre of pixel (8, 2) is (8.5, 2.5); solving for
    // the share t of the edge from corner 0 to corner 3 gives (6.5 - 0.5) / 24 = 0.25, a quarter
    // blue. Pixel (8, 14) gives 18 / 24 = 0.75.
    std::array<Vertex, 4> v{Vertex{8, -4, 0, 0, 255, 0, 0, 255}, Vertex{20, 8, 1, 0, 255, 0, 0, 255},
                            Vertex{8, 20, 1, 1, 0, 0, 255, 255}, Vertex{-4, 8, 0, 1, 0, 0, 255, 255}};
    r->drawTriangles(solidTexture(4, 4, 0xffffffff), v, Quad::kIndices, BlendModes::kNormal);
    r->endFrame();
    const Bitmap shot = r->snapshot();
    // A quarter of the way down the diamond: three parts red to one part blue, and the other way round.
    EXPECT_TRUE(pixelNear(shot.at(8, 2), 0xffbf0040, 3));
    EXPECT_TRUE(pixelNear(shot.at(8, 14), 0xff4000bf, 3));
}

TEST_F(SoftwareRendererTest, SmoothedEdgesFadeWithoutDarkening) {
    // Red fading into transparency, stretched eight times over white: every pixel of the fade is a
    // mix of red and white, never of red and black.
    Bitmap b(2, 1);
    // The second texel is premultiplied transparency, all zeros. At coverage a the fade adds red
    // ff x a to white x (1 - a), so the red channel stays at ff while green and blue fall.
    b.pixels = {0xffff0000, 0x00000000};
    auto tex = std::make_shared<TextureSource>(b, true);
    auto r = SoftwareRenderer::create(16, 4);
    r->beginFrame(0xffffffff);
    Quad(0, 0, 16, 4).draw(*r, tex);
    r->endFrame();
    const Bitmap shot = r->snapshot();
    for (int x = 0; x < 16; ++x)
        EXPECT_GE((shot.at(x, 2) >> 16) & 0xff, 0xf8u) << "x " << x << ": " << test::hex(shot.at(x, 2));
    // Stretched to 16 pixels, the texel centres lie at 4 and 12, so pixel 8 is near the middle of
    // the fade and shows about half the white. A hard step would leave blue close to 00 or ff.
    EXPECT_LT(shot.at(8, 2) & 0xff, 0xe0u) << "the fade is smooth, not a hard step";
    EXPECT_GT(shot.at(8, 2) & 0xff, 0x20u) << "the fade is smooth, not a hard step";
}

TEST_F(SoftwareRendererTest, ViewMapsStageUnitsToPixels) {
    auto r = SoftwareRenderer::create(40, 40);
    // Scale 2, then an offset of (10, 20): stage x 10 becomes 10 x 2 + 10 = 30 and stage y 5
    // becomes 5 x 2 + 20 = 30.
    r->setView(ViewTransform{2, 10, 20});
    r->beginFrame(0xff000000);
    Quad(0, 0, 10, 5, 0xffffffff).draw(*r, nullptr);  // lands on pixels 10..30 × 20..30
    r->endFrame();
    const Bitmap shot = r->snapshot();
    // The probes sit on both sides of the edges: 10 and 29 are inside, 9 and 30 outside. The right
    // and bottom edges are exclusive, so neighbouring quads would not share a pixel.
    struct Probe {
        int x, y;
        bool inside;
    } probes[] = {{10, 20, true},  {29, 29, true},  {20, 25, true},  {9, 20, false},
                  {30, 25, false}, {15, 19, false}, {15, 30, false}, {0, 0, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(shot.at(p.x, p.y), p.inside ? 0xffffffffu : 0xff000000u) << p.x << "," << p.y;
}

TEST_F(SoftwareRendererTest, BatchesRunsThatShareTextureAndBlendMode) {
    const auto a = solidTexture(2, 2, 0xffff0000);
    const auto b = solidTexture(2, 2, 0xff00ff00);
    const BlendModes::Id add = *BlendModes::find("add");
    // One quad to draw, and whether to flush what is pending before it.
    struct Step {
        std::shared_ptr<TextureSource> tex;
        BlendModes::Id blend;
        bool flushBefore = false;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The number of runs of equal texture and blend mode. Batches keep the drawing order, so
        // a, b, a, b costs four calls; gathering both quads of a texture would change what lies on
        // top.
        int drawCalls;
    } cases[] = {
        {"one texture", {{a, 0}, {a, 0}, {a, 0}, {a, 0}}, 1},
        {"alternating textures", {{a, 0}, {b, 0}, {a, 0}, {b, 0}}, 4},
        {"runs of textures", {{a, 0}, {a, 0}, {b, 0}, {b, 0}, {a, 0}}, 3},
        {"blend change splits a run", {{a, 0}, {a, add}, {a, 0}}, 3},
        {"untextured then textured", {{nullptr, 0}, {nullptr, 0}, {a, 0}}, 2},
        {"explicit flush splits a run", {{a, 0}, {a, 0, true}}, 2},
        {"auto blend counts as normal", {{a, 0}, {a, BlendModes::kAuto}}, 1},
    };
    // One renderer serves all cases, which works because the count starts again with each frame.
    auto r = SoftwareRenderer::create(16, 16);
    for (const Case& c : cases) {
        r->beginFrame(0xff000000);
        float x = 0;
        for (const Step& s : c.steps) {
            if (s.flushBefore) r->flush();
            Quad(x, 0, x + 2, 2).draw(*r, s.tex, s.blend);
            // Quads two units wide at a step of three do not touch: sharing a batch depends on
            // texture and blend mode, not on position.
            x += 3;
        }
        r->endFrame();
        EXPECT_EQ(r->drawCalls(), c.drawCalls) << c.name;
    }
}

TEST_F(SoftwareRendererTest, EveryQuadOfABatchIsDrawnWhereItBelongs) {
    auto tex = solidTexture(2, 2, 0xffffffff);
    auto r = SoftwareRenderer::create(64, 8);
    r->beginFrame(0xff000000);
    // Every quad brings the same indices 0 to 5 entries over its own four vertices, so a batch has
    // to shift them by the vertices already queued. Without that, all sixteen would be drawn where
    // the first one is.
    for (int i = 0; i < 16; ++i) Quad(i * 4.f, 0, i * 4.f + 2, 8).draw(*r, tex);
    r->endFrame();
    EXPECT_EQ(r->drawCalls(), 1);
    const Bitmap shot = r->snapshot();
    for (int i = 0; i < 16; ++i) {
        // Quad i covers pixels 4i and 4i + 1, and 4i + 2 is the first pixel of the gap. Quad 3,
        // for instance, is white at 12 and black again at 14.
        EXPECT_EQ(shot.at(i * 4, 4), 0xffffffffu) << "quad " << i;
        EXPECT_EQ(shot.at(i * 4 + 2, 4), 0xff000000u) << "gap after quad " << i;
    }
}

TEST_F(SoftwareRendererTest, UploadsAgainWhenPixelsChangeOrAnotherRendererDrewTheTexture) {
    auto tex = solidTexture(2, 2, 0xffff0000);
    auto one = SoftwareRenderer::create(4, 4);
    auto two = SoftwareRenderer::create(4, 4);
    // Draws the shared texture over the whole canvas, so the centre pixel shows whichever pixels
    // were uploaded last.
    auto frame = [&](Renderer& r) {
        r.beginFrame(0xff000000);
        Quad(0, 0, 4, 4).draw(r, tex);
        r.endFrame();
    };
    auto centre = [](SoftwareRenderer& r) { return r.snapshot().at(2, 2); };

    frame(*one);
    EXPECT_EQ(centre(*one), 0xffff0000u);
    // All four pixels of the 2 x 2 texture turn green. Nothing else is called to announce the
    // change, so the next draw has to notice it from the texture itself.
    tex->mutableBitmap().pixels.assign(4, 0xff00ff00);
    frame(*one);
    EXPECT_EQ(centre(*one), 0xff00ff00u) << "new pixels";
    frame(*two);
    EXPECT_EQ(centre(*two), 0xff00ff00u) << "uploaded by the other renderer first";
    // Back on the first renderer after the second one has drawn the texture: a texture object made
    // for one SDL renderer cannot be used by another, so ownership has to be checked on every
    // change of hands.
    frame(*one);
    EXPECT_EQ(centre(*one), 0xff00ff00u) << "and back";

    // A texture outlives the renderer that uploaded it; a renderer made later (perhaps at the same
    // address) uploads it afresh.
    one.reset();
    two.reset();
    auto three = SoftwareRenderer::create(4, 4);
    frame(*three);
    EXPECT_EQ(centre(*three), 0xff00ff00u);
}

TEST_F(SoftwareRendererTest, RenderTargetsReceiveTheirDrawingAndRestoreTheOutput) {
    auto r = SoftwareRenderer::create(8, 8);
    // The outer target starts green and is kept, the inner one is cleared on push. Together they
    // show both meanings of the second argument of pushTarget().
    auto target = std::make_shared<TextureSource>(Bitmap(4, 4, 0xff00ff00));
    auto inner = std::make_shared<TextureSource>(Bitmap(2, 2));
    const ViewTransform windowView{2, 0, 0};
    r->setView(windowView);
    r->beginFrame(0xff000000);

    r->pushTarget(target, false);  // keeps the green it holds
    EXPECT_EQ(r->view().scale, 1) << "a target starts with a plain view";
    Quad(0, 0, 2, 4, 0xffff0000).draw(*r, nullptr);  // left half red
    // Nested: the outer target is set aside with its drawing so far and becomes current again at
    // the matching popTarget().
    r->pushTarget(inner, true);
    Quad(0, 0, 1, 2, 0xff0000ff).draw(*r, nullptr);
    r->popTarget();
    Quad(3, 3, 4, 4, 0xffffffff).draw(*r, nullptr);  // back in the outer target
    r->popTarget();

    // The view belongs to the level it was set on, so popping brings back the scale of 2 without
    // another setView().
    EXPECT_EQ(r->view().scale, windowView.scale);
    // One stage unit at scale 2 is pixels 0 and 1, so the whole 4 x 4 target is shrunk into 2 x 2
    // pixels and (7, 7) stays background.
    Quad(0, 0, 1, 1).draw(*r, target);  // the target as a texture, on the output at scale 2
    r->endFrame();

    const Bitmap& t = target->bitmap();
    EXPECT_EQ(t.at(0, 0), 0xffff0000u);
    EXPECT_EQ(t.at(3, 0), 0xff00ff00u) << "drawing went on over the old pixels";
    EXPECT_EQ(t.at(3, 3), 0xffffffffu);
    // The inner quad covers only the left column; the right one shows that the push cleared to
    // transparent black.
    EXPECT_EQ(inner->bitmap().at(0, 0), 0xff0000ffu);
    EXPECT_EQ(inner->bitmap().at(1, 0), 0x00000000u) << "cleared";

    const Bitmap shot = r->snapshot();
    EXPECT_EQ(shot.at(0, 0), 0xffff0000u) << "target pixels drawn on the output";
    EXPECT_EQ(shot.at(7, 7), 0xff000000u) << "nothing drawn into a target leaks to the output";
}

TEST_F(SoftwareRendererTest, UnbalancedOrRefusedTargetsAreTracedAndHarmless) {
    TraceCapture traces;
    auto r = SoftwareRenderer::create(4, 4);
    r->beginFrame(0xff000000);
    // A pop without a push must leave the output as the current target.
    r->popTarget();                                                  // never pushed
    // A refused target still takes a level on the stack. The drawing that follows is dropped
    // instead of falling through to the output, and the popTarget() after it matches this push.
    r->pushTarget(std::make_shared<TextureSource>(Bitmap()), true);  // nothing to draw into
    Quad(0, 0, 4, 4, 0xffffffff).draw(*r, nullptr);                  // dropped
    r->popTarget();
    auto t = std::make_shared<TextureSource>(Bitmap(2, 2));
    r->pushTarget(t, true);
    // A texture cannot be read while it is being drawn into, so this is the self-reference case;
    // the push is then left open for endFrame() to deal with.
    Quad(0, 0, 2, 2).draw(*r, t);  // into itself
    r->endFrame();                 // pops what was left
    EXPECT_EQ(r->snapshot().at(1, 1), 0xff000000u) << "drawing meant for a refused target never reaches the output";
    EXPECT_EQ(traces.count("still pushed; they are popped"), 1);
}

TEST_F(SoftwareRendererTest, ClipKeepsDrawingInsideItsRectangle) {
    // insideX of -1 means that no pixel may be drawn, so only the outside probe is checked.
    struct Case {
        const char* name;
        ViewTransform view;
        float x, y, w, h;
        int insideX, insideY, outsideX, outsideY;
    } cases[] = {
        {"plain", {1, 0, 0}, 2, 2, 4, 4, 2, 2, 6, 6},
        {"through the view", {2, 1, 0}, 1, 1, 2, 2, 3, 2, 7, 2},  // pixels 3..7 × 2..6
        {"no area left after rounding", {1, 0, 0}, 3, 3, 0.2f, 0.2f, -1, -1, 3, 3},
    };
    auto r = SoftwareRenderer::create(10, 10);
    for (const Case& c : cases) {
        // The view comes before the clip because the clip is given in stage units. With scale 2
        // and offset (1, 0), x 1 becomes 1 x 2 + 1 = 3 and the width 2 becomes 4, hence pixels 3
        // to 7.
        r->setView(c.view);
        r->beginFrame(0xff000000);
        r->setClip(c.x, c.y, c.w, c.h);
        // Larger than the canvas in every case, so what stays black was held back by the clip. In
        // the third case 3 and 3.2 round to the same pixel: that empty clip hides everything and
        // must not be mistaken for a removed one.
        Quad(-10, -10, 20, 20, 0xffffffff).draw(*r, nullptr);
        r->endFrame();
        const Bitmap shot = r->snapshot();
        if (c.insideX >= 0) {
            EXPECT_EQ(shot.at(c.insideX, c.insideY), 0xffffffffu) << c.name;
        }
        EXPECT_EQ(shot.at(c.outsideX, c.outsideY), 0xff000000u) << c.name;
    }
    r->setView(ViewTransform{});
    r->beginFrame(0xff000000);
    r->setClip(2, 2, 2, 2);
    // A clip of zero size lifts clipping altogether, which is why (9, 9), far outside the first
    // rectangle, is painted.
    r->setClip(0, 0, 0, 0);  // removed
    Quad(0, 0, 10, 10, 0xffffffff).draw(*r, nullptr);
    r->endFrame();
    EXPECT_EQ(r->snapshot().at(9, 9), 0xffffffffu);
}

TEST_F(SoftwareRendererTest, HostileGeometryIsSkippedNotFollowed) {
    TraceCapture traces;
    auto r = SoftwareRenderer::create(8, 8);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // These vertices leave out the colour and rely on the default of opaque white, which the final
    // pixel check expects. The triangle covers the upper left half of the canvas, including (1,
    // 1).
    const std::array<Vertex, 3> good{Vertex{0, 0, 0, 0}, Vertex{8, 0, 1, 0}, Vertex{0, 8, 0, 1}};
    const std::array<Vertex, 3> wild{Vertex{nan, 0, nan, -5}, Vertex{inf, 1e30f, 40, 0}, Vertex{-1e30f, 8, 0, inf}};
    // One index past the three vertices and one below zero, each in a different triangle, so both
    // bounds are tested.
    const std::array<int, 6> outOfRange{0, 1, 7, -1, 0, 1};
    // Four indices make one triangle and a leftover, which must not be completed with whatever
    // lies behind the array.
    const std::array<int, 4> ragged{0, 1, 2, 0};
    auto broken = std::make_shared<TextureSource>(Bitmap(4, 4, 0xffffffff));
    // Width and height still say sixteen pixels, so an upload that trusts them would read past the
    // end of the three that exist.
    broken->mutableBitmap().pixels.resize(3);  // claims 4 × 4, holds 3 pixels

    r->beginFrame(0xff000000);
    r->drawTriangles(nullptr, good, outOfRange, 0);
    r->drawTriangles(nullptr, good, ragged, 0);  // the complete triangle is kept
    r->drawTriangles(solidTexture(2, 2, 0xffffffff), wild, std::array<int, 3>{0, 1, 2}, 0);
    r->drawTriangles(broken, good, std::array<int, 3>{0, 1, 2}, 0);
    r->drawTriangles(std::make_shared<TextureSource>(Bitmap()), good, std::array<int, 3>{0, 1, 2}, 0);
    r->drawTriangles(nullptr, good, std::array<int, 3>{0, 1, 2}, 12345);  // unknown blend id: normal
    r->endFrame();
    // Getting here at all is half of the test; the white pixel shows that valid triangles are
    // still drawn between and after the bad ones.
    EXPECT_EQ(r->snapshot().at(1, 1), 0xffffffffu);
}

TEST_F(SoftwareRendererTest, RefusedBlendModeIsTracedOnceAndDrawnByTheTable) {
    // New names with the factors of known modes: the software renderer refuses the factors, and
    // the table decides on a substitute. For screen that is add, for erase there is none.
    BlendFactors screenLike = BlendModes::factors(*BlendModes::find("screen"));
    const BlendModes::Id glow = BlendModes::registerMode("render-test-glow", screenLike);
    BlendFactors eraseLike = BlendModes::factors(*BlendModes::find("erase"));
    const BlendModes::Id rub = BlendModes::registerMode("render-test-rub", eraseLike);
    TraceCapture traces;
    // Two renderers with two frames each, yet one message per mode is expected, so what has been
    // reported is remembered beyond the life of a renderer.
    for (int pass = 0; pass < 2; ++pass) {
        auto r = SoftwareRenderer::create(4, 4);
        for (int frame = 0; frame < 2; ++frame) {
            // Cleared each time, so the add does not pile up: 20 + 40 = 60 after either frame, not
            // a0 after the second.
            r->beginFrame(0xff202020);
            Quad(0, 0, 4, 2, 0xff404040).draw(*r, nullptr, glow);
            // The lower half, apart from the first quad, so that each mode can be read at its own
            // pixel: (1, 1) and (1, 3).
            Quad(0, 2, 4, 4, 0xffffffff).draw(*r, nullptr, rub);
            r->endFrame();
        }
        const Bitmap shot = r->snapshot();
        EXPECT_TRUE(pixelNear(shot.at(1, 1), 0xff606060)) << "drawn as add";
        EXPECT_EQ(shot.at(1, 3), 0xff202020u) << "no substitute: nothing drawn";
    }
    EXPECT_EQ(traces.count("renderer software refuses blend mode render-test-glow; drawing it as SDL add"), 1);
    EXPECT_EQ(traces.count("renderer software refuses blend mode render-test-rub; drawing it as nothing"), 1);
}

TEST_F(SoftwareRendererTest, CanvasSizesAndStartingPixels) {
    // Sizes that cannot be a canvas, being zero, negative or too wide, expect a 0 x 0 snapshot.
    struct Case {
        int w, h;
        int snapW, snapH;
    } cases[] = {{3, 2, 3, 2}, {1, 1, 1, 1}, {0, 10, 0, 0}, {10, -1, 0, 0}, {100000, 4, 0, 0}};
    for (const Case& c : cases) {
        TraceCapture quiet;
        auto r = SoftwareRenderer::create(c.w, c.h);
        // Even with an impossible size create() returns a renderer, and a whole frame can be run
        // on it; callers need no special case.
        ASSERT_NE(r, nullptr);
        r->beginFrame(0xff112233);
        Quad(0, 0, 1, 1).draw(*r, nullptr);
        r->endFrame();
        const Bitmap shot = r->snapshot();
        EXPECT_EQ(shot.width, c.snapW) << c.w << "x" << c.h;
        EXPECT_EQ(shot.height, c.snapH) << c.w << "x" << c.h;
    }

    Bitmap start(4, 4, 0x80000080);
    start.set(3, 3, 0xffff0000);
    auto r = SoftwareRenderer::create(4, 4);
    // The frame starts from these pixels as they are. Were they blended over an opaque clear
    // colour, (2, 2) would come back with alpha ff instead of 80.
    r->beginFrameOver(start);
    Quad(0, 0, 1, 1, 0xff00ff00).draw(*r, nullptr);
    r->endFrame();
    const Bitmap shot = r->snapshot();
    EXPECT_EQ(shot.at(0, 0), 0xff00ff00u);
    EXPECT_EQ(shot.at(2, 2), 0x80000080u);
    EXPECT_EQ(shot.at(3, 3), 0xffff0000u);
}

// A picture of `w` × `h` texels made of 16 × 16 blocks, each its own opaque colour.
std::uint32_t blockColour(int bx, int by) {
    // Red depends on the column and green on the row. Since 37 and 53 are odd, their multiples
    // repeat modulo 256 only after 256 blocks, and the largest picture here has 150 in a
    // direction, so no two blocks of it look alike. Block (7, 1) has red 259 % 256 = 3, green 53
    // and blue 88: ff033558.
    return 0xff000000u | (static_cast<std::uint32_t>(bx * 37 % 256) << 16) |
           (static_cast<std::uint32_t>(by * 53 % 256) << 8) | static_cast<std::uint32_t>((bx + by) * 11 % 256);
}
std::shared_ptr<TextureSource> blockPicture(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.set(x, y, blockColour(x / 16, y / 16));
    // Smoothing is off, so texels arrive unmixed and the tests can compare colours exactly.
    return std::make_shared<TextureSource>(b, false);
}

// The display tree's corner order (top left, top right, bottom left, bottom right) and triangles.
void drawPictureQuad(Renderer& r, const std::shared_ptr<TextureSource>& tex, float x0, float y0, float x1, float y1,
                     BlendModes::Id blend, bool displayOrder) {
    const Quad q(x0, y0, x1, y1);
    if (!displayOrder) return q.draw(r, tex, blend);
    // Quad goes round its corners, the display tree goes row by row, so the last two are swapped.
    // The triangles then share the diagonal from top right to bottom left, where Quad's own share
    // the one from top left to bottom right: the two orders cut the picture differently.
    const std::array<Vertex, 4> v{q.v[0], q.v[1], q.v[3], q.v[2]};
    r.drawTriangles(tex, v, std::array<int, 6>{0, 1, 2, 1, 3, 2}, blend);
}

TEST_F(SoftwareRendererTest, PicturesLargerThanTheScreenDrawWithoutStreaks) {
    // SDL's software rasteriser overflowed on triangles of about 800 × 600 pixels and more: a large
    // background or a tall sheet came out in horizontal streaks of wrong texels. Every 16 × 16
    // block of the picture must land where it belongs, whichever corner a triangle starts from.
    const BlendModes::Id normal = BlendModes::kNormal, none = *BlendModes::find("none");
    // The offsets and the scale decide which blocks are visible. In the scrolled sheet, block row
    // 82 has its centre at 82.5 x 16 - 1312 = 8, so it is the first row on the canvas.
    struct Case {
        const char* name;
        int canvasW, canvasH, texW, texH;
        float x0, y0;  // where the picture's top-left corner lands
        float scale;   // pixels per texel
        BlendModes::Id blend;
        bool displayOrder;
    } cases[] = {
        {"background 1120 x 640, whole", 1120, 640, 1120, 640, 0, 0, 1, normal, true},
        {"background 1120 x 640, other corners", 1120, 640, 1120, 640, 0, 0, 1, normal, false},
        {"background 1120 x 640 in blend none", 1120, 640, 1120, 640, 0, 0, 1, none, false},
        {"background beyond the 800 x 600 screen", 800, 600, 1120, 640, -160, -20, 1, normal, true},
        {"double-size picture drawn at half size", 1120, 640, 2240, 1280, 0, 0, 0.5f, normal, true},
        {"tall sheet scrolled up", 800, 600, 800, 2400, 0, -1312, 1, normal, true},
        {"tall sheet, other corners", 800, 600, 800, 2400, 0, -1312, 1, none, false},
    };
    for (const Case& c : cases) {
        TraceCapture quiet;
        const auto tex = blockPicture(c.texW, c.texH);
        auto r = SoftwareRenderer::create(c.canvasW, c.canvasH);
        r->beginFrame(0xff000000);
        drawPictureQuad(*r, tex, c.x0, c.y0, c.x0 + c.texW * c.scale, c.y0 + c.texH * c.scale, c.blend, c.displayOrder);
        r->endFrame();
        const Bitmap shot = r->snapshot();
        int wrong = 0;
        std::string first;
        // Size of a block in pixels: 16 at full size and 8 for the picture drawn at half size.
        const float block = 16 * c.scale;
        for (int by = 0; by * block < c.texH * c.scale; ++by) {
            for (int bx = 0; bx * block < c.texW * c.scale; ++bx) {
                // The probe is the middle of the block, at least four pixels from its edges, so a
                // rounding shift of one texel cannot change the expected colour.
                const int px = static_cast<int>(c.x0 + (bx + 0.5f) * block);
                const int py = static_cast<int>(c.y0 + (by + 0.5f) * block);
                // Blocks that land outside the canvas have no pixel to compare.
                if (px < 0 || py < 0 || px >= c.canvasW || py >= c.canvasH) continue;
                if (shot.at(px, py) == blockColour(bx, by)) continue;
                // All wrong blocks are counted but only the first is described, which keeps the
                // message short when a whole picture is off.
                if (wrong++ == 0)
                    first = "block " + std::to_string(bx) + "," + std::to_string(by) + " at " + std::to_string(px) +
                            "," + std::to_string(py) + " is " + test::hex(shot.at(px, py)) + ", wanted " +
                            test::hex(blockColour(bx, by));
            }
        }
        EXPECT_EQ(wrong, 0) << c.name << ": first " << first;
    }
}

TEST_F(SoftwareRendererTest, ShotOfAScreenWiderThanTheStageDrawsWhatReachesTheCanvas) {
    // A window of 1280 x 600 shows 240 units beyond each side of the stage; the shot's 800 x 600
    // canvas got a background stretched over all of it and SDL's software renderer crashed reading
    // texels far outside the picture.
    TraceCapture quiet;
    const auto tex = blockPicture(1600, 1200);
    auto r = SoftwareRenderer::create(800, 600);
    r->beginFrame(0xff000000);
    // 1600 texels over 1280 pixels across, and 1200 over 600 down, where each pixel covers two
    // texels.
    drawPictureQuad(*r, tex, -240, 0, 1040, 600, BlendModes::kNormal, true);  // 0.8 pixels a texel across
    r->endFrame();
    const Bitmap shot = r->snapshot();
    for (const auto& [px, py] : std::vector<std::pair<int, int>>{{0, 0}, {400, 300}, {799, 599}, {10, 590}, {790, 7}}) {
        // The inverse of that mapping, taken at the pixel's centre. For pixel 400 it is (400.5 +
        // 240) / 0.8 = 800.6, so texel 800, the first one of block 50.
        const int tx = static_cast<int>((px + 0.5f + 240) / 0.8f), ty = static_cast<int>((py + 0.5f) * 2);
        // Sampling may also pick the texel before, here 799 in block 49, so either colour is
        // accepted, but exactly.
        EXPECT_TRUE(pixelNear(shot.at(px, py), blockColour(tx / 16, ty / 16), 0) ||
                    pixelNear(shot.at(px, py), blockColour((tx - 1) / 16, (ty - 1) / 16), 0))
            << px << "," << py << ": " << test::hex(shot.at(px, py));
    }
}

TEST_F(SoftwareRendererTest, CutPiecesOfALargeQuadMeetWithoutGapsOrOverlaps) {
    // A large translucent picture is drawn in pieces: a pixel left out shows the background, one
    // drawn twice is darker. Upright, rotated and with fractional corners.
    struct Case {
        const char* name;
        std::array<Vertex, 4> corners;  // u, v filled in below
    } cases[] = {
        {"upright", {Vertex{0, 0}, Vertex{1120, 0}, Vertex{1120, 640}, Vertex{0, 640}}},
        {"fractional", {Vertex{-3.3f, 1.7f}, Vertex{1117.6f, 1.7f}, Vertex{1117.6f, 638.2f}, Vertex{-3.3f, 638.2f}}},
        {"rotated", {Vertex{560, -400}, Vertex{1500, 320}, Vertex{560, 1040}, Vertex{-380, 320}}},
    };
    const std::uint32_t background = 0xff0000ff;
    for (Case& c : cases) {
        TraceCapture quiet;
        // Texture coordinates in the same order round the quad as the corners, which
        // Quad::kIndices needs.
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (std::size_t i = 0; i < 4; ++i) {
            c.corners[i].u = uv[i][0];
            c.corners[i].v = uv[i][1];
            // Colour and alpha are lowered together because vertex colours are premultiplied; this
            // is half-transparent white.
            c.corners[i].r = c.corners[i].g = c.corners[i].b = c.corners[i].a = 0x80;  // half alpha
        }
        auto r = SoftwareRenderer::create(1120, 640);
        r->beginFrame(background);
        // One call for the whole quad; any cutting happens inside the renderer. The pieces have to
        // meet exactly: a pixel missed stays ff0000ff, and one covered twice comes out near
        // ffc0c0ff.
        r->drawTriangles(solidTexture(1120, 640, 0xffffffff), c.corners, Quad::kIndices, BlendModes::kNormal);
        r->endFrame();
        const Bitmap shot = r->snapshot();
        // Half white over blue, once: ff8080ff. Every pixel inside, away from the outline.
        auto near = [](std::uint32_t got, std::uint32_t want) {
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(static_cast<int>((got >> shift) & 0xff) - static_cast<int>((want >> shift) & 0xff)) > 2)
                    return false;
            return true;
        };
        const bool rotated = c.name == std::string("rotated");
        int wrong = 0;
        std::string first;
        // Eight pixels are left out along the canvas border, which also keeps the fractional
        // quad's outline, at most 3.3 pixels from it, out of the check.
        for (int y = 8; y < 632; ++y) {
            for (int x = 8; x < 1112; ++x) {
                // The rotated quad is a diamond around (560, 320) reaching 940 across and 720
                // down, so a point is inside while |dx| x 720 + |dy| x 940 stays below 720 x 940.
                // Taking off 8000 moves that limit inwards by 8000 / 1184, about 6.8 pixels.
                // Corner (8, 8) gives 690720, above the limit of 668800, and is skipped.
                if (rotated && std::abs(x - 560) * 720 + std::abs(y - 320) * 940 > 720 * 940 - 8000) continue;
                if (near(shot.at(x, y), 0xff8080ff)) continue;
                if (wrong++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y) + " is " + test::hex(shot.at(x, y));
            }
        }
        EXPECT_EQ(wrong, 0) << c.name << ": first " << first;
    }
}

TEST_F(SoftwareRendererTest, APictureDrawnInPiecesShiftsNoPartOfItFurtherThanAWholeOneDoes) {
    // SDL's rasteriser puts the texels of a quad's two triangles up to a pixel apart. Cut into
    // pieces, a large picture came out with parts of it a further pixel off wherever a piece's
    // corner fell between pixels: a line of text crossing a cut looked sheared, or marked by the
    // next letters. No part may stand further off than in a picture drawn whole.
    const auto spread = [](int w, int h, float x0, float y0) {
        // Red and green hold the low eight bits of x and y, and blue the next four bits of each, x
        // in the upper half. Texel (1000, 600) is 3e8 and 258 in hex, so it becomes ffe85832. This
        // works up to 4095 in either direction.
        Bitmap b(w, h);  // each texel names its own place
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                b.set(x, y,
                      0xff000000u | static_cast<std::uint32_t>((x & 0xff) << 16 | (y & 0xff) << 8 | (x >> 8) << 4 |
                                                               (y >> 8 & 0xf)));
        TraceCapture quiet;
        auto r = SoftwareRenderer::create(800, 600);
        r->beginFrame(0xff000000);
        drawPictureQuad(*r, std::make_shared<TextureSource>(b, false), x0, y0, x0 + w, y0 + h, BlendModes::kNormal,
                        true);
        r->endFrame();
        const Bitmap shot = r->snapshot();
        // How far apart the offsets between pixel and texel lie, across and down.
        int loX = 1 << 20, hiX = -(1 << 20), loY = 1 << 20, hiY = -(1 << 20);
        // Stays two pixels inside both the canvas and the picture, because edge pixels may show
        // background, which would decode to a false place.
        for (int y = std::max(2, static_cast<int>(y0) + 2); y < std::min(598, static_cast<int>(y0) + h - 2); ++y) {
            for (int x = std::max(2, static_cast<int>(x0) + 2); x < std::min(798, static_cast<int>(x0) + w - 2); ++x) {
                const std::uint32_t p = shot.at(x, y);
                // Puts the texel's place together again and subtracts the pixel's. In a picture
                // drawn without distortion this is nearly the same number everywhere, about -x0
                // across and -y0 down.
                const int ox = static_cast<int>((p >> 16 & 0xff) | (p >> 4 & 0xf) << 8) - x;
                const int oy = static_cast<int>((p >> 8 & 0xff) | (p & 0xf) << 8) - y;
                loX = std::min(loX, ox), hiX = std::max(hiX, ox), loY = std::min(loY, oy), hiY = std::max(hiY, oy);
            }
        }
        // The difference between the largest and smallest offset: 0 means that everything moved
        // together, 1 that some parts stand a pixel apart.
        return std::pair{hiX - loX, hiY - loY};
    };
    // The measure to compare with comes from a small picture at fractional corners, not from a
    // fixed number, so the rasteriser's own unevenness is allowed for.
    const auto whole = spread(300, 200, 100.4f, 100.6f);
    // Whole and fractional positions on either side of a half, and a tall picture with only its y
    // off the grid, since the shift depends on where a cut falls between pixels.
    for (const auto& [w, h, x0, y0] : {std::tuple{1120, 640, -160.f, -20.f}, std::tuple{1120, 640, -160.4f, -20.6f},
                                       std::tuple{1120, 640, -159.7f, -19.3f}, std::tuple{800, 2400, 0.f, -1312.7f}}) {
        const auto cut = spread(w, h, x0, y0);
        EXPECT_LE(cut.first, whole.first) << w << " x " << h << " at " << x0 << ", " << y0;
        EXPECT_LE(cut.second, whole.second) << w << " x " << h << " at " << x0 << ", " << y0;
    }
}

}  // namespace
}  // namespace gld
