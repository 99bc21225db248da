// Frame cost of the display tree: 2,000 transformed, alpha-blended 32 × 32 images (movie clips of
// four frames cut from one atlas) on the stage, each turning itself a little every enter-frame.
// Budget: the logic step (enter-frame broadcast and juggler) and the traversal into the null
// renderer together within 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"
#include "platform/render/NullRenderer.h"

namespace {

using namespace gld;

struct Scene {
    std::shared_ptr<Stage> stage = Stage::create();
    int drawCalls = 0;

    Scene() {
        auto sheet = Texture::fromBitmap(Bitmap(128, 32, 0xff808080u));
        TextureAtlas atlas(sheet);
        for (int f = 0; f < 4; ++f) atlas.addRegion("clip000" + std::to_string(f), {f * 32.0, 0, 32, 32});
        auto layer = std::make_shared<Sprite>();
        layer->setPosition(10, 10);
        stage->addChild(layer);
        for (int i = 0; i < 2000; ++i) {
            auto clip = std::make_shared<MovieClip>(atlas.getTextures("clip"), 12);
            clip->setPosition(i % 50 * 16.0, i / 50 * 14.0);
            clip->setPivotX(16);
            clip->setPivotY(16);
            clip->setScale(0.5 + (i % 7) * 0.1);
            clip->setRotation(i * 0.01);
            clip->setAlpha(0.3 + (i % 6) * 0.1);
            MovieClip* raw = clip.get();
            clip->addEventListener(Event::ENTER_FRAME, [raw](Event&) { raw->setRotation(raw->rotation() + 0.01); });
            stage->juggler().add(clip);
            layer->addChild(clip);
        }
    }
    void logic() {
        stage->advanceFrame(1.0 / 60.0);
        stage->juggler().advanceTime(1.0 / 60.0);
    }
    void draw(NullRenderer& r) {
        r.beginFrame(0);
        stage->render(r);
        r.endFrame();
        drawCalls = r.drawCalls();
    }
};

void BM_Logic(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.logic();
}
BENCHMARK(BM_Logic)->Unit(benchmark::kMicrosecond);

void BM_Traversal(benchmark::State& state) {
    Scene scene;
    NullRenderer r;
    for (auto _ : state) scene.draw(r);
    state.counters["drawCalls"] = scene.drawCalls;
}
BENCHMARK(BM_Traversal)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
    Scene scene;
    NullRenderer r;
    for (auto _ : state) {
        scene.logic();
        scene.draw(r);
    }
    state.counters["drawCalls"] = scene.drawCalls;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
