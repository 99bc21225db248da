/*
 * Checks shapes made of triangles: how outlines are cut up, how textures repeat over the pieces,
 * and how strokes become strips. The triangulator tests call it directly and add up signed areas,
 * while the polygon and stroke tests render a stage into a recording renderer and inspect the
 * vertices and draw calls it collected. Awkward input runs through the whole set: points that
 * aren't numbers, repeated points, tangles and huge coordinates must be refused or limited, and
 * several tests look for the trace line that says so.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "RecordingRenderer.h"
#include "platform/base/Random.h"
#include "platform/display/Polygon.h"
#include "platform/display/PolygonTriangulator.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Stroke.h"
#include "platform/display/TextureRepeat.h"
#include "support/TraceCapture.h"

namespace gld {
namespace {

using testing::RecordingRenderer;

// Half the cross product of two edges, so the sign tells the turning direction: (0, 0), (10, 0),
// (0, 10) gives 50, and swapping the last two gives -50.
double triangleArea(const Point& a, const Point& b, const Point& c) {
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

// The triangles' areas, each counted with its sign: a correct cut of a simple outline has every
// triangle turning the same way and adds up to the outline's area.
struct Cut {
    // Positions in the outline that was passed in, three for each triangle.
    std::vector<int> indices;
    double area = 0;
    int negative = 0;
};
// Runs the triangulator and sums what it returns. A missing piece makes the area too small, and an
// overlap or a piece outside makes it too large.
Cut cut(const std::vector<Point>& pts) {
    PolygonTriangulator t;
    Cut c;
    t.triangulate(pts, c.indices);
    // Adding 2 to `i`, instead of subtracting from the unsigned size, keeps the loop from running
    // when there are no indices.
    for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3) {
        const double a =
            triangleArea(pts[static_cast<std::size_t>(c.indices[i])], pts[static_cast<std::size_t>(c.indices[i + 1])],
                         pts[static_cast<std::size_t>(c.indices[i + 2])]);
        c.area += a;
        if (a < 0) ++c.negative;
    }
    return c;
}

TEST(PolygonTriangulatorTest, SimpleOutlinesAreCoveredExactlyWhicheverWayRound) {
    const double nan = std::nan("");
    struct Case {
        const char* what;
        std::vector<Point> outline;
        std::size_t triangles;
        double area;
    };
    // A simple outline of n points gives n - 2 triangles: 4 for the six-point L, 10 for the
    // twelve-point comb. Repeated points don't count, so the fifth row has five distinct points
    // and gives 3. The self-touching outline gives two triangles for each of its squares.
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 100},
        {"square the other way round", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 2, 100},
        {"concave L", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 4, 300},
        {"comb with deep notches",
         {{0, 0}, {30, 0}, {30, 30}, {25, 30}, {25, 5}, {20, 5}, {20, 30}, {10, 30}, {10, 5}, {5, 5}, {5, 30}, {0, 30}},
         10,
         30 * 30 - 2 * 5 * 25},
        {"straight-through and repeated points", {{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 3, 100},
        {"a vertex that is not a number is left out", {{0, 0}, {10, 0}, {nan, 3}, {10, 10}, {0, 10}}, 2, 100},
        // Two squares meeting at one corner, walked as one outline that visits (10, 10) twice.
        {"self-touching", {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}}, 4, 200},
    };
    for (const Case& c : cases) {
        const Cut got = cut(c.outline);
        EXPECT_EQ(got.indices.size(), c.triangles * 3) << c.what;
        // This holds for both directions of the square, so the triangles come out turning the same
        // way however the outline was walked.
        EXPECT_EQ(got.negative, 0) << c.what;
        EXPECT_NEAR(std::abs(got.area), c.area, 1e-9) << c.what;
        // Indices refer to the caller's list, which still contains the bad vertex. Nothing may
        // point at it, or the later indices would be off by one.
        for (int i : got.indices) {
            EXPECT_TRUE(std::isfinite(c.outline[static_cast<std::size_t>(i)].x)) << c.what;
        }
    }
}

TEST(PolygonTriangulatorTest, OutlinesWithoutAreaGiveNothingAndTanglesStillFinish) {
    // Outlines with fewer than three usable points, or with all of them on one line, must give an
    // empty result. In the last one only (0, 0) is finite.
    for (const std::vector<Point>& flat : std::vector<std::vector<Point>>{{},
                                                                          {{1, 1}},
                                                                          {{0, 0}, {5, 5}},
                                                                          {{0, 0}, {5, 5}, {10, 10}},
                                                                          {{3, 3}, {3, 3}, {3, 3}, {3, 3}},
                                                                          {{0, 0}, {INFINITY, 0}, {0, INFINITY}}}) {
        EXPECT_TRUE(cut(flat).indices.empty());
    }
    // A bow tie crosses itself: there is no right answer, but it ends, and every index is real.
    const std::vector<Point> bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const Cut b = cut(bowTie);
    // Four points allow at most two triangles, which is six indices.
    EXPECT_LE(b.indices.size(), 6u);
    for (int i : b.indices) EXPECT_LT(static_cast<std::size_t>(i), bowTie.size());

    // Thousands of random points make a dreadful tangle; the budget keeps it quick.
    TraceCapture trace;
    // The fixed seed makes the tangle the same on each run.
    Random r(7);
    std::vector<Point> tangle;
    // Inside braces the two draws are evaluated left to right, so x and y take the same random
    // numbers with any compiler.
    for (int i = 0; i < 20000; ++i) tangle.push_back({r.nextDouble() * 1000, r.nextDouble() * 1000});
    const auto start = std::chrono::steady_clock::now();
    const Cut t = cut(tangle);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
    // Giving up early may leave fewer than n - 2 triangles but must not produce more.
    EXPECT_LE(t.indices.size(), (tangle.size() - 2) * 3);
    EXPECT_TRUE(trace.any("too tangled"));
}

TEST(PolygonTest, ATexturedPolygonIsCutAtTheTexturesBordersAndKeepsItsArea) {
    // 64 × 32 texture over a 100 × 50 rectangle: copies meet at x 64 and y 32.
    auto texture = Texture::fromBitmap(Bitmap(64, 32, 0xffffffff));
    auto stage = Stage::create();
    auto poly = std::make_shared<Polygon>(std::vector<Point>{{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 0xff8000);
    poly->setTexture(texture);
    stage->addChild(poly);
    RecordingRenderer rec;
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 1u);
    const auto& call = rec.calls[0];
    EXPECT_EQ(call.texture, texture->source());
    double area = 0;
    for (std::size_t i = 0; i + 2 < call.indices.size(); i += 3) {
        const Vertex& a = call.vertices[static_cast<std::size_t>(call.indices[i])];
        const Vertex& b = call.vertices[static_cast<std::size_t>(call.indices[i + 1])];
        const Vertex& c = call.vertices[static_cast<std::size_t>(call.indices[i + 2])];
        // Unlike in `cut`, the sign is dropped here: only the covered area counts, and it must
        // still be 100 × 50 after the cutting.
        area += std::abs(triangleArea({a.x, a.y}, {b.x, b.y}, {c.x, c.y}));
        // Every piece lies inside one copy: its texture coordinates stay within 0..1, and the
        // coordinates follow the place (u = x / 64 within the copy).
        for (const Vertex* v : {&a, &b, &c}) {
            EXPECT_GE(v->u, 0.0f);
            EXPECT_LE(v->u, 1.0f);
            EXPECT_GE(v->v, 0.0f);
            EXPECT_LE(v->v, 1.0f);
            // The triangle's centre tells which copy it belongs to, which a corner can't when it
            // lies on a border. A vertex at x 64 has u 1 in the left copy and u 0 in the right
            // one.
            const double copyU = std::floor((a.x + b.x + c.x) / 3 / 64);
            EXPECT_NEAR(v->u, v->x / 64 - copyU, 1e-4);
            EXPECT_EQ(v->r, 0xff);
            EXPECT_EQ(v->g, 0x80);
            EXPECT_EQ(v->b, 0x00);
        }
    }
    EXPECT_NEAR(area, 5000, 1e-3);
    EXPECT_GE(call.indices.size() / 3, 8u);  // four copies, at least two triangles each

    // The mesh is made once: a second frame reuses it; a moved vertex cuts it again.
    EXPECT_EQ(poly->triangles().size(), 6u);
    rec.beginFrame(0);
    stage->render(rec);
    EXPECT_EQ(rec.calls[0].vertices.size(), call.vertices.size());
}

TEST(PolygonTest, TrianglesBatchWithQuadsOfTheSameTextureAndBlend) {
    auto texture = Texture::fromBitmap(Bitmap(8, 8, 0xffffffff));
    auto stage = Stage::create();
    auto q1 = std::make_shared<Quad>(10, 10);
    auto poly = std::make_shared<Polygon>(std::vector<Point>{{0, 0}, {10, 0}, {5, 8}});
    auto q2 = std::make_shared<Quad>(10, 10);
    auto textured = std::make_shared<Polygon>(std::vector<Point>{{0, 0}, {4, 0}, {4, 4}});
    textured->setTexture(texture);
    // The adding order is the drawing order, which decides what can share a call: the three
    // untextured shapes are neighbours, and the textured one comes last.
    for (auto o : std::vector<std::shared_ptr<DisplayObject>>{q1, poly, q2, textured}) stage->addChild(o);
    RecordingRenderer rec;
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 2u) << "untextured quads and triangles in one call, the textured one apart";
    EXPECT_EQ(rec.calls[0].texture, nullptr);
    EXPECT_EQ(rec.calls[0].indices.size(), 6u + 3u + 6u);
    EXPECT_EQ(rec.calls[1].texture, texture->source());
    poly->setBlendMode(std::string("add"));
    rec.beginFrame(0);
    stage->render(rec);
    // The polygon's blend mode now splits the run. The quad behind it can't join the first quad's
    // call without changing the drawing order, so each of the four shapes gets its own.
    EXPECT_EQ(rec.calls.size(), 4u);
}

TEST(PolygonTest, HitWhereDrawnAndHostileVerticesRefused) {
    TraceCapture trace;
    auto poly = std::make_shared<Polygon>(std::vector<Point>{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    EXPECT_EQ(poly->hitTest({5, 15}), poly.get());
    EXPECT_EQ(poly->hitTest({15, 5}), poly.get());
    EXPECT_EQ(poly->hitTest({15, 15}), nullptr) << "the L's notch is inside its bounds but not drawn";
    EXPECT_EQ(poly->bounds(), (Rectangle{0, 0, 20, 20}));
    poly->addVertex(std::nan(""), 3);
    poly->addVertex(2, INFINITY);
    // Both refused vertices leave the outline as it was, with six points.
    EXPECT_EQ(poly->numVertices(), 6);
    EXPECT_TRUE(trace.any("not a finite number"));
    // Six vertices have indices 0 to 5, so 99 is refused and traced.
    poly->setVertexColor(99, 0xff0000);
    EXPECT_TRUE(trace.any("out of 0..5"));
    poly->clear();
    // (5, 5) was inside the L; with its vertices cleared, the polygon can't be hit there.
    EXPECT_EQ(poly->hitTest({5, 5}), nullptr);
}

TEST(TextureRepeatTest, FarOffCoordinatesAndHugePieceCountsArePinnedNotLoopedOn) {
    TraceCapture trace;
    TextureRepeat repeat;
    std::vector<MeshVertex> out;
    std::vector<int> idx;
    // Coordinates past whole-number precision.
    std::vector<MeshVertex> far{{0, 0, 1e17f, 0}, {1, 0, 1e17f + 5, 0}, {0, 1, 1e17f, 1}};
    repeat.cut(far, std::vector<int>{0, 1, 2}, Matrix(), out, idx);
    EXPECT_EQ(idx.size(), 3u);
    // A one-pixel texture over a huge triangle would need millions of pieces.
    std::vector<MeshVertex> huge{{0, 0, 0, 0}, {1, 0, 5000, 0}, {0, 1, 0, 5000}};
    // The list has three vertices, so the second triangle, which names vertex 7, can't be drawn.
    // The output is replaced and not appended to: after two calls on the same vectors there are
    // still three indices.
    repeat.cut(huge, std::vector<int>{0, 1, 2, 0, 1, 7}, Matrix(), out, idx);
    EXPECT_EQ(idx.size(), 3u) << "pinned to one copy; the triangle naming vertex 7 skipped";
    EXPECT_TRUE(trace.any("more than"));
    for (const MeshVertex& v : out) {
        EXPECT_GE(v.u, 0.0f);
        EXPECT_LE(v.u, 1.0f);
    }
}

TEST(StrokeTest, PointTestUsesHalfTheThicknessAtTheNearestPoint) {
    // Thickness is interpolated along a segment: at x 50 it is 2 + 20 × 0.5 = 12, so points up to
    // 6 away are on the line.
    Stroke s;
    s.addVertex(0, 0, 2);
    s.addVertex(100, 0, 22);  // thickness grows from 2 to 22 along x
    s.addVertex(100, 100, 22);
    struct Case {
        Point p;
        bool on;
    };
    // The last rows look at the ends: (111, 50) is exactly 11 from the second segment and counts,
    // 111.5 does not. (-1.5, 0) is nearest to the start, where half the thickness is only 1.
    for (const Case& c : std::vector<Case>{
             {{0, 0}, true},
             {{0, 1}, true},  // half of 2
             {{0, 1.01}, false},
             {{50, 6}, true},  // thickness 12 at x 50
             {{50, 6.2}, false},
             {{100, -11}, true},  // the corner, thickness 22
             {{111, 50}, true},
             {{111.5, 50}, false},
             {{-1.5, 0}, false},  // past the start, along the line
             {{std::nan(""), 0}, false},
         }) {
        EXPECT_EQ(s.isOnLine(c.p), c.on) << c.p.x << ", " << c.p.y;
    }
    Stroke single;
    single.addVertex(5, 5, 100);
    EXPECT_FALSE(single.isOnLine({5, 5})) << "one vertex makes no segment";
}

TEST(StrokeTest, RebuiltEveryFrameItDrawsAStripAndATexturedOneRepeatsAlongIt) {
    auto stage = Stage::create();
    auto line = std::make_shared<Stroke>();
    stage->addChild(line);
    RecordingRenderer rec;
    // Clearing and refilling must not let points pile up: each frame has four vertices, two for
    // each point. The end point moves with `frame`, so a mesh kept from the frame before would no
    // longer fit.
    for (int frame = 0; frame < 3; ++frame) {
        line->clear();
        line->addVertex(185, 250, 2, 0x999999, 0.5);
        line->addVertex(300 + frame, 400, 2, 0x999999, 0.5);
        rec.beginFrame(0);
        stage->render(rec);
        ASSERT_EQ(rec.calls.size(), 1u);
        ASSERT_EQ(rec.calls[0].vertices.size(), 4u);
        EXPECT_EQ(rec.calls[0].indices.size(), 6u);
        const Vertex& v = rec.calls[0].vertices[0];
        // Half of 255 is 127.5, which is rounded up to 128.
        EXPECT_EQ(v.a, 128);
        EXPECT_EQ(v.r, 77);  // 0x99 × 0.5, premultiplied
    }
    // A line 250 long with a 100-wide texture: three copies along it, cut at 100 and 200.
    line->clear();
    line->addVertex(0, 0, 10);
    line->addVertex(250, 0, 10);
    line->setTexture(Texture::fromBitmap(Bitmap(100, 16, 0xffffffff)));
    rec.beginFrame(0);
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 1u);
    double minU = 1, maxU = 0;
    int atCut = 0;
    for (const Vertex& v : rec.calls[0].vertices) {
        minU = std::min<double>(minU, v.u);
        maxU = std::max<double>(maxU, v.u);
        // At a cut the left piece needs u 1 and the right piece u 0 at the same place, so they
        // can't share vertices. Two cuts, two sides and two edges make the 8 expected below.
        if (std::abs(v.x - 100) < 1e-3 || std::abs(v.x - 200) < 1e-3) ++atCut;
        // Across the line: v 0 on its upper edge (y −5) to 1 on its lower (y 5), cut pieces included.
        EXPECT_NEAR(v.v, (v.y + 5) / 10, 1e-5);
    }
    EXPECT_EQ(minU, 0.0);
    EXPECT_EQ(maxU, 1.0);
    EXPECT_GE(atCut, 8) << "both sides of both cuts, top and bottom";
    // The line is 10 thick, so y 4 is within its half of 5 and y 6 is outside.
    EXPECT_EQ(line->hitTest({125, 4}), line.get());
    EXPECT_EQ(line->hitTest({125, 6}), nullptr);
}

TEST(StrokeTest, DegenerateStrokesDrawNothingAndSharpTurnsStayNearTheLine) {
    auto stage = Stage::create();
    auto line = std::make_shared<Stroke>();
    stage->addChild(line);
    // Points in one place give no direction to build a strip along, so there must be no draw call
    // at all.
    for (int i = 0; i < 5; ++i) line->addVertex(10, 10, 4);  // all in one place
    RecordingRenderer rec;
    stage->render(rec);
    EXPECT_TRUE(rec.calls.empty());
    // A hairpin: out and straight back. The mitre is cut short, so no vertex flies off.
    line->clear();
    line->addVertex(0, 0, 4);
    line->addVertex(100, 0, 4);
    line->addVertex(0, 1, 4);
    line->addVertex(0, 1, 4);  // repeated
    line->addVertex(std::nan(""), 0, 4);
    // The repeated point is stored and counted even though it adds no length; only the one that
    // isn't a number is refused.
    EXPECT_EQ(line->numVertices(), 4);
    rec.beginFrame(0);
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 1u);
    for (const Vertex& v : rec.calls[0].vertices) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        // Half the thickness is 2. The turn leaves an angle of about 0.01 radians, so a full mitre
        // would reach some 2 / sin(0.005) = 400 past the corner; these limits catch that while
        // leaving room for a shortened join.
        EXPECT_LE(std::abs(v.y), 12.0);
        EXPECT_LE(v.x, 109.0);
    }
}

}  // namespace
}  // namespace gld
