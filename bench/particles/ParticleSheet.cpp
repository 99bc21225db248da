// Draws every emitter configuration of assets/particles on its own stage, a moment after it has
// started, and lays the pictures out as one contact sheet (4 across, each at half size) on the
// night-sky colour, so the whole family can be looked at together:
//   build-x/bench/particles/particle_sheet out.png [seconds]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/display/Stage.h"
#include "platform/particles/PDParticleSystem.h"
#include "platform/particles/PexLibrary.h"
#include "platform/render/Png.h"
#include "platform/render/SoftwareRenderer.h"

using namespace gld;

namespace {

// The emitter's place in stage pixels, which may lie outside the 800 × 600 picture, and the number
// in the particle picture's file name.
struct Placement {
    double x, y;
    int picture;
};

// Where the game shows each effect, and with which picture.
Placement placementFor(const std::string& name, int documentPicture) {
    static const std::map<std::string, Placement> known = {
        {"particleSnowStorm", {400, 0, 27}},      {"particleConfetti", {400, 610, 2}},
        {"particleLeaves", {-10, 300, 24}},       {"particleSleepyZs", {400, 610, 7}},
        {"particleCampFireSmoke", {40, 700, 24}}, {"particleFire", {400, 420, 24}},
        {"particleRain", {400, -20, 12}},         {"particleSludgeWaterfall", {400, 200, 18}},
        {"particleWindGustLeft", {600, 300, 16}}, {"particleWindGustRight", {200, 300, 16}},
        {"particleBloodSplat", {400, 300, 16}},   {"particleRainbowSparks", {400, 300, 16}},
    };
    // A listed effect uses the table's picture even if its configuration names another; the rest
    // sit at the stage's centre with their own.
    if (auto it = known.find(name); it != known.end()) return it->second;
    return {400, 300, documentPicture};
}

}  // namespace

// Each configuration gets a fresh stage, while one renderer is reused. A configuration or picture
// that cannot be loaded leaves its cell in the background colour, since cells follow the index in
// the name list. The exit code is 0 only if the sheet was saved.
int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "particle_sheet.png";
    // Text that is not a number becomes 0, which draws the systems without advancing them.
    const double seconds = argc > 2 ? std::atof(argv[2]) : 1.5;
    PexLibrary library(assetPath("particles"), false);
    const auto names = library.names();
    const int cols = 4, cw = 400, ch = 300;
    // Rounds up, so 5 names take (5 + 3) / 4 = 2 rows.
    const int rows = static_cast<int>((names.size() + cols - 1) / cols);
    Bitmap sheet(cols * cw, rows * ch, 0xff1c2340u);
    auto renderer = SoftwareRenderer::create(800, 600);
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto config = library.find(names[i]);
        if (!config) continue;
        // The 18 stays if the texture name does not match the pattern; "particle24.png" gives 24.
        int documentPicture = 18;
        std::sscanf(config->textureName.c_str(), "particle%d.png", &documentPicture);
        const Placement at = placementFor(names[i], documentPicture);
        auto bitmap = loadPng(assetPath("particles/particle" + std::to_string(at.picture) + ".png"));
        if (!bitmap) continue;
        auto stage = Stage::create();
        auto system = std::make_shared<PDParticleSystem>(config, Texture::fromBitmap(std::move(*bitmap)), 7);
        system->setEmitterPosition(at.x, at.y);
        stage->addChild(system);
        system->start(config->duration > 0 ? config->duration : 1.0);
        // The system is advanced directly, not through the stage's juggler. The default 1.5
        // seconds makes 90 steps, and a fraction of a step is dropped.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) system->advanceTime(1.0 / 60);
        renderer->beginFrame(0xff1c2340u);
        stage->render(*renderer);
        renderer->endFrame();
        const Bitmap shot = renderer->snapshot();
        // Half size, averaging each 2 × 2 block.
        const int ox = static_cast<int>(i % cols) * cw, oy = static_cast<int>(i / cols) * ch;
        // Cell 5 has its corner at (400, 300). The source pixels reach at most 799 across and 599
        // down, just inside the snapshot.
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                // Each 8-bit channel is summed on its own so that no carry spills into its
                // neighbour.
                std::uint32_t sum[4] = {0, 0, 0, 0};
                for (std::uint32_t px : {shot.at(2 * x, 2 * y), shot.at(2 * x + 1, 2 * y), shot.at(2 * x, 2 * y + 1),
                                         shot.at(2 * x + 1, 2 * y + 1)})
                    for (int c = 0; c < 4; ++c) sum[c] += (px >> (8 * c)) & 0xffu;
                std::uint32_t avg = 0;
                // Adding 2 rounds to the nearest: a sum of 42 gives 11, not 10. The largest sum,
                // 1020, gives 255, so the result still fits its byte.
                for (int c = 0; c < 4; ++c) avg |= ((sum[c] + 2) / 4) << (8 * c);
                sheet.set(ox + x, oy + y, avg);
            }
        // A thin frame between cells.
        for (int x = 0; x < cw; ++x) sheet.set(ox + x, oy, 0xff3a4470u);
        // A cell paints only its top and left edges, so the sheet's outer right and bottom edges
        // have no line.
        for (int y = 0; y < ch; ++y) sheet.set(ox, oy + y, 0xff3a4470u);
        std::printf("%-26s %5d particles\n", names[i].c_str(), system->numParticles());
    }
    return savePng(sheet, out) ? 0 : 1;
}
