#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/toolkit/RasterClip.h"

namespace gld::testing {

// A drawn clip made of one filled rectangle per frame (an empty rectangle draws nothing), drawn
// through axis-aligned transforms only: enough to check where the pixels land.
class FakeClip : public RasterClip {
public:
    struct Frame {
        Rectangle rect;
        std::uint32_t argb = 0xffff0000;
    };

    explicit FakeClip(std::vector<Frame> frames, std::string name = "FakeMC")
        : frames_(std::move(frames)), name_(std::move(name)) {}

    int totalFrames() const override { return static_cast<int>(frames_.size()); }
    void gotoAndStop(int frame) override {
        current_ = frame;
        ++steps;
    }
    Matrix transform() const override { return transform_; }
    void setTransform(const Matrix& m) { transform_ = m; }

    Rectangle bounds(const Matrix& m) const override {
        const Rectangle& r = frame().rect;
        if (r.isEmpty()) return {};
        const Point a = m.transformPoint(r.x, r.y);
        const Point b = m.transformPoint(r.right(), r.bottom());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    void draw(Bitmap& target, const Matrix& m, const ColorTransform&, bool) const override {
        ++draws;
        ++*allDraws;
        const Rectangle b = bounds(m);
        if (b.isEmpty()) return;
        // Pixel centres inside the rectangle are filled.
        for (int y = 0; y < target.height; ++y) {
            for (int x = 0; x < target.width; ++x) {
                if (b.contains(x + 0.5, y + 0.5)) target.set(x, y, frame().argb);
            }
        }
    }
    std::string className() const override { return name_; }
    // Copies only when `copyable` is set; a copy counts its draws in the same `allDraws`.
    std::shared_ptr<const RasterClip> snapshot() const override {
        return copyable ? std::make_shared<FakeClip>(*this) : nullptr;
    }

    int current() const { return current_; }
    mutable int draws = 0;
    int steps = 0;
    bool copyable = false;
    std::shared_ptr<int> allDraws = std::make_shared<int>(0);

private:
    const Frame& frame() const { return frames_.at(static_cast<std::size_t>(current_ - 1)); }

    std::vector<Frame> frames_;
    std::string name_;
    Matrix transform_;
    int current_ = 1;
};

using Frames = std::vector<FakeClip::Frame>;

}  // namespace gld::testing
