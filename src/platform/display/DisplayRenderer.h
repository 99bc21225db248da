#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/display/Matrix.h"
#include "platform/display/MeshVertex.h"
#include "platform/display/Rectangle.h"
#include "platform/render/BlendMode.h"
#include "platform/render/Renderer.h"

namespace gld {

class DisplayObject;

// Walks a display tree into a gld::Renderer. Every visible object emits quads (four corners, two
// triangles) or triangle meshes (polygons, strokes) already transformed into the target's units,
// with premultiplied colours (tint × opacity). Consecutive quads and meshes with the same texture
// source and blend mode are sent as one drawTriangles() call, so a run of images cut from one
// atlas costs one call; a change of texture or blend mode, a clip change or the end of the pass
// sends what has gathered.
class DisplayRenderer {
public:
    // Corners in the order top-left, top-right, bottom-left, bottom-right.
    using Corners = std::array<Point, 4>;
    using CornerColors = std::array<std::uint32_t, 4>;  // 0xRRGGBB

    DisplayRenderer() = default;
    DisplayRenderer(const DisplayRenderer&) = delete;
    DisplayRenderer& operator=(const DisplayRenderer&) = delete;

    // Starts a pass into `target`; end() sends what is pending and closes it.
    void begin(Renderer& target);
    void end();
    bool active() const { return target_ != nullptr; }

    // Draws `object` and its subtree below a parent transform, opacity and blend mode. Skips
    // invisible, fully transparent and zero-scaled objects.
    void drawObject(DisplayObject& object, const Matrix& parentWorld, float parentAlpha, BlendModes::Id parentBlend);
    // The same with the object's whole transform given (its own position, scale and rotation are
    // not applied again).
    void drawObjectAt(DisplayObject& object, const Matrix& world, float parentAlpha, BlendModes::Id parentBlend);

    // One quad covering `local` (in the object's space) mapped by `world`; `uv` are the texture
    // coordinates of the four corners (ignored without a texture).
    void addQuad(const std::shared_ptr<TextureSource>& texture, BlendModes::Id blend, const Matrix& world,
                 const Rectangle& local, const Corners& uv, const CornerColors& rgb, float alpha);
    // Triangles of a mesh in the object's space mapped by `world`: every three indices name one
    // triangle of `vertices` (a triangle naming a vertex that does not exist is skipped; a trailing
    // partial one is dropped). Each vertex's opacity is multiplied by `alpha`.
    void addTriangles(const std::shared_ptr<TextureSource>& texture, BlendModes::Id blend, const Matrix& world,
                      std::span<const MeshVertex> vertices, std::span<const int> indices, float alpha);
    // Sends the gathered quads to the renderer.
    void flush();

    // Clipping in target units; a nested clip is cut to the one around it. pushClip() returns
    // false when nothing of the new clip is left (it is pushed all the same: pair every push with
    // a pop).
    bool pushClip(const Rectangle& targetRect);
    void popClip();
    const Rectangle* currentClip() const { return clips_.empty() ? nullptr : &clips_.back(); }

    // Counters since begin(): quads emitted, mesh triangles emitted and drawTriangles() calls made.
    int quads() const { return quads_; }
    int triangles() const { return triangles_; }
    int runs() const { return runs_; }

    // At most this many quads go into one call (keeps buffers bounded and indexes 16-bit safe).
    static constexpr std::size_t kMaxQuadsPerRun = 16384;

private:
    void applyClip();
    // Flushes first when the texture or blend mode changes or `moreVertices` would pass the cap.
    void startRun(const std::shared_ptr<TextureSource>& texture, BlendModes::Id blend, std::size_t moreVertices);

    Renderer* target_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::shared_ptr<TextureSource> texture_;
    BlendModes::Id blend_ = BlendModes::kNormal;
    std::vector<Rectangle> clips_;
    int quads_ = 0;
    int triangles_ = 0;
    int runs_ = 0;
};

}  // namespace gld
