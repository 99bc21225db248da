// screen_sheet: lays shots of whole screens side by side in one PNG, each scaled down under its
// name, so every screen of the game can be judged beside the others at a glance.
//
//   screen_sheet [--cols N] [--scale S] OUT.png SHOT.png...
//     --cols N    cells per row (6 by default)
//     --scale S   the shots' scale in the sheet (0.25 by default)
//   A cell's caption is the shot's file name without its extension.
//
// Exit 0 when the sheet was written, 1 when a shot could not be read or the sheet written, 2 for
// bad arguments.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SheetCaption.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Png.h"

namespace {

constexpr std::uint32_t kParchment = 0xfff3e2b3;
constexpr int kCaption = 20;
constexpr int kGap = 8;

// The average of the premultiplied pixels under one cell pixel: a box filter, enough for a review.
std::uint32_t boxAverage(const gld::Bitmap& src, double x0, double y0, double step) {
    const int xa = static_cast<int>(x0), ya = static_cast<int>(y0);
    const int n = std::max(1, static_cast<int>(std::ceil(step)));
    std::uint64_t sum[4] = {0, 0, 0, 0};
    int count = 0;
    for (int y = ya; y < ya + n && y < src.height; ++y)
        for (int x = xa; x < xa + n && x < src.width; ++x) {
            const std::uint32_t p = src.at(x, y);
            for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xffu;
            ++count;
        }
    if (count == 0) return 0;
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c)
        out |= static_cast<std::uint32_t>(sum[c] / static_cast<std::uint64_t>(count)) << (8 * c);
    return out;
}

// Draws a premultiplied pixel over the parchment.
std::uint32_t over(std::uint32_t top, std::uint32_t bottom) {
    const std::uint32_t a = top >> 24;
    std::uint32_t out = 0xff000000u;
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t t = (top >> (8 * c)) & 0xffu, b = (bottom >> (8 * c)) & 0xffu;
        out |= std::min<std::uint32_t>(255, t + b * (255 - a) / 255) << (8 * c);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int cols = 6;
    double scale = 0.25;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--cols" || a == "--scale") && i + 1 < argc) {
            try {
                if (a == "--cols") cols = std::stoi(argv[++i]);
                else scale = std::stod(argv[++i]);
            } catch (...) {
                std::fprintf(stderr, "screen_sheet: %s wants a number\n", a.c_str());
                return 2;
            }
        } else {
            files.push_back(a);
        }
    }
    if (files.size() < 2 || cols < 1 || cols > 64 || !(scale > 0.01 && scale <= 1)) {
        std::fprintf(stderr, "usage: screen_sheet [--cols N] [--scale S] OUT.png SHOT.png...\n");
        return 2;
    }
    const std::filesystem::path out = files.front();
    files.erase(files.begin());

    std::vector<gld::Bitmap> shots;
    int cellW = 0, cellH = 0;
    for (const std::string& f : files) {
        auto shot = gld::loadPng(f);
        if (!shot) {
            std::fprintf(stderr, "screen_sheet: %s cannot be read\n", f.c_str());
            return 1;
        }
        cellW = std::max(cellW, static_cast<int>(std::lround(shot->width * scale)));
        cellH = std::max(cellH, static_cast<int>(std::lround(shot->height * scale)));
        shots.push_back(std::move(*shot));
    }
    const int n = static_cast<int>(shots.size());
    const int used = std::min(cols, n);
    const int rows = (n + cols - 1) / cols;
    gld::Bitmap sheet(kGap + used * (cellW + kGap), kGap + rows * (cellH + kCaption + kGap), kParchment);
    for (int i = 0; i < n; ++i) {
        const gld::Bitmap& s = shots[static_cast<std::size_t>(i)];
        const int left = kGap + (i % cols) * (cellW + kGap), top = kGap + (i / cols) * (cellH + kCaption + kGap);
        const int w = static_cast<int>(std::lround(s.width * scale)),
                  h = static_cast<int>(std::lround(s.height * scale));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                sheet.set(left + x, top + y, over(boxAverage(s, x / scale, y / scale, 1 / scale), kParchment));
        sheet::drawCaption(sheet, left, top + cellH, cellW, kCaption,
                           std::filesystem::path(files[static_cast<std::size_t>(i)]).stem().string());
    }
    if (!gld::savePng(sheet, out)) return 1;
    std::printf("screen_sheet: %d shots in %s\n", n, out.string().c_str());
    return 0;
}
