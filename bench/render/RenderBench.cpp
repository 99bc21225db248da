// The cost of drawing one frame of 2,000 rotated, alpha-blended 32 × 32 quads that share a 64 × 64
// texture, handed to the renderer one quad at a time as the display tree does, on SDL's software
// renderer and, when there is a display (for example under xvfb-run), on an accelerated one.
// Compare with raw_sdl_quads (the same frame submitted straight to SDL):
//   build-x/bench/render/raw_sdl_quads 2000 200 software
//   xvfb-run -a build-x/bench/render/raw_sdl_quads 2000 200 accelerated
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "platform/base/Trace.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/Window.h"

namespace {

constexpr int kQuads = 2000;

void drawFrame(gld::Renderer& r, const std::shared_ptr<gld::TextureSource>& tex, int frame) {
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    static constexpr float px[4] = {-16, 16, 16, -16}, py[4] = {-16, -16, 16, 16};
    static constexpr float tu[4] = {0, 1, 1, 0}, tv[4] = {0, 0, 1, 1};
    std::array<gld::Vertex, 4> v;
    r.beginFrame(0xff1e3c5a);
    for (int k = 0; k < kQuads; ++k) {
        const float cx = 16.f + static_cast<float>((k * 37) % 768), cy = 16.f + static_cast<float>((k * 53) % 568);
        const float a = static_cast<float>(k) * 0.1f + static_cast<float>(frame) * 0.02f;
        const float c = std::cos(a), s = std::sin(a);
        for (int j = 0; j < 4; ++j) {
            // Opacity 200/255, premultiplied.
            v[static_cast<std::size_t>(j)] =
                gld::Vertex{cx + px[j] * c - py[j] * s, cy + px[j] * s + py[j] * c, tu[j], tv[j], 200, 200, 200, 200};
        }
        r.drawTriangles(tex, v, kIndices, gld::BlendModes::kNormal);
    }
    r.endFrame();
}

void runFrames(benchmark::State& state, gld::Renderer& r) {
    // Unsmoothed, as in the raw program (SDL draws rotated triangles unfiltered either way).
    auto tex = std::make_shared<gld::TextureSource>(gld::Bitmap(64, 64, 0xffcc8844), false);
    int frame = 0;
    drawFrame(r, tex, frame++);  // uploads the texture
    for (auto _ : state) drawFrame(r, tex, frame++);
    state.counters["draw_calls"] = r.drawCalls();
    state.SetLabel(r.name());
}

void BM_FrameSoftware(benchmark::State& state) {
    gld::Trace::setQuiet(true);
    auto r = gld::SoftwareRenderer::create(800, 600);
    runFrames(state, *r);
}
BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMillisecond);

void BM_FrameAccelerated(benchmark::State& state) {
    std::string why;
    if (!gld::Window::displayAvailable(&why)) {
        state.SkipWithError(("no display: " + why).c_str());
        for (auto _ : state) {
        }
        return;
    }
    auto w = gld::Window::open(gld::Window::Options{800, 600, "bench", false, false, true});
    if (!w || w->renderer().isSoftware()) {
        state.SkipWithError("no accelerated renderer");
        for (auto _ : state) {
        }
        return;
    }
    runFrames(state, w->renderer());
}
BENCHMARK(BM_FrameAccelerated)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
