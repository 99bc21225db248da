/*
 * Measures skeletal figures from the reading of their files to their movement in each frame. Every
 * benchmark makes its own library, fills it through readAll and, apart from the reading one, has
 * knight build and dress armatures from it. The benchmarks differ mainly in which of these steps
 * fall inside the timed loop. The two movement benchmarks put the finished figures under a plain
 * sprite, which serves as the common space for bone positions.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/SkeletonLibrary.h"

namespace {

using namespace gld;

const std::filesystem::path kSets = std::filesystem::path(GLD_SOURCE_DIR) / "assets" / "skeletons";
// Each name is both the key the set is added under and its path below kSets.
const char* const kFiles[] = {"characterTexture", "horseTexture", "skeletonHorseTexture", "unicornHorseTexture",
                              "nightmareHorseTexture"};

void readAll(SkeletonLibrary& lib) {
    for (const char* f : kFiles) lib.addSkeletonData(f, kSets / f);
}

// The parts a knight is dressed with (the part lists' names), as skinning gives them.
const std::vector<std::pair<std::string, std::string>>& outfit() {
    // Each pair is a bone path and a texture name. A path with a slash names a bone of the body
    // and then a bone inside its sub-armature; weapon, shield and cape hang on the body directly.
    // The list is static, so it is built on the first call only and the returned reference stays
    // valid.
    static const std::vector<std::pair<std::string, std::string>> o = {
        {"head/hair", "hair/hair7"},
        {"head/facehair", "facehair/facehair3"},
        {"head/features", "features/features2"},
        {"head/eyes", "eyes/eyes1"},
        {"head/mouth", "mouth/mouth1"},
        {"head/helmet", "helmet/helmet6"},
        {"torso/breastplate", "breastplate/breastplate6"},
        {"groin/belt", "belt/belt6"},
        {"Lfoot/boot", "boot/boot6"},
        {"Rfoot/boot", "boot/boot6"},
        {"Llowerarm/gauntlet", "gauntlet/gauntlet6"},
        {"Rlowerarm/gauntlet", "gauntlet/gauntlet6"},
        {"Lupperleg/greaves", "greaves/greaves6"},
        {"Rupperleg/greaves", "greaves/greaves6"},
        {"Llowerleg/shinguard", "shinguard/shinguard6"},
        {"Rlowerleg/shinguard", "shinguard/shinguard6"},
        {"Lupperarm/shoulderguard", "shoulderguard/shoulderguard6"},
        {"Rupperarm/shoulderguard", "shoulderguard/shoulderguard6"},
        {"weapon", "weapon/swords/weapon6"},
        {"shield", "shield/shield6"},
        {"cape", "cape/cape6"}};
    return o;
}

// Expects a library already filled by readAll, since both the armature and the textures are looked
// up in it by name.
std::shared_ptr<Armature> knight(SkeletonLibrary& lib) {
    auto a = lib.buildArmature("anims/characterAnims");
    for (const auto& [path, texture] : outfit()) {
        const auto slash = path.find('/');
        // For "head/hair" the slash is at 4, giving the outer bone "head" and then "hair" from
        // position 5. For "weapon" find returns npos, so substr keeps the whole path and the inner
        // lookup is skipped.
        Bone* b = a->bone(path.substr(0, slash));
        if (b && slash != std::string::npos) b = b->subArmature()->bone(path.substr(slash + 1));
        // A part whose bone is not found is left out and the rest are still dressed.
        if (!b) continue;
        auto image = lib.getTextureDisplay(texture);
        if (image) image->setColor(0xf0c39a);
        b->setImage(std::move(image));
    }
    // Done once after the loop, when all the images have been replaced.
    a->updateDrawOrder();
    return a;
}

void BM_ReadFiveSets(benchmark::State& state) {
    Trace::setQuiet(true);
    for (auto _ : state) {
        // Made inside the loop so that each round reads into an empty library; its destruction is
        // timed as well.
        SkeletonLibrary lib;
        readAll(lib);
        benchmark::DoNotOptimize(lib.sets().size());
    }
}
BENCHMARK(BM_ReadFiveSets)->Unit(benchmark::kMillisecond);

void BM_KnightBuiltAndDressedCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new library each round means the timed build is the first one made from it, while
        // reading the files stays outside the timing.
        SkeletonLibrary lib;
        readAll(lib);
        state.ResumeTiming();
        benchmark::DoNotOptimize(knight(lib).get());
    }
}
BENCHMARK(BM_KnightBuiltAndDressedCold)->Unit(benchmark::kMillisecond);

void BM_KnightBuiltAndDressedCached(benchmark::State& state) {
    SkeletonLibrary lib;
    readAll(lib);
    // This untimed build lets the library prepare what it keeps, so the loop measures only repeat
    // builds.
    knight(lib);
    for (auto _ : state) benchmark::DoNotOptimize(knight(lib).get());
}
BENCHMARK(BM_KnightBuiltAndDressedCached)->Unit(benchmark::kMicrosecond);

// One knight fighting: a frame of its movement and a bone point asked in the screen's space.
void BM_LogicPerFigurePerFrame(benchmark::State& state) {
    SkeletonLibrary lib;
    readAll(lib);
    auto stage = std::make_shared<Sprite>();
    auto a = knight(lib);
    stage->addChild(a->display());
    a->play("Attack6");
    for (auto _ : state) {
        a->advanceTime(1.0 / 60);
        // Restarts the attack once it ends, so that later rounds go on measuring a moving figure.
        if (a->isComplete()) a->play("Attack6");
        benchmark::DoNotOptimize(a->bone("head")->pointIn(stage.get()));
    }
}
BENCHMARK(BM_LogicPerFigurePerFrame)->Unit(benchmark::kMicrosecond);

// The mounted face-off: two jousters, two shadows and two horses, each rider seated on its
// horse's saddle every frame (one side mirrored).
void BM_MountedFaceOffLogic(benchmark::State& state) {
    SkeletonLibrary lib;
    readAll(lib);
    auto stage = std::make_shared<Sprite>();
    // One jouster's three armatures, each with a holder sprite (h, r, s) that takes the mirroring,
    // position and rotation in place of the armature's own display.
    struct Side {
        std::shared_ptr<Armature> horse, rider, shadow;
        std::shared_ptr<Sprite> h, r, s;
    };
    std::vector<Side> sides(2);
    for (int i = 0; i < 2; ++i) {
        Side& s = sides[static_cast<std::size_t>(i)];
        s.horse = lib.buildArmature("anims/horseAnims");
        s.rider = knight(lib);
        s.shadow = knight(lib);
        s.h = std::make_shared<Sprite>();
        s.r = std::make_shared<Sprite>();
        s.s = std::make_shared<Sprite>();
        s.h->addChild(s.horse->display());
        s.r->addChild(s.rider->display());
        s.s->addChild(s.shadow->display());
        // The order of adding sets the layers: shadow at the back, then horse, then rider in
        // front.
        for (auto& o : {s.s, s.h, s.r}) {
            o->setScaleX(i ? -1 : 1);
            stage->addChild(o);
        }
        // Only the horses are placed here; riders and shadows get their position from the saddle
        // in each round.
        s.h->setX(i ? 600 : 200);
        s.horse->play("run");
        s.rider->play("RidingHorse");
        s.shadow->play("RidingHorse");
    }
    for (auto _ : state) {
        for (Side& s : sides) {
            // All three advance before the saddle is read, so the seat belongs to this frame's
            // pose and not the previous one.
            for (auto* a : {s.horse.get(), s.rider.get(), s.shadow.get()}) a->advanceTime(1.0 / 60);
            // Asked in the stage's space because the rider and shadow holders are the stage's
            // direct children, so the point can be set on them unchanged.
            const Point seat = *s.horse->bone("saddle")->pointIn(stage.get());
            const double turn = *s.horse->bone("saddle")->rotationIn(stage.get());
            for (auto* o : {s.r.get(), s.s.get()}) {
                o->setPosition(seat.x, seat.y);
                o->setRotation(turn);
            }
        }
        // The loop yields no value to hand to DoNotOptimize, so this makes the compiler treat the
        // writes to memory as observed.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MountedFaceOffLogic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
