/*
 * Shared building blocks for render tests: one-colour textures, quads to draw with them, and a
 * pixel comparison that tolerates rounding. A test draws a Quad through a Renderer, reads a pixel
 * back and hands it to pixelNear(), whose failure message prints both values through hex().
 * Colours are 32-bit ARGB with alpha in the top byte.
 */
#pragma once
#include "support/TraceCapture.h"
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureSource.h"

namespace gld::test {

using TraceCapture = ::TraceCapture;

inline std::shared_ptr<TextureSource> solidTexture(int w, int h, std::uint32_t argb, bool smoothing = false) {
    return std::make_shared<TextureSource>(Bitmap(w, h, argb), smoothing);
}

// An axis-aligned quad from (x0, y0) to (x1, y1) in stage units, one premultiplied colour.
struct Quad {
    // Clockwise on screen with y pointing down: top left, top right, bottom right, bottom left.
    // kIndices relies on this order to split the quad along the diagonal from corner 0 to corner
    // 2.
    std::array<Vertex, 4> v;
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};

    Quad(float x0, float y0, float x1, float y1, std::uint32_t premultipliedArgb = 0xffffffff) {
        const auto a = static_cast<std::uint8_t>(premultipliedArgb >> 24);
        const auto r = static_cast<std::uint8_t>(premultipliedArgb >> 16);
        const auto g = static_cast<std::uint8_t>(premultipliedArgb >> 8);
        const auto b = static_cast<std::uint8_t>(premultipliedArgb);
        v[0] = Vertex{x0, y0, 0, 0, r, g, b, a};
        v[1] = Vertex{x1, y0, 1, 0, r, g, b, a};
        v[2] = Vertex{x1, y1, 1, 1, r, g, b, a};
        v[3] = Vertex{x0, y1, 0, 1, r, g, b, a};
    }
    void draw(Renderer& r, const std::shared_ptr<TextureSource>& tex,
              BlendModes::Id blend = BlendModes::kNormal) const {
        r.drawTriangles(tex, v, kIndices, blend);
    }
};

inline std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// Each channel within `tolerance` (SDL's software blending rounds a little differently per path).
inline ::testing::AssertionResult pixelNear(std::uint32_t got, std::uint32_t want, int tolerance = 2) {
    // Signed ints let the difference go below zero before std::abs: 0x7f against 0x80 differs by 1
    // and passes at the default tolerance.
    for (int shift = 0; shift < 32; shift += 8) {
        const int g = static_cast<int>((got >> shift) & 0xff), w = static_cast<int>((want >> shift) & 0xff);
        if (std::abs(g - w) > tolerance)
            return ::testing::AssertionFailure() << "pixel " << hex(got) << ", wanted " << hex(want);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace gld::test
