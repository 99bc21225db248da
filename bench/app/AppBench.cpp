// The whole game's cost per logic tick on an idle screen, headless. Real time is 16.67 ms a tick,
// so the speed-up over real time is 16.67 ms divided by the time per tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/root/GameApplication.h"
#include "platform/base/Trace.h"

namespace {

void BM_IdleGameTick(benchmark::State& state) {
    gld::Trace::setQuiet(true);
    gld::GameApplication::Options o;
    o.headless = true;
    auto app = std::make_unique<gld::GameApplication>(o);
    app->start();
    for (int i = 0; i < 120; ++i) app->step();  // past start-up
    for (auto _ : state) app->step();
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (1.0 / 60.0), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleGameTick);

}  // namespace

BENCHMARK_MAIN();
