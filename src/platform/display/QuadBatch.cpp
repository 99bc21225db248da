/*
 * Freezes quads and images into self-contained records and later replays them in the order they
 * were added. Both public add methods end in one private routine, which settles size, opacity,
 * blend mode and texture coordinates once, so drawing only has to join transforms and multiply
 * opacities. Bounds use the full size of a record, while drawing uses the part that holds pixels.
 */
#include "platform/display/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"

namespace gld {
namespace {
float unitAlpha(float a) { return a > 0 ? std::min(a, 1.0f) : 0.0f; }  // not-a-number gives 0
}  // namespace

void QuadBatch::addImage(const Image& image, float alpha, const Matrix* transform, BlendModes::Id blend) {
    add(image, &image, alpha, transform, blend);
}

void QuadBatch::addQuad(const Quad& quad, float alpha, const Matrix* transform, BlendModes::Id blend) {
    // The cast finds an image passed as a plain quad, so it keeps its texture; null means colours
    // only.
    add(quad, dynamic_cast<const Image*>(&quad), alpha, transform, blend);
}

void QuadBatch::add(const Quad& quad, const Image* image, float alpha, const Matrix* transform, BlendModes::Id blend) {
    Copy c;
    c.transform = transform ? *transform : quad.transformationMatrix();
    c.size = quad.getBounds(&quad);
    c.alpha = unitAlpha(alpha * static_cast<float>(quad.alpha()));
    c.blend = blend != BlendModes::kAuto ? blend : quad.blendMode();
    for (int i = 0; i < 4; ++i) c.rgb[static_cast<std::size_t>(i)] = quad.vertexColor(i);
    const double w = c.size.width, h = c.size.height;
    if (!image) {
        c.drawn = c.size;
        c.draws = w > 0 && h > 0;
    } else if (const auto& t = image->texture()) {
        // As an image draws itself: the pixels sit inside the texture's frame, and both are
        // stretched to the image's size.
        c.texture = t;
        // The size checks also keep the divisions below away from zero.
        if (!t->isEmpty() && t->width() > 0 && t->height() > 0 && w > 0 && h > 0) {
            // A 100 wide texture on a 200 wide image gives sx = 2; with frame x -10 and content 80
            // wide, the pixels span 20 to 180.
            const double sx = w / t->width(), sy = h / t->height();
            double ox = 0, oy = 0;
            if (const auto& f = t->frame()) {
                ox = -f->x;
                oy = -f->y;
            }
            c.drawn = {ox * sx, oy * sy, t->contentWidth() * sx, t->contentHeight() * sy};
            // Same corner order as the colours: top-left, top-right, bottom-left, bottom-right.
            c.uv = {t->uvAt(0, 0), t->uvAt(1, 0), t->uvAt(0, 1), t->uvAt(1, 1)};
            c.draws = true;
        }
    }
    copies_.push_back(std::move(c));
    DrawRevision::bump();
}

void QuadBatch::reset() {
    // Must run before the clear, which would leave nothing for the test to see.
    if (!copies_.empty()) DrawRevision::bump();
    copies_.clear();
}

Rectangle QuadBatch::getBounds(const DisplayObject* targetSpace) const {
    if (copies_.empty()) return DisplayObject::getBounds(targetSpace);
    const Matrix toTarget = getTransformationMatrix(targetSpace);
    std::optional<Rectangle> out;
    for (const Copy& c : copies_) {
        Matrix m = c.transform;
        m.concat(toTarget);
        const Point corners[4] = {
            m.transformPoint(c.size.left(), c.size.top()), m.transformPoint(c.size.right(), c.size.top()),
            m.transformPoint(c.size.left(), c.size.bottom()), m.transformPoint(c.size.right(), c.size.bottom())};
        const Rectangle cb = Rectangle::enclosing(corners);
        // covering() rather than unionWith(), so a copy without size still counts with its
        // position.
        out = out ? Rectangle::covering(*out, cb) : cb;
    }
    return *out;
}

void QuadBatch::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    for (const Copy& c : copies_) {
        if (!c.draws) continue;
        const float a = unitAlpha(alpha * c.alpha);
        if (!(a > 0)) continue;
        Matrix m = c.transform;
        // Copy space goes to batch space first, then to the world.
        m.concat(world);
        const BlendModes::Id mode = c.blend == BlendModes::kAuto ? blend : c.blend;
        renderer.addQuad(c.texture ? c.texture->source() : nullptr, mode, m, c.drawn, c.uv, c.rgb, a);
    }
}

void QuadBatch::dispose() {
    copies_.clear();
    DisplayObject::dispose();
}

}  // namespace gld
