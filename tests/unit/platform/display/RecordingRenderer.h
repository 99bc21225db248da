/*
 * Stands in for a real renderer in tests: it draws nothing and stores what it is asked to draw.
 * Each call is stamped with the clip state left by the latest setClip(), so tests can read back
 * both the geometry and whether clipping was on.
 */
#pragma once
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"

namespace gld::testing {

// Keeps every drawTriangles() call so tests can see what the display tree sent.
class RecordingRenderer : public Renderer {
public:
    struct Call {
        std::shared_ptr<TextureSource> texture;
        BlendModes::Id blend;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        bool clipped;
    };
    std::vector<Call> calls;
    std::vector<std::vector<float>> clips;  // setClip() arguments in order

    std::string name() const override { return "recording"; }
    // Empties calls but leaves clips and the current clip state as they were, so clips keeps
    // growing from frame to frame.
    void beginFrame(std::uint32_t) override { calls.clear(); }
    void endFrame() override {}
    void setView(const ViewTransform& v) override { view_ = v; }
    ViewTransform view() const override { return view_; }
    void drawTriangles(const std::shared_ptr<TextureSource>& texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendModes::Id blend) override {
        // The spans only view the caller's memory, so the vertices and indices are copied to stay
        // readable after this returns.
        calls.push_back(
            {texture, blend, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, clipped_});
    }
    void flush() override {}
    void pushTarget(const std::shared_ptr<TextureSource>&, bool) override {}
    void popTarget() override {}
    void setClip(float x, float y, float w, float h) override {
        clips.push_back({x, y, w, h});
        // A width of zero or less counts as no clipping; the height is not looked at.
        clipped_ = w > 0;
    }
    int drawCalls() const override { return static_cast<int>(calls.size()); }

    std::size_t quads() const {
        std::size_t n = 0;
        for (const auto& c : calls) n += c.vertices.size() / 4;
        return n;
    }

private:
    ViewTransform view_;
    bool clipped_ = false;
};

}  // namespace gld::testing
