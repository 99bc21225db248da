#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/render/FramePacer.h"

namespace gld {
namespace {

// Ticks of each frame after the first, the frames `gapMs(i)` apart.
std::vector<int> run(
    FramePacer& p, int frames, const std::function<double(int)>& gapMs, double& now,
    const std::function<bool(int)>& minimised = [](int) { return false; }) {
    std::vector<int> ticks;
    for (int i = 0; i < frames; ++i) {
        now += gapMs(i);
        ticks.push_back(p.advance(now, minimised(i)));
    }
    return ticks;
}

int total(const std::vector<int>& v) {
    int s = 0;
    for (int t : v) s += t;
    return s;
}

TEST(FramePacer, LogicRunsAtSixtyWhateverTheDisplayRate) {
    struct Case {
        const char* name;
        std::function<double(int)> gap;
        int frames;
        int wantTotal;
        int wantMin, wantMax;  // ticks in any one frame
    } cases[] = {
        {"60 Hz", [](int) { return 1000.0 / 60; }, 600, 600, 1, 1},
        {"60 Hz with vsync jitter", [](int i) { return 1000.0 / 60 + (i % 2 ? 0.2 : -0.2); }, 600, 600, 1, 1},
        {"59.94 Hz", [](int) { return 1000.0 / 59.94; }, 599, 599, 1, 1},
        {"144 Hz", [](int) { return 1000.0 / 144; }, 1440, 600, 0, 1},
        {"120 Hz", [](int) { return 1000.0 / 120; }, 1200, 600, 0, 1},
        {"75 Hz", [](int) { return 1000.0 / 75; }, 750, 600, 0, 1},
        {"30 Hz", [](int) { return 1000.0 / 30; }, 300, 600, 2, 2},
        {"20 fps", [](int) { return 50.0; }, 200, 600, 3, 3},
        // Slower than 15 fps the game slows down instead of catching up without end.
        {"10 fps is capped", [](int) { return 100.0; }, 100, 400, 4, 4},
    };
    for (const Case& c : cases) {
        FramePacer p;
        double now = 5000;
        EXPECT_EQ(p.advance(now), 0) << c.name << ": the first frame starts the count";
        const std::vector<int> ticks = run(p, c.frames, c.gap, now);
        EXPECT_NEAR(total(ticks), c.wantTotal, 1) << c.name;
        EXPECT_EQ(*std::min_element(ticks.begin(), ticks.end()), c.wantMin) << c.name;
        EXPECT_EQ(*std::max_element(ticks.begin(), ticks.end()), c.wantMax) << c.name;
    }
}

TEST(FramePacer, NoCatchUpAfterAStallOrWhileMinimised) {
    FramePacer p;
    double now = 0;
    p.advance(now);
    auto steady = [](int) { return 1000.0 / 60; };

    run(p, 10, steady, now);
    now += 2000;  // loading, or a dragged window
    EXPECT_EQ(p.advance(now), 1) << "a stall runs one tick and forgets the rest";
    EXPECT_EQ(total(run(p, 60, steady, now)), 60);

    // Minimised for two seconds: nothing runs, and nothing is owed afterwards.
    const auto ticks = run(p, 120, steady, now, [](int) { return true; });
    EXPECT_EQ(total(ticks), 0);
    EXPECT_EQ(p.advance(now += 1000.0 / 60), 0) << "the first frame back starts afresh";
    EXPECT_EQ(total(run(p, 60, steady, now)), 60);

    // Just under the stall limit, the cap holds the catch-up to four ticks.
    EXPECT_EQ(p.advance(now += 240), FramePacer::kMaxTicksPerFrame);
    EXPECT_EQ(p.advance(now += 1000.0 / 60), 1);

    // A clock that stands still or runs back owes nothing.
    EXPECT_EQ(p.advance(now), 0);
    EXPECT_EQ(p.advance(now - 50), 0);
    EXPECT_EQ(p.advance(now - 50 + 1000.0 / 60), 1);

    p.reset();
    EXPECT_EQ(p.advance(now + 500), 0);
}

}  // namespace
}  // namespace gld
