/*
 * Helpers for the particle tests: TraceCapture made reachable inside gld::testing, and a Renderer
 * that draws nothing but records what it is asked to draw. beginFrame() empties the record, so
 * drawCalls() and quads() count what came since the last one.
 */
#pragma once
#include "support/TraceCapture.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/render/Renderer.h"

namespace gld::testing {

using TraceCapture = ::TraceCapture;

// Keeps the texture, blend and size of every drawTriangles() call.
class CountingRenderer : public Renderer {
public:
    struct Call {
        std::shared_ptr<TextureSource> texture;
        BlendModes::Id blend;
        std::vector<Vertex> vertices;
    };
    std::vector<Call> calls;

    std::string name() const override { return "counting"; }
    void beginFrame(std::uint32_t) override { calls.clear(); }
    void endFrame() override {}
    void setView(const ViewTransform& v) override { view_ = v; }
    ViewTransform view() const override { return view_; }
    void drawTriangles(const std::shared_ptr<TextureSource>& texture, std::span<const Vertex> vertices,
                       std::span<const int>, BlendModes::Id blend) override {
        // The span doesn't own its vertices, so they are copied to stay readable after the
        // caller's buffer is gone. The indices are dropped.
        calls.push_back({texture, blend, {vertices.begin(), vertices.end()}});
    }
    void flush() override {}
    void pushTarget(const std::shared_ptr<TextureSource>&, bool) override {}
    void popTarget() override {}
    void setClip(float, float, float, float) override {}
    int drawCalls() const override { return static_cast<int>(calls.size()); }
    // Takes four vertices as one quad, call by call: 8 vertices add 2, and a remainder below four
    // adds nothing.
    std::size_t quads() const {
        std::size_t n = 0;
        for (const auto& c : calls) n += c.vertices.size() / 4;
        return n;
    }

private:
    ViewTransform view_;
};

}  // namespace gld::testing
