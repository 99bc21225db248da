#include <benchmark/benchmark.h>

#include <string>

#include "platform/clips/Clip.h"
#include "platform/clips/ClipLibrary.h"

namespace {

gld::ClipLibrary& library() {
    static gld::ClipLibrary l(std::filesystem::path(GLD_CLIP_FIXTURES) / "clips");
    return l;
}

// A frame of the button as a screen makes it: text set, icon chosen, then measured and drawn
// into a bitmap of its bounds plus a pad of 5, as a sprite sequence does.
void BM_ButtonFrame(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    int n = 0;
    for (auto _ : state) {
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
// each time keeps librsvg from being handed a document it has already parsed.
void BM_OneFrameOf(benchmark::State& state) {
    gld::Clip clip(frames(static_cast<int>(state.range(0))));
    gld::ClipChild band = clip.child("band");
    std::uint32_t tint = 0;
    for (auto _ : state) {
        band.setTint(0x800000 | (tint++ & 0xffff));
        gld::Bitmap bitmap(100, 100);
        clip.draw(bitmap, gld::ClipMatrix::translation(50, 50));
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }
}
BENCHMARK(BM_OneFrameOf)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
