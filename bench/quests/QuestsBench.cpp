// The quests' costs:
//   GetQuestion: one quest record (its random stat drawn, texts and rewards copied).
//   ReadTexts: both texts files read and parsed (the start-up cost).
//   CardsCold: the cards' one shared sequence of 22 faces rasterised into the pool (then deleted).
//   OutcomeCold: an outcome page with five reward boards rasterised (then deleted).
#include <benchmark/benchmark.h>

#include <string>

#include "game/tomes/tomeOfNobleDeeds.h"
#include "game/tomes/tomeOfQuests.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/text/FontRegistry.h"

namespace {

// The static flag lets each benchmark call this before its timed loop while the work is done only
// once, by whichever benchmark runs first. Fonts are registered and the texture context marked
// ready before a clip is drawn.
void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    gld::Trace::setQuiet(true);
    gld::FontRegistry::shared().ensureRegistered();
    gld::TexturePack::setContextReady(true);
    gld::tomeOfQuests::setupTome();
}

void BM_GetQuestion(benchmark::State& state) {
    setUp();
    for (auto _ : state) benchmark::DoNotOptimize(gld::tomeOfQuests::getQuestion(17));
}
BENCHMARK(BM_GetQuestion)->Unit(benchmark::kMicrosecond);

// Calls both setupTome functions directly, because setUp returns at once after its first call and
// would leave nothing to time.
void BM_ReadTexts(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        gld::tomeOfQuests::setupTome();
        gld::tomeOfNobleDeeds::setupTome();
    }
}
BENCHMARK(BM_ReadTexts)->Unit(benchmark::kMillisecond);

void BM_CardsCold(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        gld::DrawnClip clip = gld::DrawnClip::make("ActivityCardMC");
        // All 22 frames go under one key, and the returned clip is dropped at the end of this
        // statement, before its pool is deleted.
        benchmark::DoNotOptimize(gld::Assets::convertToMovieClip(clip, "benchCards", "activityCard", 1, 22));
        state.PauseTiming();
        // The pool must go after each round, or the next would find the key already there and draw
        // nothing. The pause keeps the deletion out of the result.
        gld::TexturePack::deleteTexturePack("benchCards");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CardsCold)->Unit(benchmark::kMillisecond);

void BM_OutcomeCold(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        for (int n = 1; n <= 5; ++n) {
            gld::DrawnClip board = gld::DrawnClip::make("RewardQuestMC");
            board.child("rewardText").setText("You receive 5x :Stamina Potion!\n");
            board.child("battleInv").gotoAndStop(6);
            // Boards 1 to 4 show the frame of their own number and the fifth shows frame 10,
            // though its key is still rewardImage5.
            const int frame = n == 5 ? 10 : n;
            benchmark::DoNotOptimize(
                gld::Assets::convertToImage(board, "benchBoards", "rewardImage" + std::to_string(n), frame, frame));
        }
        gld::DrawnClip page = gld::DrawnClip::make("DialogueBoxMC");
        page.child("mainText").setText(gld::tomeOfQuests::getQuestion(31).answerAMainGood);
        // Both boxes are hidden before the page is rasterised, so they are left out of the
        // picture.
        page.child("boxA").setVisible(false);
        page.child("boxB").setVisible(false);
        benchmark::DoNotOptimize(gld::Assets::convertToImage(page, "benchPage", "screenImage"));
        state.PauseTiming();
        // Boards and page sit in separate pools, so both are deleted to keep the next round cold.
        gld::TexturePack::deleteTexturePack("benchBoards");
        gld::TexturePack::deleteTexturePack("benchPage");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OutcomeCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
