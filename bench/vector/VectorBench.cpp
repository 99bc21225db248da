// Polygons and strokes: cutting a 1,000-vertex outline into triangles, drawing it on SDL's
// software renderer, and rebuilding a 200-vertex stroke as a frame does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/Polygon.h"
#include "platform/display/PolygonTriangulator.h"
#include "platform/display/Stage.h"
#include "platform/display/Stroke.h"
#include "platform/render/SoftwareRenderer.h"

namespace {

// A wavy star: concave everywhere, like a hillside with many bumps.
std::vector<gld::Point> wavyOutline(int n) {
    std::vector<gld::Point> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const double r = 250 + 40 * std::sin(a * 37) + 15 * std::cos(a * 11);
        pts.push_back({400 + r * std::cos(a), 300 + r * std::sin(a)});
    }
    return pts;
}

void BM_Triangulate1000(benchmark::State& state) {
    const auto pts = wavyOutline(1000);
    gld::PolygonTriangulator t;
    std::vector<int> idx;
    for (auto _ : state) {
        t.triangulate(pts, idx);
        benchmark::DoNotOptimize(idx.data());
    }
    state.counters["triangles"] = static_cast<double>(idx.size() / 3);
}
BENCHMARK(BM_Triangulate1000)->Unit(benchmark::kMillisecond);

void drawPolygon(benchmark::State& state, bool textured) {
    auto stage = gld::Stage::create();
    auto poly = std::make_shared<gld::Polygon>(wavyOutline(1000), 0x80c060);
    if (textured) poly->setTexture(gld::Texture::fromBitmap(gld::Bitmap(128, 128, 0xff806040)));
    stage->addChild(poly);
    auto renderer = gld::SoftwareRenderer::create(800, 600);
    for (auto _ : state) {
        renderer->beginFrame(0xff000000);
        stage->render(*renderer);
        renderer->endFrame();
    }
    state.counters["draw_calls"] = renderer->drawCalls();
}
void BM_DrawPolygon1000Solid(benchmark::State& state) { drawPolygon(state, false); }
void BM_DrawPolygon1000Textured(benchmark::State& state) { drawPolygon(state, true); }
BENCHMARK(BM_DrawPolygon1000Solid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPolygon1000Textured)->Unit(benchmark::kMillisecond);

// A changed outline is cut again when next drawn: the cost of one edited frame.
void BM_RetriangulateAfterEdit1000(benchmark::State& state) {
    gld::Polygon poly(wavyOutline(1000));
    int i = 0;
    for (auto _ : state) {
        poly.setVertexPosition(0, 650 + (i++ & 1), 300);
        benchmark::DoNotOptimize(poly.triangles().data());
    }
}
BENCHMARK(BM_RetriangulateAfterEdit1000)->Unit(benchmark::kMillisecond);

// The fishing line's way: clear, 200 vertices, and the mesh built as it is drawn (into a
// renderer that draws nothing, so only the rebuild is measured).
class CountingRenderer : public gld::Renderer {
public:
    std::string name() const override { return "counting"; }
    void beginFrame(std::uint32_t) override {}
    void endFrame() override {}
    void setView(const gld::ViewTransform&) override {}
    gld::ViewTransform view() const override { return {}; }
    void drawTriangles(const std::shared_ptr<gld::TextureSource>&, std::span<const gld::Vertex> v, std::span<const int>,
                       gld::BlendModes::Id) override {
        vertices += v.size();
    }
    void flush() override {}
    void pushTarget(const std::shared_ptr<gld::TextureSource>&, bool) override {}
    void popTarget() override {}
    void setClip(float, float, float, float) override {}
    int drawCalls() const override { return 0; }
    std::size_t vertices = 0;
};

void BM_RebuildStroke200(benchmark::State& state) {
    auto stage = gld::Stage::create();
    auto line = std::make_shared<gld::Stroke>();
    stage->addChild(line);
    CountingRenderer r;
    int frame = 0;
    for (auto _ : state) {
        line->clear();
        for (int i = 0; i < 200; ++i)
            line->addVertex(i * 4.0, 300 + 50 * std::sin((i + frame) * 0.1), 2 + (i % 5), 0x999999, 0.5);
        stage->render(r);
        ++frame;
    }
    state.counters["vertices_per_frame"] = static_cast<double>(r.vertices) / static_cast<double>(frame);
}
BENCHMARK(BM_RebuildStroke200)->Unit(benchmark::kMicrosecond);

}  // namespace
