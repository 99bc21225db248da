// The asset hub's cost for one screen of 30 drawn clips, each a two-frame 200 × 100 button with
// a frame ring, an icon child with frames and a text field (the common case on a screen):
//   Cold: every clip rasterised into the screen's pool (the pool and the clip raster cache are
//   emptied after each round).
//   Reopened: the pool is deleted after each round, as when a screen is left and entered again;
//   the clip raster cache serves every clip's bounds and pixels.
//   Warm: the pool already holds every key: no clip is drawn, only images are made.
//   Churn: open and delete the pool 1,000 times; live textures and resident memory must not grow.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/clips/ClipRasterCache.h"
#include "platform/render/TextureSource.h"
#include "platform/text/FontRegistry.h"

namespace {

constexpr int kClips = 30;

std::string buttonSvg(int n) {
    const std::string shade = "#" + std::string(n % 2 ? "f3e2b3" : "d9c08a");
    std::string frames;
    for (int f = 1; f <= 2; ++f) {
        const std::string dy = std::to_string(f == 1 ? 0 : 2);
        frames += "<g data-frame=\"" + std::to_string(f) + "\" data-label=\"" + (f == 1 ? "up" : "down") +
                  "\"><rect x=\"-96\" y=\"" + std::to_string(-46 + (f - 1) * 2) +
                  "\" width=\"192\" height=\"88\" rx=\"12\" fill=\"" + shade +
                  "\" stroke=\"#2b1d14\" stroke-width=\"3\"/><g id=\"icon\" transform=\"translate(-70 " + dy +
                  ")\"><g data-frame=\"1\" data-label=\"yes\"><circle r=\"" + std::to_string(10 + n % 6) +
                  "\" fill=\"#3f7d3a\" stroke=\"#2b1d14\" stroke-width=\"2\"/></g><g data-frame=\"2\" "
                  "data-label=\"no\"><path d=\"M-10 -10 L10 10 M10 -10 L-10 10\" stroke=\"#b3262d\" "
                  "stroke-width=\"5\"/></g></g><text id=\"txt\" data-box=\"-50 -20 140 40\" data-align=\"center\" "
                  "data-valign=\"middle\" data-face=\"Albertus-Medium18\" data-size=\"18\" fill=\"#2b1d14\">Button " +
                  std::to_string(n) + "</text></g>";
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-100 -50 200 100\">" + frames + "</svg>";
}

struct Screen {
    std::filesystem::path folder;
    std::unique_ptr<gld::ClipLibrary> library;
    std::vector<gld::DrawnClip> clips;

    Screen() {
        folder = std::filesystem::temp_directory_path() / ("gld_toolkit_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        for (int i = 0; i < kClips; ++i)
            std::ofstream(folder / ("Button" + std::to_string(i) + "MC.svg")) << buttonSvg(i);
        gld::FontRegistry::shared().ensureRegistered();
        library = std::make_unique<gld::ClipLibrary>(folder);
        for (int i = 0; i < kClips; ++i) clips.emplace_back(library->instantiate("Button" + std::to_string(i) + "MC"));
        gld::TexturePack::setContextReady(true);
    }
    ~Screen() {
        gld::TexturePack::deleteAllTexturePacks();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // What a screen does while it draws itself: one picture of every clip (both frames).
    void open(std::vector<std::shared_ptr<gld::MovieClip>>& shown) {
        shown.clear();
        for (int i = 0; i < kClips; ++i) {
            shown.push_back(gld::Assets::convertToMovieClip(clips[static_cast<std::size_t>(i)], "BenchScreen",
                                                            "button" + std::to_string(i), 1, 2));
        }
    }
};

Screen& screen() {
    static Screen s;
    return s;
}

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void BM_ScreenCold(benchmark::State& state) {
    Screen& s = screen();
    std::vector<std::shared_ptr<gld::MovieClip>> shown;
    for (auto _ : state) {
        s.open(shown);
        benchmark::DoNotOptimize(shown.data());
        state.PauseTiming();
        shown.clear();
        gld::TexturePack::deleteTexturePack("BenchScreen");
        gld::ClipRasterCache::shared().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenCold)->Unit(benchmark::kMillisecond);

void BM_ScreenReopened(benchmark::State& state) {
    Screen& s = screen();
    std::vector<std::shared_ptr<gld::MovieClip>> shown;
    s.open(shown);
    for (auto _ : state) {
        state.PauseTiming();
        shown.clear();
        gld::TexturePack::deleteTexturePack("BenchScreen");
        state.ResumeTiming();
        s.open(shown);
        benchmark::DoNotOptimize(shown.data());
    }
    shown.clear();
    gld::TexturePack::deleteTexturePack("BenchScreen");
}
BENCHMARK(BM_ScreenReopened)->Unit(benchmark::kMillisecond);

void BM_ScreenWarm(benchmark::State& state) {
    Screen& s = screen();
    std::vector<std::shared_ptr<gld::MovieClip>> shown;
    s.open(shown);
    const auto livePacks = gld::TexturePack::registeredCount();
    for (auto _ : state) {
        s.open(shown);
        benchmark::DoNotOptimize(shown.data());
    }
    // Nothing was rasterised: no pack was added.
    state.counters["packs_added"] = static_cast<double>(gld::TexturePack::registeredCount() - livePacks);
    gld::TexturePack::deleteTexturePack("BenchScreen");
}
BENCHMARK(BM_ScreenWarm)->Unit(benchmark::kMicrosecond);

void BM_PoolChurn(benchmark::State& state) {
    Screen& s = screen();
    std::vector<std::shared_ptr<gld::MovieClip>> shown;
    // One round first, so the allocator and caches have settled before measuring.
    s.open(shown);
    shown.clear();
    gld::TexturePack::deleteTexturePack("BenchScreen");
    const auto texturesBefore = gld::TextureSource::liveCount();
    const long rssBefore = residentKiB();
    for (auto _ : state) {
        for (int round = 0; round < 1000; ++round) {
            auto image = gld::Assets::convertToImage(s.clips[static_cast<std::size_t>(round % kClips)], "BenchScreen",
                                                     "churn", 1, 1);
            benchmark::DoNotOptimize(image.get());
            image.reset();
            gld::TexturePack::deleteTexturePack("BenchScreen");
        }
    }
    state.counters["textures_left"] = static_cast<double>(gld::TextureSource::liveCount() - texturesBefore);
    state.counters["rss_growth_KiB"] = static_cast<double>(residentKiB() - rssBefore);
}
BENCHMARK(BM_PoolChurn)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    gld::Trace::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
