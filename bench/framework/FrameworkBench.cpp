// The framework's boot with a preload of 50 assets over a loopback server (the frames after the
// last byte, the longest frame) and the zip store's decode and listing speed on a 10 MB archive.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <memory>
#include <string>
#include <vector>

#include "framework/FrameworkServices.h"
#include "framework/KitbagExtra.h"
#include "framework/Preload.h"
#include "framework/SKAsset.h"
#include "framework/SKConfig.h"
#include "framework/Skellow.h"
#include "framework/ZipReader.h"
#include "platform/base/Trace.h"
#include "platform/display/Stage.h"
#include "platform/loop/Loop.h"
#include "unit/framework/LoopbackServer.h"
#include "unit/framework/ZipMaker.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times this thread gave up the processor of its own accord (waited in the kernel).
long threadWaits() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A whole boot as an application runs it: the root is made before the frame loop, then every
// frame is timed (wall clock and this thread's processor time) until the application is called
// back. A frame that waited in the kernel counts as blocked: preemption by other programs makes
// the wall clock noisy, a wait would show there. "Frames after the last byte" counts the frames that ended after the
// server wrote the last answer's last byte, the one that completes the boot included.
void BM_PreloadFiftyAssets(benchmark::State& state) {
    gld::Trace::setQuiet(true);
    LoopbackServer server;
    std::string doc = "<data>";
    for (int i = 0; i < 50; ++i) {
        const std::string n = std::to_string(i);
        server.put("a" + n + ".xml", "<a n=\"" + n + "\"/>");
        doc +=
            "<asset id=\"a" + n + "\" label=\"part " + n + "\" url=\"" + server.url("/files/a" + n + ".xml") + "\"/>";
    }
    doc += "</data>";
    double longestMs = 0, longestCpuMs = 0, framesAfter = 0, frames = 0, blocked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gld::SKAsset::clearRegistry();
        gld::Preload::reset();
        gld::FrameworkServices::reset();
        auto cfg = std::make_shared<pugi::xml_document>();
        cfg->load_string(doc.c_str());
        auto stage = gld::Stage::create();
        gld::Loop::main().setEnterFramePhase([s = stage.get()] { s->advanceFrame(); });
        auto root = std::make_shared<gld::Skellow>(cfg);
        std::vector<Clock::time_point> ends;
        ends.reserve(1 << 16);
        bool done = false;
        state.ResumeTiming();
        root->init(stage, [&done] { done = true; });
        while (!done) {
            const auto t0 = Clock::now();
            const double c0 = threadCpuMs();
            const long w0 = threadWaits();
            gld::Loop::main().step();
            const long w1 = threadWaits();
            const double c1 = threadCpuMs();
            if (w1 != w0) ++blocked;
            const auto t1 = Clock::now();
            longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(t1 - t0).count());
            longestCpuMs = std::max(longestCpuMs, c1 - c0);
            ends.push_back(t1);
        }
        state.PauseTiming();
        const Clock::time_point last = server.lastAnswered();
        const auto after = std::count_if(ends.begin(), ends.end(), [&](Clock::time_point t) { return t > last; });
        framesAfter = std::max(framesAfter, static_cast<double>(after));
        frames += static_cast<double>(ends.size());
        root.reset();
        gld::Preload::reset();
        gld::Loop::main().setEnterFramePhase(nullptr);
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["longest_frame_cpu_ms"] = longestCpuMs;
    state.counters["frames_after_last_byte"] = framesAfter;
    state.counters["blocked_frames"] = blocked;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PreloadFiftyAssets)->Unit(benchmark::kMillisecond)->Iterations(20);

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
    double held = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto reader = std::make_shared<gld::ZipReader>();
        reader->open(archive);
        auto store = std::make_shared<gld::KitbagExtra>();
        store->addZip(reader);
        benchmark::DoNotOptimize(store->listLibraryItems().size());
        // What the decoded store holds beyond the archive's own bytes, per byte of the archive.
        held = std::max(held, static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(archive.size()));
    }
    state.counters["held_per_archive_byte"] = held;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(archive.size()));
    state.counters["archive_MB"] = static_cast<double>(archive.size()) / 1e6;
}
BENCHMARK(BM_ZipStoreDecodeAndList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
