/*
 * Turns display objects into batches of vertices and indices in the target's units and hands them
 * to a Renderer. drawObject() combines the transforms, drawObjectAt() settles opacity and blend
 * mode, and the object's render() calls back into addQuad() or addTriangles(). Those append to
 * shared buffers after startRun() has sent any batch the new geometry cannot join. Clips are kept
 * as a stack of rectangles already cut to one another, and each change of clip flushes first.
 * begin() has to come before drawing, because without a target the add methods return at once.
 */
#include "platform/display/DisplayRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"

namespace gld {
namespace {
std::uint8_t channel(std::uint32_t rgb, int shift, float alpha) {
    // With rgb 0xFF8000, shift 8 and alpha 0.5, the byte is 0x80 = 128 and the result is 64.
    const float v = static_cast<float>((rgb >> shift) & 0xffu) * alpha;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
// Coordinates far outside any screen are pinned so the narrowing stays defined.
float coord(double v) { return static_cast<float>(std::clamp(v, -1e30, 1e30)); }
}  // namespace

void DisplayRenderer::begin(Renderer& target) {
    target_ = &target;
    // Geometry left over from a pass that was never ended is dropped here, not sent to the new
    // target.
    vertices_.clear();
    indices_.clear();
    texture_.reset();
    blend_ = BlendModes::kNormal;
    clips_.clear();
    quads_ = 0;
    triangles_ = 0;
    runs_ = 0;
}

void DisplayRenderer::end() {
    flush();
    // Lifts a clip whose pop never came, so it does not stay on the target. The flush above runs
    // first, so the last batch is still drawn under that clip.
    if (target_ && !clips_.empty()) target_->setClip(0, 0, 0, 0);
    clips_.clear();
    texture_.reset();
    target_ = nullptr;
}

void DisplayRenderer::drawObject(DisplayObject& object, const Matrix& parentWorld, float parentAlpha,
                                 BlendModes::Id parentBlend) {
    if (!object.hasVisibleArea()) return;
    Matrix world = object.transformationMatrix();
    // The object's own transform applies first and the parent's after it; swapping the two would
    // move the object in the wrong space.
    world.concat(parentWorld);
    drawObjectAt(object, world, parentAlpha, parentBlend);
}

void DisplayRenderer::drawObjectAt(DisplayObject& object, const Matrix& world, float parentAlpha,
                                   BlendModes::Id parentBlend) {
    if (!object.hasVisibleArea()) return;
    const float alpha = std::clamp(parentAlpha * static_cast<float>(object.alpha()), 0.0f, 1.0f);
    // Written as a negated test so that a NaN opacity, which passes through the clamp, is refused
    // as well.
    if (!(alpha > 0)) return;
    const BlendModes::Id own = object.blendMode();
    const BlendModes::Id blend = own == BlendModes::kAuto ? parentBlend : own;
    // kAuto means "as the parent"; if the parent has no mode of its own either, render() gets
    // kNormal.
    object.render(*this, world, alpha, blend == BlendModes::kAuto ? BlendModes::kNormal : blend);
}

void DisplayRenderer::addQuad(const std::shared_ptr<TextureSource>& texture, BlendModes::Id blend, const Matrix& world,
                              const Rectangle& local, const Corners& uv, const CornerColors& rgb, float alpha) {
    if (!target_) return;
    startRun(texture, blend, 4);
    // Read only after startRun(), which may flush and empty the buffer, so that indices count from
    // the start of the current batch.
    const int base = static_cast<int>(vertices_.size());
    const Point corners[4] = {
        world.transformPoint(local.left(), local.top()), world.transformPoint(local.right(), local.top()),
        world.transformPoint(local.left(), local.bottom()), world.transformPoint(local.right(), local.bottom())};
    // Alpha is scaled like the colours, which keeps the vertex premultiplied: opacity 0.5 gives
    // 127.5, rounded to 128.
    const std::uint8_t a = channel(0xffu, 0, alpha);
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        v.x = coord(corners[i].x);
        v.y = coord(corners[i].y);
        v.u = coord(uv[static_cast<std::size_t>(i)].x);
        v.v = coord(uv[static_cast<std::size_t>(i)].y);
        const std::uint32_t c = rgb[static_cast<std::size_t>(i)];
        v.r = channel(c, 16, alpha);
        v.g = channel(c, 8, alpha);
        v.b = channel(c, 0, alpha);
        v.a = a;
        vertices_.push_back(v);
    }
    // The two triangles share the top-right to bottom-left edge and wind the same way. With base 4
    // the indices are 4, 5, 6 and 5, 7, 6.
    for (int i : {0, 1, 2, 1, 3, 2}) indices_.push_back(base + i);
    ++quads_;
}

void DisplayRenderer::startRun(const std::shared_ptr<TextureSource>& texture, BlendModes::Id blend,
                               std::size_t moreVertices) {
    // Textures are compared by identity, not content. The cap is 16384 * 4 = 65536 vertices: 65532
    // gathered plus a quad's 4 still fit, while one more gathered vertex forces a flush.
    if (texture.get() != texture_.get() || blend != blend_ ||
        (!vertices_.empty() && vertices_.size() + moreVertices > kMaxQuadsPerRun * 4)) {
        flush();
        texture_ = texture;
        blend_ = blend;
    }
}

void DisplayRenderer::addTriangles(const std::shared_ptr<TextureSource>& texture, BlendModes::Id blend,
                                   const Matrix& world, std::span<const MeshVertex> vertices,
                                   std::span<const int> indices, float alpha) {
    if (!target_ || vertices.empty() || indices.size() < 3) return;
    startRun(texture, blend, vertices.size());
    const int base = static_cast<int>(vertices_.size());
    for (const MeshVertex& m : vertices) {
        const Point p = world.transformPoint(m.x, m.y);
        // The test against zero turns a negative or NaN vertex opacity into 0 before the clamp.
        const float a = std::clamp(m.alpha > 0 ? m.alpha * alpha : 0.0f, 0.0f, 1.0f);
        Vertex v;
        v.x = coord(p.x);
        v.y = coord(p.y);
        v.u = coord(m.u);
        v.v = coord(m.v);
        v.r = channel(m.rgb, 16, a);
        v.g = channel(m.rgb, 8, a);
        v.b = channel(m.rgb, 0, a);
        v.a = channel(0xffu, 0, a);
        vertices_.push_back(v);
    }
    const std::size_t n = vertices.size();
    // Seven indices give triangles starting at 0 and 3; the seventh index is left unused.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        // Checked against this mesh alone, before base is added: a stray index could otherwise
        // pick up vertices of another object in the same batch.
        auto ok = [n](int i) { return i >= 0 && static_cast<std::size_t>(i) < n; };
        if (!ok(i0) || !ok(i1) || !ok(i2)) continue;
        indices_.push_back(base + i0);
        indices_.push_back(base + i1);
        indices_.push_back(base + i2);
        ++triangles_;
    }
}

void DisplayRenderer::flush() {
    if (!target_ || vertices_.empty()) return;
    target_->drawTriangles(texture_, vertices_, indices_, blend_);
    ++runs_;
    vertices_.clear();
    indices_.clear();
}

bool DisplayRenderer::pushClip(const Rectangle& targetRect) {
    // What has gathered belongs to the old clip and must be drawn before the target's clip
    // changes.
    flush();
    Rectangle r = targetRect;
    // Cutting to the top entry is enough, since that one was already cut to those below it.
    if (!clips_.empty()) r = r.intersection(clips_.back());
    clips_.push_back(r);
    applyClip();
    return !r.isEmpty();
}

void DisplayRenderer::popClip() {
    if (clips_.empty()) return;
    // Sent while the inner clip is still set on the target; after the pop it would be drawn under
    // the outer one.
    flush();
    clips_.pop_back();
    applyClip();
}

void DisplayRenderer::applyClip() {
    if (!target_) return;
    if (clips_.empty()) {
        // All zeros is sent for "no clip", so an empty rectangle on the stack needs the different
        // treatment below.
        target_->setClip(0, 0, 0, 0);
        return;
    }
    const Rectangle& r = clips_.back();
    // An empty clip still has to hide everything: a one-unit box far away does that.
    if (r.isEmpty()) {
        target_->setClip(-1e6f, -1e6f, 1, 1);
        return;
    }
    target_->setClip(coord(r.x), coord(r.y), coord(r.width), coord(r.height));
}

}  // namespace gld
