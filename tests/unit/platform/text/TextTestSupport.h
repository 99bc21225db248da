/*
 * Measures the ink in a rendered bitmap, so that text tests can check where glyphs fall without
 * comparing whole pictures. Both functions scan row by row and look only at the top byte of each
 * pixel, its alpha. inkOf() gives an inclusive bounding box with a pixel count, and
 * inkedRowBands() counts runs of inked rows.
 */
#pragma once
#include "support/TraceCapture.h"
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/render/Bitmap.h"

namespace gld::testing {

using TraceCapture = ::TraceCapture;

// Where a picture has ink (alpha above a threshold).
struct Ink {
    // Bounds are inclusive, so a maximum of -1 makes an empty box measure -1 - 0 + 1 = 0.
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
    int count = 0;
    bool any() const { return count > 0; }
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
    double centreX() const { return (minX + maxX) / 2.0; }
    double centreY() const { return (minY + maxY) / 2.0; }
};

inline Ink inkOf(const Bitmap& b, std::uint32_t minAlpha = 128) {
    Ink ink;
    ink.minX = b.width;
    ink.minY = b.height;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            if ((b.at(x, y) >> 24) < minAlpha) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    // Without ink the minimums still hold the bitmap's size, which would give a negative width.
    if (!ink.any()) ink = Ink{};
    return ink;
}

// Separate bands of inked rows: the number of text lines a picture shows.
inline int inkedRowBands(const Bitmap& b) {
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < b.height; ++y) {
        bool inked = false;
        for (int x = 0; x < b.width && !inked; ++x) inked = (b.at(x, y) >> 24) >= 128;
        // Only a change from blank to inked counts: blank, ink, ink, blank, ink gives 2.
        if (inked && !inBand) ++bands;
        inBand = inked;
    }
    return bands;
}

}  // namespace gld::testing
