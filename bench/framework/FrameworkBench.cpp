// The framework's preload over a loopback server (frames until done after the last byte, the
// longest frame's work) and the zip store's decode and listing speed on a 10 MB archive.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "framework/FrameworkServices.h"
#include "framework/KitbagExtra.h"
#include "framework/Preload.h"
#include "framework/SKAsset.h"
#include "framework/SKConfig.h"
#include "framework/ZipReader.h"
#include "platform/base/Trace.h"
#include "unit/framework/LoopbackServer.h"
#include "unit/framework/ZipMaker.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_PreloadFiftyAssets(benchmark::State& state) {
    gld::Trace::setQuiet(true);
    LoopbackServer server;
    std::string doc = "<data>";
    for (int i = 0; i < 50; ++i) {
        server.put("a" + std::to_string(i) + ".xml", "<a n=\"" + std::to_string(i) + "\"/>");
        doc += "<asset id=\"a" + std::to_string(i) + "\" url=\"" + server.url("/files/a" + std::to_string(i) + ".xml") + "\"/>";
    }
    doc += "</data>";
    double longestMs = 0, framesAfter = 0;
    for (auto _ : state) {
        gld::SKAsset::clearRegistry();
        gld::Preload::reset();
        gld::FrameworkServices::reset();
        auto cfg = std::make_shared<pugi::xml_document>();
        cfg->load_string(doc.c_str());
        bool done = false;
        gld::Preload::load(nullptr, [&done] { done = true; }, cfg);
        int framesSinceLast = 0;
        std::size_t seen = 0;
        while (!done) {
            const auto t0 = Clock::now();
            gld::FrameworkServices::pump().frame();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            longestMs = std::max(longestMs, ms);
            const std::size_t hits = static_cast<std::size_t>(server.hits("a49.xml"));
            framesSinceLast = hits > seen ? 0 : framesSinceLast + 1;
            seen = hits;
        }
        framesAfter = framesSinceLast;
    }
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["frames_after_last_byte"] = framesAfter;
}
BENCHMARK(BM_PreloadFiftyAssets)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ZipStoreDecodeAndList(benchmark::State& state) {
    gld::Trace::setQuiet(true);
    std::vector<std::pair<std::string, std::string>> entries;
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 500; ++i) {
        std::string body(20000, '\0');
        for (char& c : body) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            c = static_cast<char>(x);
        }
        entries.emplace_back("snd/clip" + std::to_string(i) + ".mp3", std::move(body));
    }
    const std::string archive = makeZip(entries, false);
    for (auto _ : state) {
        auto reader = std::make_shared<gld::ZipReader>();
        reader->open(archive);
        auto store = std::make_shared<gld::KitbagExtra>();
        store->addZip(reader);
        benchmark::DoNotOptimize(store->listLibraryItems().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(archive.size()));
    state.counters["archive_MB"] = static_cast<double>(archive.size()) / 1e6;
}
BENCHMARK(BM_ZipStoreDecodeAndList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
