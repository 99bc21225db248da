#include <benchmark/benchmark.h>

#include <string>

#include "platform/clips/Clip.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/clips/ClipRasterCache.h"

namespace {

gld::ClipLibrary& library() {
    static gld::ClipLibrary l(std::filesystem::path(GLD_CLIP_FIXTURES) / "clips");
    return l;
}

// A frame of the button as a screen makes it: text set, icon chosen, then measured and drawn
// into a bitmap of its bounds plus a pad of 5, as a sprite sequence does. Nothing is served from
// the raster cache.
void BM_ButtonFrame(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    int n = 0;
    for (auto _ : state) {
        gld::ClipRasterCache::shared().clear();
        gld::Clip button = library().instantiate("button");
        button.textField("txt").setText("Onward " + std::to_string(n++ % 1000));  // a new text each time
        button.child("icon").gotoAndStop("no");
        button.child("shine").setTint(0xffe0a0);
        const gld::ClipRect b = button.bounds();
        gld::Bitmap bitmap(static_cast<int>((b.width + 10) * scale), static_cast<int>((b.height + 10) * scale));
        button.draw(bitmap, gld::ClipMatrix::scaleThenTranslate(scale, scale, (5 - b.x) * scale, (5 - b.y) * scale));
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }
}
BENCHMARK(BM_ButtonFrame)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

std::shared_ptr<const gld::ClipDocument> frames(int count) {
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-50 -50 100 100'>";
    for (int i = 1; i <= count; ++i) {
        svg += "<g data-frame='" + std::to_string(i) + "'><circle r='" + std::to_string(10 + i % 30) +
               "' fill='#e8b730' stroke='#2b1d14' stroke-width='3'/><rect id='band' x='-20' y='-5' width='40' "
               "height='10' fill='#ffffff'/></g>";
    }
    svg += "</svg>";
    std::string problem;
    return gld::ClipDocument::parse(svg, "frames", problem);
}

// Drawing frame 1 of a clip with `range` frames: only the frame shown is serialised. A new tint
// each time keeps librsvg from being handed a document it has already parsed (and the raster cache
// is emptied).
void BM_OneFrameOf(benchmark::State& state) {
    gld::Clip clip(frames(static_cast<int>(state.range(0))));
    gld::ClipChild band = clip.child("band");
    std::uint32_t tint = 0;
    for (auto _ : state) {
        gld::ClipRasterCache::shared().clear();
        band.setTint(0x800000 | (tint++ & 0xffff));
        gld::Bitmap bitmap(100, 100);
        clip.draw(bitmap, gld::ClipMatrix::translation(50, 50));
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }
}
BENCHMARK(BM_OneFrameOf)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

gld::ClipLibrary& gameClips() {
    static gld::ClipLibrary l(std::filesystem::path(GLD_GAME_CLIPS));
    return l;
}

// What a screen does with one of its drawn clips when it opens: a fresh instance, measured and
// drawn at its bounds plus a pad of 5. Cold: the first time (nothing cached, so librsvg parses and
// rasterises). Warm: the screen opens again and the raster cache serves bounds and pixels.
void screenClip(benchmark::State& state, const char* name, bool warm) {
    gld::ClipRasterCache& cache = gld::ClipRasterCache::shared();
    cache.clear();
    const std::uint64_t hitsBefore = cache.hits();
    std::size_t pixels = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            cache.clear();
            state.ResumeTiming();
        }
        gld::Clip clip = gameClips().instantiate(name);
        const gld::ClipRect b = clip.bounds();
        gld::Bitmap bitmap(static_cast<int>(b.width + 10), static_cast<int>(b.height + 10));
        clip.draw(bitmap, gld::ClipMatrix::translation(5 - b.x, 5 - b.y));
        pixels = bitmap.pixels.size();
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }
    state.counters["pixels"] = static_cast<double>(pixels);
    state.counters["cache_hits"] = static_cast<double>(cache.hits() - hitsBefore);
    state.counters["cache_KiB"] = static_cast<double>(cache.bytes()) / 1024.0;
}
BENCHMARK_CAPTURE(screenClip, buttonRound_cold, "buttonRound", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenClip, buttonRound_warm, "buttonRound", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenClip, SkyMC_cold, "SkyMC", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenClip, SkyMC_warm, "SkyMC", true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
